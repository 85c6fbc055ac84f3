#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "shell/progress.h"
#include "shell/ui/child_window.h"

class QThread;

// The progress window of every long pass (the filing run's work files and XML, a
// report, a slip or label run, a transfer): a title, a thermometer, "0% Completed"
// and Cancel. The work runs on a thread of its own, so the frame and every other
// window stay live; Cancel (or Escape, or the close box) asks it to stop at its
// next record, and the window stays until the work has returned.
//
// A run that asks before it stops (the report run's cancel questions) sets a cancel
// question: Cancel then holds the work at its next record while the question is
// open, and the answer either stops it or lets it go on.
namespace t4e::ui {

class ProgressWindow : public ProcedureDialog {
  Q_OBJECT
 public:
  // The work is told the progress callback to pass to its steps; it runs on the
  // worker thread and must not touch any window.
  using Work = std::function<void(const Progress&)>;

  ProgressWindow(const QString& procedure, const QString& helpTopic, const QString& title,
                 QWidget* parent = nullptr);
  ~ProgressWindow() override;

  // The percentage's text: "%1" stands for the number ("%1% Completed"), right-
  // aligned in `positions` places (0: as long as it is).
  void setPercentFormat(const QString& format, int positions = 0);

  // Tells the run's answer to its cancel question: true stops the work.
  using CancelAnswer = std::function<void(bool stop)>;
  // Asked on the window thread while the work is held; calls the answer once.
  using CancelQuestion = std::function<void(CancelAnswer answer)>;
  void setCancelQuestion(CancelQuestion question) { question_ = std::move(question); }
  void setCancelText(const QString& text) { cancelButton_->setText(text); }

  void run(Work work);
  bool running() const { return thread_ != nullptr; }
  bool cancelRequested() const { return cancel_; }

  QProgressBar* bar() const { return bar_; }
  QLabel* percentText() const { return percent_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 signals:
  // The work has returned (on the window thread).
  void workDone();
  // Cancel was asked while the work runs (before the work sees it).
  void cancelAsked();

 public slots:
  void reject() override;

 private:
  void showPercent();
  void answerCancel(bool stop);
  // On the worker: waits while a cancel question is open; false when it must stop.
  bool goOn();

  std::atomic<int> done_{0};  // percent of the current step
  std::atomic<bool> cancel_{false};
  QThread* thread_ = nullptr;
  QTimer timer_;
  QProgressBar* bar_;
  QLabel* percent_;
  QPushButton* cancelButton_;
  QString format_ = QStringLiteral("%1% Completed");
  int positions_ = 0;
  int shown_ = -1;
  CancelQuestion question_;
  std::mutex holdLock_;
  std::condition_variable released_;
  bool held_ = false;  // a cancel question is open: the work waits
};

}  // namespace t4e::ui
