#pragma once
#include "printing/report_canvas.h"
#include "printing/report_pass.h"
#include "records/storage.h"

// The two listing reports: RptPayerStatus, one line per payer with its filing
// method and slip counts, with totals; RptEmployeeList, the recipients of the
// payers tagged for job 3 with their identifiers and addresses, each payer from a
// new page. Both produce their pages on any canvas (the preview's recording, a PDF
// file) through the report pass; the progress callback can stop them.
namespace t4e::report {

ReportEnding RptPayerStatus(Session& session, const ReportContext& context, Canvas& canvas,
                            const Progress& progress = {});
ReportEnding RptEmployeeList(Session& session, const ReportContext& context, Canvas& canvas,
                             const Progress& progress = {});

}  // namespace t4e::report
