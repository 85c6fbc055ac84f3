/*
 * Carries one run of the check from tagging the payers, through a worker thread behind a progress
 * window, to the window of findings. The worker fills outcome_, and checked reads it once workDone
 * has been signalled. No payers tagged, a cancel, an error and a normal end all lead to finish.
 */
#include "filing/ui/check_before_filing.h"

#include "filing/ui/check_findings.h"
#include "printing/ui/nonblocking_message.h"
#include "records/file_messages.h"
#include "selection/job_codes.h"
#include "selection/ui/selection_steps.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

void CheckBeforeFiling::start() {
  auto* run = new CheckBeforeFiling(MainFrame::instance());
  // The run belongs to the frame and may be deleted before the tagging ends, so the callback holds
  // a guarded pointer and does nothing once it is null.
  openTagPayers(job::InternetFiling, 1, [guard = QPointer<CheckBeforeFiling>(run)](int32_t count) {
    if (!guard) return;
    if (count > 0) guard->check();
    else guard->finish();
  });
}

CheckBeforeFiling::CheckBeforeFiling(QWidget* frame) : QObject(frame), frame_(frame) {}

CheckBeforeFiling::~CheckBeforeFiling() {
  // The frame may go while the check runs on its thread: the progress window
  // stops it and waits for it before the outcome it fills goes.
  delete progress_.data();
}

CheckFindings* CheckBeforeFiling::showFindings(filing::CheckOutcome outcome) {
  auto* window = new CheckFindings(std::move(outcome));
  if (MainFrame* frame = MainFrame::instance()) frame->open(window);
  else window->show();
  return window;
}

void CheckBeforeFiling::check() {
  progress_ = new ProgressWindow(QStringLiteral("CheckBeforeFiling"), QStringLiteral("CheckBeforeFiling.htm"),
                                 QStringLiteral("Processing Records"), frame_);
  connect(progress_, &ProgressWindow::workDone, this, &CheckBeforeFiling::checked);
  showChainWindow(progress_);
  // The worker reads through a session of its own.
  progress_->run([this](const t4e::Progress& progress) {
    Session session;
    Status s;
    const std::vector<int32_t> payers = filing::payersTaggedForFiling(session, &s);
    if (!s.ok()) {
      outcome_.status = s;
      return;
    }
    outcome_ = filing::checkReturn(session, payers, progress);
  });
}

void CheckBeforeFiling::checked() {
  if (progress_) progress_->accept();
  // A cancel is handled before the status, so it ends the run without a message.
  if (outcome_.cancelled) return finish();
  if (!outcome_.status.ok()) {
    const FileMessage m = fileMessage(outcome_.status);
    showNonBlockingMessage(m.caption, m.text, QMessageBox::Warning, frame_, [this] { finish(); });
    return;
  }
  // The findings are moved into the window, so outcome_ must not be read after this.
  showFindings(std::move(outcome_));
  finish();
}

void CheckBeforeFiling::finish() { endRunOnce(this, finished_); }

}  // namespace t4e::ui
