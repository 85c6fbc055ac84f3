/*
 * Builds the page header, footer and layout shared by the payer reports. addPayerHeader places the
 * payer, tax year and data type items without text, and setPayerHeader later fills them by name,
 * so the names in the two must match and the filling must come before the page is printed.
 */
#include "printing/payer_header.h"

#include "printing/report_texts.h"

namespace t4e::report {

void addStartedAt(Band& h, const QDateTime& started, int language) {
  // Made only for its date, time and language helpers.
  const ReportContext c{started, language};
  h.add(label(10, 0, "Date:"));
  h.add(label(417, 0, c.dateText()));
  h.add(label(10, 135, c.text("Time:", "Heure:")));
  h.add(label(417, 135, c.timeText()));
}

void addPayerHeader(Band& h, const ReportContext& c, const QString& title) {
  addStartedAt(h, c.started, c.language);
  h.add(textItem("payer", 2000, 0, 4000, {}, Align::Center));
  h.add(textItem("title", 2000, 188, 4000, title, Align::Center));
  h.add(textItem("taxYear", 5900, 0, 2089, {}, Align::Right));
  h.add(textItem("dataType", 5900, 135, 2089, {}, Align::Right));
}

void setPayerHeader(Band& h, const Payer& p, const ReportContext& c) {
  h.setText("payer", payerHeading(p));
  h.setText("taxYear", taxYearText(p, c.language));
  h.setText("dataType", dataTypeHeading(p, c.language));
}

ReportLayout payerReportLayout(const QString& jobName, const ReportContext& c, const QString& title) {
  ReportLayout l;
  l.jobName = jobName;
  l.headerAt = {250, 250};
  l.pageHeader = Band(792);
  addPayerHeader(l.pageHeader, c, title);
  // The header ends at 250 + 792 = 1042, just above the body; the body ends at 1052 + 9375 =
  // 10427, clear of the footer at 10500.
  l.body = QRect(250, 1052, 8000, 9375);
  addPageFooter(l, 3604);
  return l;
}

void addPageFooter(ReportLayout& l, int x) {
  l.footerAt = {250, 10500};
  l.pageFooter = Band(219);
  l.pageFooter.add(pageNumberItem("page", x, 31, 813, "Page ", 4, Align::Center));
}

}  // namespace t4e::report
