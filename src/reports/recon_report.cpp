// RptRecon: up to six chosen box columns, the recipients of each tagged payer that
// get a slip and have an amount in a chosen box, and the payer's totals between
// rules. Portrait, Arial 8, in the style of the listing reports.
#include <vector>

#include "printing/payer_header.h"
#include "printing/report_reading.h"
#include "reports/control_reports.h"
#include "selection/job_codes.h"
#include "reports/amount_columns.h"
#include "reports/report_rows.h"

namespace t4e::reports {

namespace {

using namespace report;

ReportLayout reconLayout(const ReportContext& c, const AmountColumns& shown) {
  ReportLayout l = payerReportLayout("RptRecon", c, QStringLiteral("Reconciliation List - T4E"));
  addColumnHeads(l.pageHeader, c, shown);
  return l;
}

}  // namespace

ReportEnding RptRecon(Session& session, const ReportContext& c, const ReconColumns& columns, Canvas& canvas,
                      const Progress& progress) {
  const std::vector<ReconColumnBox> boxes = reconColumnBoxes(columns);
  AmountColumns shown;
  for (const ReconColumnBox& b : boxes)
    shown.push_back({b.index, QString::fromUtf8(b.box->title1), QString::fromUtf8(b.box->title2)});
  ReportLayout layout = reconLayout(c, shown);
  ReportPass pass(layout, canvas, c, progress);
  pass.useFileLayerMessages();
  TaggedPayerReading reading(session, pass, job::Reconciliation);
  Band line = amountLine(shown);
  if (reading.open()) {
    while (reading.nextPayer()) {
      AmountTotals totals = {};
      int lines = 0;
      reading.startRecipients(c.byIdentifier());
      while (reading.nextRecipient()) {
        const Employee& e = reading.recipient();
        AmountTotals amounts;
        if (!reconAmounts(e, boxes, amounts)) continue;
        if (lines == 0) {  // the payer's first line: its own page, its own header
          pass.run().breakPage();
          setPayerHeader(layout.pageHeader, reading.payer(), c);
        }
        ++lines;
        for (const AmountColumn& col : shown) totals[col.index] += amounts[col.index];
        setAmountLine(line, e.USER_ID.str(), e.NAME_01.str(), shown, amounts, c.greenBar && lines % 4 == 0);
        pass.run().print(line);
      }
      if (lines > 0 && !pass.stopped()) pass.run().print(amountTotals(shown, totals, layout.font));
    }
  }
  return pass.finish();
}

}  // namespace t4e::reports
