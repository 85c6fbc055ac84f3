/*
 * Drives one filing run on the GUI thread as a chain of callbacks: file name, payer selection,
 * check, return, then the reports one at a time. A step opens a window or starts an output and
 * returns; when that is over, its callback asks chain_ whether to go on. chain_ holds the state of
 * the filing, while this class decides what the operator sees next. The two long steps go through
 * runWork, which puts them behind a progress window. A run ends in finish, either directly or by
 * way of stop.
 */
#include "filing/ui/revcan_filing_run.h"

#include <QApplication>
#include <QDir>

#include "shell/ui/progress_window.h"
#include "filing/ui/check_before_filing.h"
#include "filing/ui/revcan_file_name.h"
#include "printing/report_canvas.h"
#include "printing/ui/nonblocking_message.h"
#include "selection/job_codes.h"
#include "selection/ui/selection_steps.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

void RevCanFilingRun::start() {
  if (RevCanFilingRun* run = current()) {
    run->bringForward();
    return;
  }
  auto* run = new RevCanFilingRun(MainFrame::instance());
  // Registered before the first window opens, so that a second start finds this run through
  // current().
  runUnderWay<RevCanFilingRun>() = run;
  run->askFileName();
}

RevCanFilingRun* RevCanFilingRun::current() { return runUnderWay<RevCanFilingRun>().data(); }

RevCanFilingRun::RevCanFilingRun(QWidget* frame) : QObject(frame), frame_(frame) {}

RevCanFilingRun::~RevCanFilingRun() {
  // The frame may go while the work runs on its thread: the progress window stops
  // it and waits for it before the chain it works on goes.
  delete progress_.data();
}

void RevCanFilingRun::bringForward() {
  // window_ is cleared while payers are selected and while reports are output, so there may be no
  // window to raise; the message then answers the operator instead.
  if (bringWindowForward(window_)) return;
  showNonBlockingMessage(tr("Filing Run Under Way"),
                         tr("A filing run is already under way.|Finish or cancel it before starting another."),
                         QMessageBox::Information, frame_);
}

void RevCanFilingRun::askFileName() {
  auto* dialog = new RevCanFileName(session_, frame_);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    // finished is emitted for acceptance and rejection alike, so a cancelled dialog also comes
    // through chooseName.
    if (chain_.chooseName(dialog->chosen())) selectPayers();
    else stop();
  });
  window_ = dialog;
  showChainWindow(dialog);
}

void RevCanFilingRun::selectPayers() {
  window_ = nullptr;
  runLock_ = holdOperatorRuns();
  // Without the lock the run ends here without a message from stop.
  if (!runLock_) return finish();
  // The callback can come after the run has gone; the QPointer is null by then and the answer is
  // dropped.
  openTagPayers(job::InternetFiling, 1, [guard = QPointer<RevCanFilingRun>(this)](int32_t count) {
    if (!guard) return;
    if (guard->chain_.payersSelected(count)) guard->checkFirst();
    else guard->stop();
  });
}

void RevCanFilingRun::runWork(const QString& procedure, void (RevCanFilingRun::*done)(),
                              std::function<void(Session&, const Progress&)> work) {
  progress_ = new ProgressWindow(procedure, QStringLiteral("RevCanFilingRun.htm"), QStringLiteral("Processing Records"),
                                 frame_);
  window_ = progress_;
  // Connected before run() starts the work, so the end of even a very short piece of work is not
  // missed.
  connect(progress_, &ProgressWindow::workDone, this, done);
  showChainWindow(progress_);
  progress_->run([work = std::move(work)](const Progress& progress) {
    // Created inside the work, so session_ stays with the GUI thread.
    Session session;
    work(session, progress);
  });
}

// The work holds a bare this. That relies on the destructor, which deletes the progress window
// first and so keeps chain_ alive until the work has ended.
void RevCanFilingRun::checkFirst() {
  runWork(QStringLiteral("CheckBeforeFiling"), &RevCanFilingRun::checked,
          [this](Session& session, const Progress& progress) { chain_.checkFirst(session, progress); });
}

