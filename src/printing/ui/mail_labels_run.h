#pragma once
#include <memory>

#include "selection/operator_run_lock.h"
#include <QObject>
#include <QPointer>

#include "printing/label_run.h"
#include "printing/ui/report_output.h"
#include "records/storage.h"

class QWidget;

// MailPayerLabels and MailRecipientLabels, Forms > Mailing Labels: a chain of
// windows, each step only when the one before went on: the selection (TagPayers for
// job 17 with the current payer pre-tagged; for recipients TagRecipients or
// TagPayers for job 504 by G:SelectMode), FnSelectPrinterLabels, then FnAlignment
// as often as the operator prints a test, then the labels, made behind the progress
// window and sent to the printer (without one, to a PDF file where the operator
// says). The chain waits for its own windows only.
//
// "SkipQty" moves only for labels that were output: a test print or a run whose
// output was cancelled or failed leaves the sheet position where it was. The
// offsets are stored only on "Print &Data". One label run at a time: both share the
// sheet position, so a second start brings the first one forward.
namespace t4e::ui {

class AlignmentWindow;
class ProgressWindow;

class MailLabelsRun : public QObject {
  Q_OBJECT
 public:
  enum Kind { Payers, Recipients };
  // Starts a run (the menu command); returns at once.
  static void start(Kind kind);
  static MailLabelsRun* current();

  // What the run goes with after the printer window (tests).
  const report::LabelPrintRequest& request() const { return request_; }

 signals:
  // The run is over; it is deleted afterwards.
  void ended();

 private:
  MailLabelsRun(Kind kind, QWidget* frame);
  ~MailLabelsRun() override;
  // The operator's run lock, from the selection to the run's end.
  std::shared_ptr<OperatorRunLock::Held> runLock_;

  void select();
  void selected(int32_t count);
  void choosePrinter();
  void align();
  void aligned(AlignmentWindow* window);
  void printTest();
  void printLabels();
  void produce(report::Canvas& canvas, std::function<void(bool)> produced);
  void labelsOutput(const OutputOutcome& outcome);
  void outputDone(const OutputOutcome& outcome, int nextSkip, bool test);
  report::LabelPrintResult makePages(Session& session, const report::LabelPrintRequest& request,
                                     report::Canvas& canvas, const Progress& progress = {}) const;
  void stopOn(const Status& status);
  void stop(const QString& caption, const QString& text);
  void finish();
  void bringForward();
  int16_t job() const;

  Kind kind_;
  QPointer<QWidget> frame_;
  Session session_;
  report::LabelPrintRequest request_;
  PrinterChoice printer_;
  QPointer<QWidget> window_;
  QPointer<ProgressWindow> progress_;
  report::LabelPrintResult made_;  // the labels made last, written by the worker
  bool produced_ = false;
  bool finished_ = false;
};

}  // namespace t4e::ui
