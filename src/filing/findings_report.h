#pragma once
#include <QDateTime>

#include "filing/return_check.h"
#include "printing/report_canvas.h"

// The findings of the check before filing as a report, one finding after the
// other in the order of the list (the transmitter's, then by payer and
// recipient): severity, payer, recipient, field and the message, wrapped onto as
// many lines as it needs. Letter page, Arial 8 point.
namespace t4e::filing {

// language: 0 English, 1 French. Returns false when the canvas could not complete
// its output.
bool RptCheckFindings(const CheckOutcome& outcome, int language, const QDateTime& started, report::Canvas& canvas);

// The texts of a finding's severity, as the list and the report show it.
QString severityText(Severity severity, int language);

}  // namespace t4e::filing
