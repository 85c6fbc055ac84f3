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
  ControlReportRun::start("RptPayerStatus", kHelpTopic, report::ReportContext::fromGlobals(),
                          [](Session& s, const report::ReportContext& c, report::Canvas& canvas, const Progress& p) {
                            return report::RptPayerStatus(s, c, canvas, p);
                          });
}

void RptEmployeeList() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  openTagPayers(job::RecipientList, 1, [context](int32_t count) {
    if (count == 0) return;
    ControlReportRun::start("RptEmployeeList", kHelpTopic, context,
                            [](Session& s, const report::ReportContext& c, report::Canvas& canvas, const Progress& p) {
                              return report::RptEmployeeList(s, c, canvas, p);
                            });
  });
}

}  // namespace t4e::ui
