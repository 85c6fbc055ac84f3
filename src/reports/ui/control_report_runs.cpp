/*
 * Runs the reconciliation and audit commands from the menu to the report. Each command copies the
 * report context, takes the operator's run lock, lets the operator tag payers and then starts a
 * ControlReportRun with two functions, one that draws the report and one that writes its CSV data.
 * The two share one payer list through a shared pointer: drawing fills it and the export reads it,
 * so drawing has to come first.
 */
#include "reports/ui/control_report_runs.h"

#include <QPointer>

#include "printing/ui/control_report_run.h"
#include "maintenance/payer_store.h"
#include "reports/control_csv.h"
#include "reports/control_reports.h"
#include "reports/ui/select_recon_items.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "selection/ui/selection_steps.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

namespace {
const char* const kHelpTopic = "ControlReports.htm";

// The payers tagged when the report starts, read by its work, are those of its CSV
// data too: a later tagging of the same job does not change what the preview saves.
using Tagged = std::shared_ptr<TaggedPayerNumbers>;
// The file names are looked up when the export runs; only the payer numbers date from the report's
// start.
CsvExportRequest taggedRequest(const Tagged& tagged) {
  return {payerFileName(), recipientFileName(), tagged->numbers};
}

// The report holds the operator's run lock until its work is done.
void runRecon(const report::ReportContext& context, const reports::ReconColumns& columns,
              std::shared_ptr<OperatorRunLock::Held> runLock) {
  auto tagged = std::make_shared<TaggedPayerNumbers>();
  ControlReportRun::start(
      "RptRecon", kHelpTopic, context,
      [columns, runLock, tagged](Session& s, const report::ReportContext& c, report::Canvas& canvas,
                                 const Progress& p) {
        *tagged = taggedPayerNumbers(s, c.user, job::Reconciliation);
        return reports::RptRecon(s, c, columns, canvas, p);
      },
      {QStringLiteral("recon.csv"), [tagged, columns, byIdentifier = context.byIdentifier()](QIODevice& out, int64_t* rows) {
         // A failed read of the tags becomes the export's own result, before anything is written
         // to the output.
         if (!tagged->status.ok()) return tagged->status;
         return reports::exportReconCsv(taggedRequest(tagged), columns, byIdentifier, out, rows);
       }});
}
}  // namespace

void RptRecon() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  // Taken before tagging begins and copied into each later callback, so no gap opens between
  // tagging and reading the tags.
  const auto runLock = holdOperatorRuns();
  if (!runLock) return;
  openTagPayers(job::Reconciliation, 1, [context, runLock](int32_t count) {
    if (count <= 0) return;
    auto* window = new SelectReconItems(MainFrame::instance());
    QObject::connect(window, &QDialog::finished, window, [context, window, runLock](int result) {
      // Result 1 is what printClicked() passes to done(); Cancel rejects with 0 and starts
      // nothing.
      if (result == 1) runRecon(context, window->chosen(), runLock);
    });
    showChainWindow(window);
  });
}

void RptAuditT4E() {
  report::ReportContext context = report::ReportContext::fromGlobals();
  // Must be set before the callback below copies the context.
  context.selectMode = 1;
  const auto runLock = holdOperatorRuns();
  if (!runLock) return;
  openTagPayers(job::AuditReport, 1, [context, runLock](int32_t count) {
    if (count <= 0) return;
    auto tagged = std::make_shared<TaggedPayerNumbers>();
    ControlReportRun::start(
        "RptAuditT4E", kHelpTopic, context,
        [runLock, tagged](Session& s, const report::ReportContext& c, report::Canvas& canvas, const Progress& p) {
          *tagged = taggedPayerNumbers(s, c.user, job::AuditReport);
          return reports::RptAuditT4E(s, c, canvas, p);
        },
        {QStringLiteral("audit.csv"), [tagged](QIODevice& out, int64_t* rows) {
           if (!tagged->status.ok()) return tagged->status;
           return reports::exportAuditCsv(taggedRequest(tagged), out, rows);
         }});
  });
}

}  // namespace t4e::ui