void RevCanFilingRun::checked() {
  if (progress_) progress_->accept();
  window_ = nullptr;
  const filing::CheckOutcome& o = chain_.checked();
  if (chain_.stopped()) {
    // Errors: nothing was written; the findings show what to correct.
    if (o.complete() && o.errors > 0) CheckBeforeFiling::showFindings(o);
    // stop() follows the findings as well: it ends the run, and adds a message only when the chain
    // has a caption for it.
    return stop();
  }
  if (!chain_.awaitingWarnings()) return makeReturn();
  askNonBlocking(tr("Check Before Filing"),
                 tr("The check before filing found %1.|Make the return all the same?").arg(o.countText()),
                 QMessageBox::Question, frame_, {tr("&Yes"), tr("&No")}, 1,
                 [guard = QPointer<RevCanFilingRun>(this)](int button) {
                   if (!guard) return;
                   // Buttons count from 0, so 0 is Yes and the default, 1, is No. Any value other
                   // than 0 is handed to the chain as a refusal.
                   if (guard->chain_.warningsAnswered(button == 0)) guard->makeReturn();
                   else guard->stop();
                 });
}

void RevCanFilingRun::makeReturn() {
  // Empties the outcome of the run before: finish() puts its own sentence in front of whatever the
  // status bar holds, and would otherwise join it to old text.
  if (MainFrame* frame = MainFrame::instance()) frame->showRunOutcome(QString());
  // The worker reads and writes through a session of its own; the chain is not
  // touched on this thread until the work is done.
  runWork(QStringLiteral("RevCanMakeFile"), &RevCanFilingRun::returnMade,
          [this](Session& session, const Progress& progress) { chain_.makeReturn(session, progress); });
}

void RevCanFilingRun::returnMade() {
  if (progress_) progress_->accept();
  window_ = nullptr;
  if (chain_.stopped()) return stop();
  outputNextReport();
}

// Forms a loop with reportOutput(): each report is recorded and output, and its outcome brings the
// next one, until the chain is done.
void RevCanFilingRun::outputNextReport() {
  if (chain_.done()) return finish();
  // Shared, because the recorded pages are handed to printReport together with a callback and must
  // not depend on this function's scope.
  auto pages = std::make_shared<report::RecordingCanvas>();
  if (!chain_.reportPages(session_, *pages).ok()) return stop();
  printReport(pages, {}, frame_, [guard = QPointer<RevCanFilingRun>(this)](const OutputOutcome& o) {
    if (guard) guard->reportOutput(o);
  });
}

void RevCanFilingRun::reportOutput(const OutputOutcome& outcome) {
  if (!chain_.reportOutput(outcome.output())) return stop();
  outputNextReport();
}

void RevCanFilingRun::stop() {
  window_ = nullptr;
  const QString caption = chain_.stopCaption();
  if (caption.isEmpty()) return finish();
  // finish() waits for the message's callback, so until then the run stays registered and keeps
  // its lock.
  showNonBlockingMessage(caption, chain_.stopText(), QMessageBox::Warning, frame_,
                         [guard = QPointer<RevCanFilingRun>(this)] {
                           if (guard) guard->finish();
                         });
}

void RevCanFilingRun::finish() {
  // The status bar names the return written, before what became of its reports.
  if (chain_.made().ok())
    if (MainFrame* frame = MainFrame::instance())
      frame->showRunOutcome(report::writerText("The return was written to %1.", "La déclaration a été écrite dans %1.")
                                .arg(QDir::toNativeSeparators(chain_.made().xmlPath)) +
                            ' ' + frame->runOutcome());
  // Unregistered first, so that current() no longer returns a run that is ending.
  clearRunUnderWay(this);
  endRunOnce(this, finished_);
}

}  // namespace t4e::ui
