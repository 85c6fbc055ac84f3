#pragma once
#include <memory>

#include "selection/operator_run_lock.h"
#include <QObject>
#include <QPointer>
#include <functional>

#include "shell/progress.h"
#include "transfer/csv_import.h"
#include "transfer/transfer_summary.h"

class QWidget;

// The three transfer commands as chains of windows that block no other window:
// each step starts when the one before succeeded, the work runs in the progress
// window on a thread of its own, and every run ends with one window that tells
// what it stored, what it left out and why, and where a cancelled run stopped.
//   CopyPayerRun     File > Copy Payer Data: "Transfer Data", TagPayers (job 1) on
//                    the From directory's payers, the copy.
//   PriorImportRun   File > Import 2011 Data: "Transfer Prior Year's Data", the import.
//   SpecialImportRun File > Import Special Data: the import of "SPECIAL.prn" into
//                    the current payer (English only).
//   CsvImportRun     File > Import CSV Data: the import the CSV window set up.
// None of them changes the program's data-directory globals.
namespace t4e::ui {

class ProgressWindow;

class TransferRun : public QObject {
  Q_OBJECT
 public:
  const TransferSummary& summary() const { return summary_; }

 signals:
  // The run is over (done or stopped); it is deleted afterwards.
  void ended();

 protected:
  TransferRun(TransferKind kind, QWidget* frame);
  ~TransferRun() override;

  using Work = std::function<TransferSummary(const Progress&)>;
  // The progress window with the work on its thread, then the summary, then the end.
  void runWork(const QString& procedure, const QString& helpTopic, const QString& title, const QString& cancelText,
               Work work);
  // Ends the run without a summary (cancelled before any work).
  void finish();
  // An import whose file was imported completely before: the work once more with
  // the file imported again, when the operator says so (nothing: no question).
  Work again_;

  QPointer<QWidget> frame_;

 private:
  void showSummary();

  TransferKind kind_;
  QString procedure_, helpTopic_, title_, cancelText_;
  TransferSummary summary_;
  QPointer<ProgressWindow> progress_;
  bool finished_ = false;
};

class CopyPayerRun : public TransferRun {
  Q_OBJECT
 public:
  // The menu command: returns at once. The run that started, or nullptr.
  static CopyPayerRun* start();

 private:
  explicit CopyPayerRun(QWidget* frame);
  void askDirectories();
  void selectPayers();
  // The operator's run lock, from the selection to the copy's end.
  std::shared_ptr<OperatorRunLock::Held> runLock_;
  void copy();

  QString from_, to_;
};

class PriorImportRun : public TransferRun {
  Q_OBJECT
 public:
  static PriorImportRun* start();

 private:
  explicit PriorImportRun(QWidget* frame);
  void askDirectories();
};

class CsvImportRun : public TransferRun {
  Q_OBJECT
 public:
  // The import of a file set up in the CSV window.
  static CsvImportRun* start(const CsvImportRequest& request, QWidget* frame);

 private:
  explicit CsvImportRun(QWidget* frame);
};

class SpecialImportRun : public TransferRun {
  Q_OBJECT
 public:
  static SpecialImportRun* start();

 private:
  explicit SpecialImportRun(QWidget* frame);
};

}  // namespace t4e::ui
