#include "reports/ui/control_report_runs.h"

#include <QPointer>

#include "printing/ui/control_report_run.h"
#include "reports/control_reports.h"
#include "reports/ui/select_recon_items.h"
#include "selection/job_codes.h"
#include "selection/ui/selection_steps.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

namespace {
const char* const kHelpTopic = "ControlReports.htm";

// The report holds the operator's run lock until its work is done.
void runRecon(const report::ReportContext& context, const reports::ReconColumns& columns,
              std::shared_ptr<OperatorRunLock::Held> runLock) {
  ControlReportRun::start("RptRecon", kHelpTopic, context,
                          [columns, runLock](Session& s, const report::ReportContext& c, report::Canvas& canvas,
                                             const Progress& p) { return reports::RptRecon(s, c, columns, canvas, p); });
}
}  // namespace

void RptRecon() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  const auto runLock = holdOperatorRuns();
  if (!runLock) return;
  openTagPayers(job::Reconciliation, 1, [context, runLock](int32_t count) {
    if (count <= 0) return;
    auto* window = new SelectReconItems(MainFrame::instance());
    QObject::connect(window, &QDialog::finished, window, [context, window, runLock](int result) {
      if (result == 1) runRecon(context, window->chosen(), runLock);
    });
    showChainWindow(window);
  });
}

void RptAuditT4E() {
  report::ReportContext context = report::ReportContext::fromGlobals();
  context.selectMode = 1;
  const auto runLock = holdOperatorRuns();
  if (!runLock) return;
  openTagPayers(job::AuditReport, 1, [context, runLock](int32_t count) {
    if (count <= 0) return;
    ControlReportRun::start("RptAuditT4E", kHelpTopic, context,
                            [runLock](Session& s, const report::ReportContext& c, report::Canvas& canvas,
                                      const Progress& p) { return reports::RptAuditT4E(s, c, canvas, p); });
  });
}

}  // namespace t4e::ui
