#pragma once
#include <memory>

#include "selection/operator_run_lock.h"
#include <QObject>
#include <QPointer>
#include <vector>

#include "printing/slip_forms.h"
#include "printing/slip_settings.h"
#include "printing/ui/report_output.h"

class QWidget;

// PrintT4ESlips, Forms > T4E > "Slips - Select &Payers" / "Slips - Select
// &Individuals": the slip run as a chain of windows, each step only when the one
// before succeeded: TagRecipients or TagPayers for job 501 (by G:SelectMode), then
// FnSelectPrinter, then the chosen copies in order (the Employee copies two-up, then
// the Payer, Office and Extra copies three-up), each behind the "Progress..." window.
// With "PreviewFormsT4E" on, the first copy is shown in the "Forms Preview" and
// printed from there; leaving it stops the copies to come. The other copies go
// straight to the printer, page by page. The chain blocks no other window.
//
// One slip run at a time: the queue of job 501 is the operator's one queue.
namespace t4e::ui {

class ProgressWindow;

class PrintT4ESlips : public QObject {
  Q_OBJECT
 public:
  static void start();
  static PrintT4ESlips* current();

  // The copies printed so far (tests).
  const std::vector<printing::SlipCopy>& printed() const { return printed_; }

 signals:
  void ended();

 private:
  explicit PrintT4ESlips(QWidget* frame);
  ~PrintT4ESlips() override;
  // The operator's run lock, from the selection to the run's end.
  std::shared_ptr<OperatorRunLock::Held> runLock_;

  void select();
  void chooseCopies(int32_t queued);
  void nextCopy();
  // Produces one copy's pages on the canvas behind the progress window; `produced`
  // learns on the window thread whether the report ended normally.
  void produce(printing::SlipForm form, report::Canvas& canvas, std::function<void(bool)> produced);
  void copyOutput(const OutputOutcome& outcome);
  void finish();
  void bringForward();

  QPointer<QWidget> frame_;
  int32_t queued_ = 0;
  printing::SlipChoices choices_;
  std::vector<printing::SlipCopy> copies_;
  std::vector<printing::SlipCopy> printed_;
  size_t next_ = 0;
  bool preview_ = false;
  printing::SlipReportResult last_;
  QPointer<QWidget> window_;
  QPointer<ProgressWindow> progress_;
  bool finished_ = false;
};

}  // namespace t4e::ui
