#include "printing/ui/mail_labels_run.h"

#include "printing/alignment.h"
#include "printing/payer_labels.h"
#include "printing/recipient_labels.h"
#include "printing/ui/alignment_window.h"
#include "printing/ui/nonblocking_message.h"
#include "printing/ui/select_printer_labels.h"
#include "records/file_messages.h"
#include "selection/job_codes.h"
#include "selection/ui/selection_steps.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/status_report.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

void MailLabelsRun::start(Kind kind) {
  if (MailLabelsRun* run = current()) {
    run->bringForward();
    return;
  }
  auto* run = new MailLabelsRun(kind, MainFrame::instance());
  runUnderWay<MailLabelsRun>() = run;
  run->select();
}

MailLabelsRun* MailLabelsRun::current() { return runUnderWay<MailLabelsRun>().data(); }

MailLabelsRun::MailLabelsRun(Kind kind, QWidget* frame) : QObject(frame), kind_(kind), frame_(frame) {}

MailLabelsRun::~MailLabelsRun() {
  // The frame may go while the labels are made on the worker thread: the progress
  // window stops the work and waits for it first.
  delete progress_.data();
}

int16_t MailLabelsRun::job() const { return kind_ == Payers ? job::PayerLabels : job::RecipientLabels; }

void MailLabelsRun::bringForward() {
  if (bringWindowForward(window_)) return;
  showNonBlockingMessage(tr("Label Run Under Way"),
                         tr("A label run is already under way.|Finish or cancel it before starting another."),
                         QMessageBox::Information, frame_);
}

void MailLabelsRun::select() {
  runLock_ = holdOperatorRuns();
  if (!runLock_) return finish();
  auto done = [guard = QPointer<MailLabelsRun>(this)](int32_t count) {
    if (guard) guard->selected(count);
  };
  if (kind_ == Recipients && G().selectMode == 1) openTagRecipients(job(), done);
  else openTagPayers(job(), 1, done);
}

void MailLabelsRun::selected(int32_t count) {
  if (count <= 0) return finish();
  request_.selected = count;
  choosePrinter();
}

void MailLabelsRun::choosePrinter() {
  auto* dialog = new SelectPrinterLabels(job(), frame_);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    window_ = nullptr;
    if (dialog->chosen() != 1) return finish();
    request_.settings = dialog->choices();
    request_.correction = {request_.settings.xOffset, request_.settings.yOffset};
    printer_.name = request_.settings.printer;
    printer_.paperBin = request_.settings.paperTray;
    align();
  });
  window_ = dialog;
  showChainWindow(dialog);
}

void MailLabelsRun::align() {
  auto* window = new AlignmentWindow(frame_);
  connect(window, &QDialog::finished, this, [this, window] { aligned(window); });
  window_ = window;
  showChainWindow(window);
}

// Each change adds to the offsets as they stand; the window opens again at 0.
void MailLabelsRun::aligned(AlignmentWindow* window) {
  window_ = nullptr;
  const report::AlignmentChoice choice = window->choice();
  if (choice.kind == report::AlignmentChoice::Cancel) return finish();
  request_.correction = report::correctedOffsets(request_.correction, choice.correction);
  if (choice.kind == report::AlignmentChoice::Test) return printTest();
  if (!report::writeLabelOffsets(request_.correction.x(), request_.correction.y()))
    showNonBlockingMessage(tr("Settings Not Saved"),
                           tr("The sheet offsets could not be saved in|%1.").arg(sharedSettingsPath()),
                           QMessageBox::Warning, frame_);
  printLabels();
}

report::LabelPrintResult MailLabelsRun::makePages(Session& session, const report::LabelPrintRequest& request,
                                                  report::Canvas& canvas, const Progress& progress) const {
  return kind_ == Payers ? report::PrintPayerLabels(session, request, canvas, progress)
                         : report::PrintRecipientLabels(session, request, canvas, progress);
}

