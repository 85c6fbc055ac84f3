// RptEmployeeList: the recipients of the payers tagged for job 3, payers in name
// order, recipients by name or identifier, every recipient whether it gets a slip
// or not. Each payer starts on a new page, so the page header always names the
// payer whose lines it heads.
#include "printing/listing_reports.h"
#include "printing/report_reading.h"
#include "printing/payer_header.h"
#include "selection/job_codes.h"
#include "shell/formats.h"

namespace t4e::report {

namespace {

ReportLayout employeeListLayout(const ReportContext& c) {
  ReportLayout l = payerReportLayout("RptEmployeeList", c, c.text("Employee List", "Liste des Employés"));
  Band& h = l.pageHeader;
  h.add(label(10, 635, c.text("Identifier", "Identité")));
  h.add(label(656, 635, c.text("Employee & SIN", "Employé & NAS")));
  h.add(label(2958, 635, c.text("Address", "Adresse")));
  h.add(label(5156, 500, c.text("City", "Ville")));
  h.add(label(5156, 635, c.text("Country", "Pays")));
  h.add(label(7260, 500, "Province"));
  h.add(label(7260, 635, c.text("Postal Code", "Code Postal")));
  for (const auto& [x, w] : {std::pair{10, 448}, {656, 2104}, {2958, 2000}, {5156, 1896}, {7260, 729}})
    h.add(hLine(x, 781, w));
  return l;
}

// Column widths up to the next column, so a long value never runs into it.
Band recipientLines() {
  Band d(333);
  d.add(shadedBox("bar", 10, 0, 7979, 302));
  d.add(textItem("id", 10, 10, 630));
  d.add(textItem("name", 656, 10, 2280));
  d.add(textItem("addr1", 2958, 10, 2180));
  d.add(textItem("city", 5156, 10, 2090));
  d.add(textItem("prov", 7260, 10, 729));
  d.add(textItem("sin", 656, 146, 2280));
  d.add(textItem("addr2", 2958, 146, 2180));
  d.add(textItem("country", 5156, 146, 2090));
  d.add(textItem("pcode", 7260, 146, 729));
  return d;
}

}  // namespace

ReportEnding RptEmployeeList(Session& session, const ReportContext& c, Canvas& canvas, const Progress& progress) {
  ReportLayout layout = employeeListLayout(c);
  ReportPass pass(layout, canvas, c, progress);
  TaggedPayerReading reading(session, pass, job::RecipientList);
  CountryNames countries(session);
  Band line = recipientLines();
  const Band spacer(125);
  if (reading.open()) {
    while (reading.nextPayer()) {
      const Payer& p = reading.payer();
      reading.startRecipients(c.byIdentifier());
      int lines = 0;
      while (reading.nextRecipient()) {
        if (lines == 0) {  // the payer's first line: its own page, its own header
          pass.run().breakPage();
          setPayerHeader(layout.pageHeader, p, c);
        }
        const Employee& e = reading.recipient();
        ++lines;
        line.setVisible("bar", c.greenBar && lines % 2 == 0);
        line.setText("id", e.USER_ID.str());
        line.setText("name", e.NAME_01.str().left(30));
        line.setText("addr1", e.ADDR_01.str());
        line.setText("city", e.CITY.str());
        line.setText("prov", e.PROV.str());
        line.setText("sin", formatSin(e.SIN_1));
        line.setText("addr2", e.ADDR_02.str());
        line.setText("country", countries(e.PDL_COUNTRY).left(30));
        line.setText("pcode", e.PCODE.str());
        pass.run().print(line);
      }
      if (lines > 0 && !pass.stopped()) pass.run().print(spacer);
    }
  }
  return pass.finish();
}

}  // namespace t4e::report
