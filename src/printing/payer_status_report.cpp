// RptPayerStatus: every payer on file, by name or by identifier, one line each,
// with the number of payers and the sums of recipients on file and slips at the end.
#include "maintenance/payer_store.h"
#include "records/file_walk.h"
#include "printing/listing_reports.h"
#include "printing/payer_header.h"
#include "printing/report_texts.h"
#include "shell/formats.h"

namespace t4e::report {

namespace {

// Matches the height of the shaded bar in payerLine, so the bar fills its line.
constexpr int kLineHeight = 146;

// The column headings here and the items in payerLine are placed separately, so moving a column
// means changing both, and the rules and totals as well.
ReportLayout payerStatusLayout(const ReportContext& c) {
  ReportLayout l;
  l.jobName = "RptPayerStatus";
  l.headerAt = {250, 250};
  l.pageHeader = Band(448);
  Band& h = l.pageHeader;
  h.add(label(52, 0, "Date:"));
  h.add(label(396, 0, c.dateText()));
  h.add(label(7135, 0, "Time:"));
  h.add(label(7500, 0, c.timeText(), 500, Align::Right));
  h.add(label(2000, 0, "Payer Status Report - T4E", 4000, Align::Center));
  h.add(label(52, 313, "Identity"));
  h.add(label(667, 313, "Payer name"));
  h.add(label(3388, 313, "Contact name"));
  h.add(label(4593, 313, "Telephone", 854, Align::Center));
  h.add(label(5562, 313, "Filing"));
  h.add(label(5916, 313, "Done?", 396, Align::Right));
  h.add(label(6341, 313, "On file", 448, Align::Right));
  h.add(label(6829, 313, "Slips", 448, Align::Right));
  h.add(label(7446, 313, "Data Type", 548, Align::Right));
  // The first element is spelled std::pair so that the type of the whole list can be deduced. The
  // rules lie at 448, the bottom edge of the header band.
  for (const auto& [x, w] : {std::pair{52, 500}, {667, 2204}, {3388, 1154}, {4593, 854}, {5562, 750}, {6448, 344},
                             {6936, 344}, {7446, 544}})
    h.add(hLine(x, 448, w));
  // The body starts 10 below the header: 250 + 448 + 10 = 708.
  l.body = QRect(250, 708, 8000, 9719);
  addPageFooter(l, 3594);
  return l;
}

// RptPayerStatus fills these items by name for each payer, so a name changed here must change
// there too.
Band payerLine() {
  Band d(kLineHeight);
  d.add(shadedBox("bar", 21, 0, 7979, 146));
  d.add(textItem("id", 52, 10, 500));
  d.add(textItem("name", 667, 10, 2671));
  d.add(textItem("contact", 3388, 10, 1255));
  d.add(textItem("phone", 4593, 10, 854));
  d.add(textItem("filing", 5562, 10, 448));
  d.add(textItem("done", 6114, 10, 198, {}, Align::Right));
  d.add(textItem("onFile", 6341, 10, 448, {}, Align::Right));
  d.add(textItem("slips", 6829, 10, 448, {}, Align::Right));
  d.add(textItem("dataType", 7502, 10, 488, {}, Align::Right));
  return d;
}

QString count(int64_t n) { return formatAmount(n, 0); }

}  // namespace

ReportEnding RptPayerStatus(Session& session, const ReportContext& c, Canvas& canvas, const Progress& progress) {
  ReportLayout layout = payerStatusLayout(c);
  ReportPass pass(layout, canvas, c, progress);
  File<Payer> payers(session, payerFileName);
  if (const Status s = payers.open(); !s.ok()) {
    // A failed open still goes through finish(), which makes the ending that the caller gets.
    pass.openFailed(s, "Payer");
    return pass.finish();
  }
  // The order has to be set before the walk starts, as it decides the sequence of the lines.
  payers.setOrder(payers.layout().keyIndex(c.byIdentifier() ? "PYR:KeyUser" : "PYR:KeySumName"));
  pass.setTotal(payers.count());

  Band line = payerLine();
  int64_t read = 0, onFile = 0, slips = 0;
  FileWalk walk(payers);
  while (walk.next()) {
    const Payer& p = payers.rec;
    ++read;
    onFile += p.NUMBERONFILE;
    slips += p.NUMBERSLIPST4E;
    line.setVisible("bar", c.greenBar && read % 4 == 0);
    line.setText("id", p.USER_ID.str());
    // The two name parts are joined and cut to 47 characters.
    line.setText("name", (p.SLIPNAME_01.str() + ' ' + p.SLIPNAME_02.str()).left(47));
    line.setText("contact", p.CONTACTNAME.str());
    line.setText("phone", formatTelephone(p.CONTACTPHONE.scaled));
    line.setText("filing", filingStatusText(p, c.language));
    line.setText("done", filingDoneText(p, c.language));
    line.setText("onFile", count(p.NUMBERONFILE));
    line.setText("slips", count(p.NUMBERSLIPST4E));
    line.setText("dataType", dataTypeWord(p, c.language));
    pass.run().print(line);
    // Called after the line is printed, so a payer at which the run stops is already on the page
    // and in the sums.
    if (!pass.unitRead()) break;
  }
  // The loop also ends when reading fails, so the walk's status has to be checked to tell that
  // from the end of the file.
  if (!walk.status().ok()) pass.readFailed(walk.status(), "Payer");

  // No totals after a stop, since the sums would cover only the payers read until then.
  if (!pass.stopped()) {
    Band end(260);
    end.add(hLine(52, 52, 7938));
    end.add(label(52, 94, count(read), 500, Align::Right));
    end.add(label(667, 94, "Payers"));
    end.add(label(5562, 94, "Totals"));
    // The sums take the positions and widths of the "onFile" and "slips" items, so they stand
    // right under their columns.
    end.add(label(6341, 94, count(onFile), 448, Align::Right));
    end.add(label(6829, 94, count(slips), 448, Align::Right));
    pass.run().print(end);
  }
  return pass.finish();
}

}  // namespace t4e::report