// A test is one row of labels: made at once, without a progress window.
void MailLabelsRun::printTest() {
  auto pages = std::make_shared<report::RecordingCanvas>();
  report::LabelPrintRequest test = request_;
  test.test = true;
  const report::LabelPrintResult made = makePages(session_, test, *pages);
  if (!made.status.ok()) return stopOn(made.status);
  if (made.labels == 0) {
    showNonBlockingMessage(tr("Nothing to Print"), tr("None of the selected gets a label with these quantities."),
                           QMessageBox::Information, frame_, [guard = QPointer<MailLabelsRun>(this)] {
                             if (guard) guard->align();
                           });
    return;
  }
  printReport(pages, printer_, frame_, [guard = QPointer<MailLabelsRun>(this), next = made.nextSkip](const OutputOutcome& o) {
    if (guard) guard->outputDone(o, next, true);
  });
}

// The labels are painted straight onto the printer (or the PDF file) as they are
// made, so a large run never holds its pages.
void MailLabelsRun::printLabels() {
  const QString jobName = kind_ == Payers ? report::payerLabelsJobName() : report::recipientLabelsJobName();
  made_ = {};
  produced_ = false;
  streamReport(jobName, [this](report::Canvas& canvas, std::function<void(bool)> produced) {
    produce(canvas, std::move(produced));
  }, printer_, frame_, [guard = QPointer<MailLabelsRun>(this)](const OutputOutcome& o) {
    if (guard) guard->labelsOutput(o);
  });
}

void MailLabelsRun::produce(report::Canvas& canvas, std::function<void(bool)> produced) {
  produced_ = true;
  progress_ = new ProgressWindow(kind_ == Payers ? QStringLiteral("PrintPayerLabels") : QStringLiteral("PrintRecipientLabels"),
                                 QStringLiteral("MailingLabels.htm"), QStringLiteral("Processing Records"), frame_);
  window_ = progress_;
  connect(progress_, &ProgressWindow::workDone, this, [this, produced] {
    if (progress_) progress_->accept();
    window_ = nullptr;
    produced(made_.ok() && made_.labels > 0);
  });
  showChainWindow(progress_);
  // The worker reads through a session of its own and paints on the canvas only; the
  // run touches neither until the work is done.
  progress_->run([this, &canvas](const Progress& progress) {
    Session session;
    made_ = makePages(session, request_, canvas, progress);
  });
}

void MailLabelsRun::labelsOutput(const OutputOutcome& outcome) {
  // Nothing was made: the operator cancelled the PDF file dialog, or the progress.
  if (!produced_ || made_.cancelled) return finish();
  if (!made_.status.ok()) return stopOn(made_.status);
  if (made_.labels == 0)
    return stop(tr("Nothing to Print"), tr("None of the selected gets a label with these quantities."));
  outputDone(outcome, made_.nextSkip, false);
}

// The sheet moves on only for labels that came out.
void MailLabelsRun::outputDone(const OutputOutcome& outcome, int nextSkip, bool test) {
  if (outcome.output()) {
    request_.settings.skip = nextSkip;
    if (!report::writeLabelSkip(nextSkip))
      showNonBlockingMessage(tr("Settings Not Saved"),
                             tr("The position on the label sheet could not be saved in|%1.").arg(sharedSettingsPath()),
                             QMessageBox::Warning, frame_);
  }
  if (test) return align();
  finish();
}

// A file that cannot be read: its message; a fatal one ends the program as
// everywhere else.
void MailLabelsRun::stopOn(const Status& status) {
  const FileMessage m = fileMessage(status);
  if (m.severity != Severity::Fatal) return stop(m.caption, m.text);
  reportStatus(status);
  finish();
}

void MailLabelsRun::stop(const QString& caption, const QString& text) {
  window_ = nullptr;
  showNonBlockingMessage(caption, text, QMessageBox::Warning, frame_, [guard = QPointer<MailLabelsRun>(this)] {
    if (guard) guard->finish();
  });
}

void MailLabelsRun::finish() {
  clearRunUnderWay(this);
  endRunOnce(this, finished_);
}

}  // namespace t4e::ui
