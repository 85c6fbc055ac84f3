/*
 * Starts two listing reports, each as a ControlReportRun given the report function and a CSV
 * writer for the preview. The payer status report starts straight away. The recipient list first
 * takes the operator's run lock and lets the operator tag payers, then starts from the callback of
 * that step.
 */
#include "printing/ui/listing_report_runs.h"

#include "maintenance/payer_store.h"
#include "printing/listing_csv.h"
#include "printing/listing_reports.h"
#include "printing/ui/control_report_run.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "selection/ui/selection_steps.h"

namespace t4e::ui {

namespace {
const char* const kHelpTopic = "ControlReports.htm";
}

void RptPayerStatus() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  CsvExportRequest every{payerFileName(), recipientFileName(), {}, true};
  ControlReportRun::start("RptPayerStatus", kHelpTopic, context, &report::RptPayerStatus,
                          {QStringLiteral("payer-status.csv"),
                           [every, language = context.language](QIODevice& out, int64_t* rows) {
                             // Runs later, from the preview, so the file names and the language
                             // are captured by value.
                             return exportPayerStatusCsv(every, language, out, rows);
                           }});
}

void RptEmployeeList() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  // The report holds the operator's run lock until its work is done.
  const auto runLock = holdOperatorRuns();
  if (!runLock) return;
  // The callback holds a copy of runLock, so the lock outlives this function, which returns while
  // the tagging is still going on.
  openTagPayers(job::RecipientList, 1, [context, runLock](int32_t count) {
    if (count <= 0) return;
    // The payers tagged when the report starts are those of its CSV data too.
    auto tagged = std::make_shared<TaggedPayerNumbers>();
    ControlReportRun::start("RptEmployeeList", kHelpTopic, context,
                            [runLock, tagged](Session& s, const report::ReportContext& c, report::Canvas& canvas,
                                              const Progress& p) {
                              *tagged = taggedPayerNumbers(s, c.user, job::RecipientList);
                              // The tagged numbers are stored on the worker thread before the
                              // pages are drawn; the CSV writer shares them, so later tagging
                              // cannot change its data.
                              return report::RptEmployeeList(s, c, canvas, p);
                            },
                            {QStringLiteral("recipients-list.csv"), [tagged](QIODevice& out, int64_t* rows) {
                               if (!tagged->status.ok()) return tagged->status;
                               return exportRecipientListCsv({payerFileName(), recipientFileName(), tagged->numbers},
                                                             out, rows);
                             }});
  });
}

}  // namespace t4e::ui
