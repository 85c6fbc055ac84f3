#include "printing/ui/print_t4e_slips.h"

#include "printing/ui/fn_select_printer.h"
#include "printing/ui/nonblocking_message.h"
#include "printing/ui/report_preview.h"
#include "records/file_messages.h"
#include "selection/job_codes.h"
#include "selection/ui/selection_steps.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

using printing::SlipCopy;

void PrintT4ESlips::start() {
  if (PrintT4ESlips* run = current()) {
    run->bringForward();
    return;
  }
  auto* run = new PrintT4ESlips(MainFrame::instance());
  runUnderWay<PrintT4ESlips>() = run;
  run->select();
}

PrintT4ESlips* PrintT4ESlips::current() { return runUnderWay<PrintT4ESlips>().data(); }

PrintT4ESlips::PrintT4ESlips(QWidget* frame) : QObject(frame), frame_(frame) {}

PrintT4ESlips::~PrintT4ESlips() { delete progress_.data(); }

void PrintT4ESlips::bringForward() {
  if (bringWindowForward(window_)) return;
  showNonBlockingMessage(tr("Slip Run Under Way"), tr("A slip run is already under way.|Finish or cancel it before starting another."),
                         QMessageBox::Information, frame_);
}

void PrintT4ESlips::select() {
  // The preview setting as the run starts; only its first report may be previewed.
  runLock_ = holdOperatorRuns();
  if (!runLock_) return finish();
  preview_ = printing::previewFormsT4E(sharedSettings());
  auto selected = [guard = QPointer<PrintT4ESlips>(this)](int32_t count) {
    if (!guard) return;
    if (count <= 0) return guard->finish();
    guard->chooseCopies(count);
  };
  const uint8_t mode = G().selectMode;
  if (mode == 1) openTagRecipients(job::Slips, selected);
  else if (mode == 2) openTagPayers(job::Slips, 1, selected);
  else finish();
}

void PrintT4ESlips::chooseCopies(int32_t queued) {
  queued_ = queued;
  auto* dialog = new FnSelectPrinter(job::Slips, frame_);
  connect(dialog, &QDialog::finished, this, [this, dialog] {
    window_ = nullptr;
    if (dialog->result() != 1) return finish();
    // The run prints what the window confirmed (and saved): plain paper, the copies
    // in their order, on the printer and bin chosen.
    choices_ = dialog->choices();
    copies_ = printing::copiesToPrint(choices_);
    nextCopy();
  });
  window_ = dialog;
  showChainWindow(dialog);
}

void PrintT4ESlips::nextCopy() {
  if (next_ >= copies_.size()) return finish();
  const SlipCopy copy = copies_[next_++];
  const printing::SlipForm form = printing::formOf(copy);
  const PrinterChoice choice{choices_.printer, choices_.paperTray, 1};
  const QString jobName = printing::slipLayout(form).jobName;
  auto outputDone = [guard = QPointer<PrintT4ESlips>(this), copy](const OutputOutcome& o) {
    if (!guard) return;
    if (o.output()) guard->printed_.push_back(copy);
    guard->copyOutput(o);
  };
  if (preview_) {
    // Only the first report of a run is previewed.
    preview_ = false;
    auto pages = std::make_shared<report::RecordingCanvas>();
    produce(form, *pages, [this, pages, choice, outputDone](bool completed) {
      if (!completed) return finish();
      previewReport(pages, tr("Forms Preview"), choice, frame_, outputDone);
    });
    return;
  }
  streamReport(jobName, [this, form](report::Canvas& canvas, std::function<void(bool)> produced) {
    produce(form, canvas, std::move(produced));
  }, choice, frame_, outputDone);
}

void PrintT4ESlips::produce(printing::SlipForm form, report::Canvas& canvas, std::function<void(bool)> produced) {
  progress_ = new ProgressWindow(QStringLiteral("PrintT4ESlips"), QStringLiteral("PrintT4ESlips.htm"), tr("Progress..."),
                                 frame_);
  window_ = progress_;
  auto result = std::make_shared<printing::SlipReportResult>();
  connect(progress_, &ProgressWindow::workDone, this, [this, result, produced] {
    if (progress_) progress_->accept();
    window_ = nullptr;
    last_ = *result;
    // Whether the output took the pages is the output's to tell (a printer that
    // refuses them leads to the PDF file); here: the report ran to its end.
    produced(result->end == printing::SlipReportResult::Normal && result->error.ok() && result->slips > 0);
  });
  showChainWindow(progress_);
  const int32_t user = G().user;
  const int64_t queued = queued_;
  // The worker reads through a session of its own and paints on the canvas only.
  progress_->run([form, &canvas, user, queued, result](const Progress& progress) {
    Session session;
    *result = printing::printSlips(form, session, canvas, user, queued, progress);
  });
}

void PrintT4ESlips::copyOutput(const OutputOutcome& outcome) {
  // A preview left, a report cancelled or not output stops the copies to come.
  if (!outcome.output()) return finish();
  nextCopy();
}

void PrintT4ESlips::finish() {
  if (finished_) return;
  finished_ = true;
  window_ = nullptr;
  QString text;
  if (!last_.error.ok()) text = fileMessage(last_.error, G().language).text;
  const QString skipped = printing::skippedRowsText(last_);
  if (!skipped.isEmpty()) text += (text.isEmpty() ? "" : "|") + skipped;
  clearRunUnderWay(this);
  auto end = [guard = QPointer<PrintT4ESlips>(this)] {
    if (!guard) return;
    emit guard->ended();
    guard->deleteLater();
  };
  if (text.isEmpty()) return end();
  showNonBlockingMessage(tr("T4E Slips"), text, QMessageBox::Warning, frame_, end);
}

}  // namespace t4e::ui
