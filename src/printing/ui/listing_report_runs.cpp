#include "printing/ui/listing_report_runs.h"

#include "printing/listing_reports.h"
#include "printing/ui/control_report_run.h"
#include "selection/job_codes.h"
#include "selection/ui/selection_steps.h"

namespace t4e::ui {

namespace {
const char* const kHelpTopic = "ControlReports.htm";
}

void RptPayerStatus() {
  ControlReportRun::start("RptPayerStatus", kHelpTopic, report::ReportContext::fromGlobals(), &report::RptPayerStatus);
}

void RptEmployeeList() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  // The report holds the operator's run lock until its work is done.
  const auto runLock = holdOperatorRuns();
  if (!runLock) return;
  openTagPayers(job::RecipientList, 1, [context, runLock](int32_t count) {
    if (count <= 0) return;
    ControlReportRun::start("RptEmployeeList", kHelpTopic, context,
                            [runLock](Session& s, const report::ReportContext& c, report::Canvas& canvas,
                                      const Progress& p) { return report::RptEmployeeList(s, c, canvas, p); });
  });
}

}  // namespace t4e::ui
