/*
 * Carries a transfer from its progress window to its closing message. runWork starts the work and
 * keeps its result in summary_. On workDone, showSummary either asks whether to import again,
 * which leads back to runWork, or shows the result and then finishes. As the windows block
 * nothing, the run can be gone before an answer comes, so the message callbacks check for it
 * first.
 */
#include "transfer/ui/transfer_runs.h"

#include "printing/ui/nonblocking_message.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

namespace {
// The lines of left-out records and notes listed in the window; the rest are counted.
constexpr int kNotesShown = 12;
}  // namespace

TransferRun::TransferRun(TransferKind kind, QWidget* frame) : QObject(frame), frame_(frame), kind_(kind) {}

TransferRun::~TransferRun() {
  // The frame may go while the work runs on its thread: the progress window stops
  // it and waits for it before the run goes.
  delete progress_.data();
}

void TransferRun::runWork(const QString& procedure, const QString& helpTopic, const QString& title,
                          const QString& cancelText, Work work) {
  // Kept for a second run from showSummary, which passes these same members back in; assigning
  // them to themselves is harmless.
  procedure_ = procedure;
  helpTopic_ = helpTopic;
  title_ = title;
  cancelText_ = cancelText;
  progress_ = new ProgressWindow(procedure, helpTopic, title, frame_);
  progress_->setCancelText(cancelText);
  connect(progress_, &ProgressWindow::workDone, this, [this] {
    if (progress_) progress_->accept();
    showSummary();
  });
  showChainWindow(progress_);
  // The work writes summary_ on its own thread, so nothing may read it before workDone. The bare
  // this stays valid because the destructor deletes the window, which waits for the work.
  progress_->run([this, work = std::move(work)](const Progress& progress) { summary_ = work(progress); });
}

void TransferRun::showSummary() {
  if (summary_.importedBefore && again_) {
    // The special import speaks English only.
    const bool english = kind_ == TransferKind::Special;
    askNonBlocking(english ? QStringLiteral("File Imported Before") : tr("File Imported Before"),
                   summary_.failure + '|' + (english ? QStringLiteral("Import it again?") : tr("Import it again?")),
                   QMessageBox::Question, frame_,
                   {english ? QStringLiteral("&Yes") : tr("&Yes"), english ? QStringLiteral("&No") : tr("&No")}, 1,
                   [guard = QPointer<TransferRun>(this)](int button) {
                     if (!guard) return;
                     // Button 0 is Yes, the first in the list; any other value ends the run
                     // without a summary.
                     if (button != 0) return guard->finish();
                     Work work = std::move(guard->again_);
                     // Emptied before the restart, so a second result with importedBefore goes to
                     // the summary and does not ask again.
                     guard->again_ = {};
                     guard->runWork(guard->procedure_, guard->helpTopic_, guard->title_, guard->cancelText_, std::move(work));
                   });
    return;
  }
  const QMessageBox::Icon icon = summary_.complete() ? QMessageBox::Information : QMessageBox::Warning;
  showNonBlockingMessage(summaryCaption(summary_, kind_), summaryLines(summary_, kind_, kNotesShown).join('|'), icon,
                         frame_, [guard = QPointer<TransferRun>(this)] {
                           if (guard) guard->finish();
                         });
}

void TransferRun::finish() { endRunOnce(this, finished_); }

}  // namespace t4e::ui
