/*
 * Runs a piece of work on its own thread while the window shows how far it is. The worker stores
 * its percentage in done_ and a timer on the window thread reads it, so the worker touches no
 * widget. Cancel goes the other way: reject() sets cancel_, or held_ when there is a question, and
 * the worker meets both in goOn() at its next progress call. A non-null thread_ means that work is
 * under way.
 */
#include "shell/ui/progress_window.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/ui/dialog_units.h"

namespace t4e::ui {

namespace {
constexpr int kRefreshMs = 100;
}

ProgressWindow::ProgressWindow(const QString& procedure, const QString& helpTopic, const QString& title,
                               QWidget* parent)
    : ProcedureDialog(procedure, helpTopic, parent) {
  setWindowTitle(title);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(dialogUnits(this, 160, 0).width());
  percent_ = new QLabel(this);
  percent_->setAlignment(Qt::AlignCenter);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  connect(cancelButton_, &QPushButton::clicked, this, &ProgressWindow::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancelButton_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(percent_);
  layout->addLayout(buttons);
  connect(&timer_, &QTimer::timeout, this, &ProgressWindow::showPercent);
  showPercent();
}

ProgressWindow::~ProgressWindow() {
  // The program may end while the work runs: stop it, and wait for it, so that
  // nothing half made stays behind (the steps leave no partial file on a cancel).
  if (thread_) {
    // Also wakes a worker held by an open question; otherwise the wait below would never end.
    answerCancel(true);
    thread_->wait();
    delete thread_;
  }
}

void ProgressWindow::run(Work work) {
  auto progress = [this](int64_t done, int64_t total) {
    // An unknown total (0) counts as 0 percent; 3 of 8 gives 300 / 8 = 37.
    const int64_t p = total > 0 ? done * 100 / total : 0;
    done_ = int(std::clamp<int64_t>(p, 0, 100));
    return goOn();
  };
  thread_ = QThread::create([work = std::move(work), progress] { work(progress); });
  // With this window as context, the handler runs on the window thread. It clears thread_ before
  // workDone(), so a receiver that closes the window gets the plain dialog close in reject().
  connect(thread_, &QThread::finished, this, [this] {
    timer_.stop();
    thread_->deleteLater();
    thread_ = nullptr;
    // Shows the last value, which the timer may not have picked up.
    showPercent();
    emit workDone();
  });
  timer_.start(kRefreshMs);
  thread_->start();
}

void ProgressWindow::setPercentFormat(const QString& format, int positions) {
  format_ = format;
  positions_ = positions;
  // No percentage is -1, so the new format is drawn even when the number has not changed.
  shown_ = -1;
  showPercent();
}

void ProgressWindow::reject() {
  if (!thread_) {
    ProcedureDialog::reject();
    return;
  }
  if (question_) {
    if (held_) return;  // the question is open already
    {
      std::lock_guard<std::mutex> lock(holdLock_);
      held_ = true;
    }
    cancelButton_->setEnabled(false);
    emit cancelAsked();
    // The answer may come after the window is gone; the guarded pointer then drops it.
    question_([guard = QPointer<ProgressWindow>(this)](bool stop) {
      if (guard) guard->answerCancel(stop);
    });
    return;
  }
  cancel_ = true;
  cancelButton_->setEnabled(false);
  emit cancelAsked();
}

void ProgressWindow::answerCancel(bool stop) {
  {
    std::lock_guard<std::mutex> lock(holdLock_);
    held_ = false;
    if (stop) cancel_ = true;
  }
  released_.notify_all();
  if (!stop && thread_) cancelButton_->setEnabled(true);
}

bool ProgressWindow::goOn() {
  std::unique_lock<std::mutex> lock(holdLock_);
  // The condition is tested again at each wake-up, and a cancel ends the wait even while held_ is
  // set.
  released_.wait(lock, [this] { return !held_ || cancel_; });
  return !cancel_;
}

void ProgressWindow::showPercent() {
  const int p = done_;
  if (p == shown_) return;
  shown_ = p;
  bar_->setValue(p);
  percent_->setText(format_.arg(p, positions_));
}

}  // namespace t4e::ui
