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
  openTagPayers(job::RecipientList, 1, [context](int32_t count) {
    if (count == 0) return;
    ControlReportRun::start("RptEmployeeList", kHelpTopic, context, &report::RptEmployeeList);
  });
}

}  // namespace t4e::ui
