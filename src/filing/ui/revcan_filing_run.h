#pragma once
#include <functional>
#include <memory>

#include "selection/operator_run_lock.h"
#include <QObject>
#include <QPointer>
#include <memory>

#include "filing/filing_chain.h"
#include "printing/ui/report_output.h"
#include "records/storage.h"

class QWidget;

// RevCanFilingRun, Internet > "Make RevCan T4E file": the filing run as a chain of
// windows, one after the other, each only when the one before succeeded:
// RevCanFileName, TagPayers for job 7 with the current payer pre-tagged, the
// check before filing (errors end the run and open the findings; warnings alone
// ask whether to go on, No by default), the progress window of the work files and the XML return, then the internal report
// and the transmittal page straight to the printer (without one, to PDF files where
// the operator says). The chain waits for its own windows only: the frame and every
// other window stay usable throughout.
//
// When a step is cancelled or fails, the run ends there and the operator is told
// what became of it; a run whose work files or XML were cancelled or failed writes
// no return and prints no report. One filing run at a time: the work files of the
// working directory are shared, so a second start brings the first one forward.
namespace t4e::ui {

class ProgressWindow;

class RevCanFilingRun : public QObject {
  Q_OBJECT
 public:
  // Starts a run (the menu command); returns at once.
  static void start();
  // The run under way, or nullptr.
  static RevCanFilingRun* current();

  const filing::FilingChain& chain() const { return chain_; }

 signals:
  // The run is over (done or stopped); it is deleted afterwards.
  void ended();

 private:
  explicit RevCanFilingRun(QWidget* frame);
  ~RevCanFilingRun() override;
  // The operator's run lock, from the selection to the run's end.
  std::shared_ptr<OperatorRunLock::Held> runLock_;

  void askFileName();
  void selectPayers();
  void checkFirst();
  // Shows the progress window of `procedure` and runs `work` behind it with a
  // session of its own; `done` follows once the work is over.
  void runWork(const QString& procedure, void (RevCanFilingRun::*done)(),
               std::function<void(Session&, const Progress&)> work);
  void checked();
  void makeReturn();
  void returnMade();
  void outputNextReport();
  void reportOutput(const OutputOutcome& outcome);
  // Tells the operator why the run ended (when there is something to tell), then ends it.
  void stop();
  void finish();
  void bringForward();

  QPointer<QWidget> frame_;
  Session session_;
  filing::FilingChain chain_;
  QPointer<QWidget> window_;  // the chain's window on screen now, if it is one of its own
  QPointer<ProgressWindow> progress_;
  bool finished_ = false;
};

}  // namespace t4e::ui
