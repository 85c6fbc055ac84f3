#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>

#include "filing/xml_return.h"
#include "shell/ui/child_window.h"

class QThread;

// The progress window of the filing run's long steps (the work files, then the XML
// return): "Processing Records", a thermometer, "0% Completed" and Cancel. The
// work runs on a thread of its own, so the frame and every other window stay live;
// Cancel (or Escape, or the close box) asks it to stop at its next record, and the
// window stays until the work has returned.
namespace t4e::ui {

class FilingProgress : public ProcedureDialog {
  Q_OBJECT
 public:
  // The work is told the progress callback to pass to the steps; it runs on the
  // worker thread and must not touch any window.
  using Work = std::function<void(const filing::Progress&)>;

  explicit FilingProgress(QWidget* parent = nullptr);
  ~FilingProgress() override;

  void run(Work work);
  bool cancelRequested() const { return cancel_; }

  QProgressBar* bar() const { return bar_; }
  QLabel* percentText() const { return percent_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 signals:
  // The work has returned (on the window thread).
  void workDone();

 public slots:
  void reject() override;

 private:
  void showPercent();

  std::atomic<int> done_{0};  // percent of the current step
  std::atomic<bool> cancel_{false};
  QThread* thread_ = nullptr;
  QTimer timer_;
  QProgressBar* bar_;
  QLabel* percent_;
  QPushButton* cancelButton_;
  int shown_ = -1;
};

}  // namespace t4e::ui
