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

void runRecon(const report::ReportContext& context, const reports::ReconColumns& columns) {
  ControlReportRun::start("RptRecon", kHelpTopic, context,
                          [columns](Session& s, const report::ReportContext& c, report::Canvas& canvas,
                                    const Progress& p) { return reports::RptRecon(s, c, columns, canvas, p); });
}
}  // namespace

void RptRecon() {
  const report::ReportContext context = report::ReportContext::fromGlobals();
  openTagPayers(job::Reconciliation, 1, [context](int32_t count) {
    if (count == 0) return;
    auto* window = new SelectReconItems(MainFrame::instance());
    QObject::connect(window, &QDialog::finished, window, [context, window](int result) {
      if (result == 1) runRecon(context, window->chosen());
    });
    showChainWindow(window);
  });
}

void RptAuditT4E() {
  report::ReportContext context = report::ReportContext::fromGlobals();
  context.selectMode = 1;
  openTagPayers(job::AuditReport, 1, [context](int32_t count) {
    if (count == 0) return;
    ControlReportRun::start("RptAuditT4E", kHelpTopic, context, &reports::RptAuditT4E);
  });
}

}  // namespace t4e::ui
