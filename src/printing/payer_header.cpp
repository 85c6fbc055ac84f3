#include "printing/payer_header.h"

#include "printing/report_texts.h"

namespace t4e::report {

void addPayerHeader(Band& h, const ReportContext& c, const QString& title) {
  h.add(label(10, 0, "Date:"));
  h.add(label(417, 0, c.dateText()));
  h.add(label(10, 135, c.text("Time:", "Heure:")));
  h.add(label(417, 135, c.timeText()));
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

}  // namespace t4e::report
