/*
 * Opens a selection window for a run and brings its count back, through a callback or, in
 * TagRecipients and TagPayers, by waiting in a nested event loop. Once canOpen agrees, both ways
 * go through showStep, which ties the operator's run lock to the window.
 */
#include "selection/ui/selection_steps.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <memory>

#include "selection/ui/tag_payers.h"
#include "selection/ui/tag_recipients.h"
#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

namespace {

// Shows the window in the frame (alone when there is none) and calls done once,
// when the window closes or goes.
void showStep(SelectionWindow* w, SelectionDone done) {
  const std::shared_ptr<OperatorRunLock::Held> runLock = holdOperatorRuns();
  if (!runLock) {
    delete w;
    return done(0);
  }
  auto once = std::make_shared<SelectionDone>(std::move(done));
  // The copies of this lambda share one callback, and the first to fire takes it. It is emptied
  // before the call, since done may itself make the window go and bring a second call. The copies
  // also keep the run lock held.
  auto call = [once, runLock](int32_t count) {
    if (!*once) return;
    SelectionDone d = std::move(*once);
    *once = nullptr;
    d(count);
  };
  if (!w->opened()) {
    delete w;
    return call(0);
  }
  QObject::connect(w, &SelectionWindow::finished, w, call);
  // A window destroyed without closing still ends the step with 0; after finished(3) this call
  // finds the callback empty.
  QObject::connect(w, &QObject::destroyed, [call] { call(0); });
  if (MainFrame* frame = MainFrame::instance()) {
    frame->open(w);
    return;
  }
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
}

int32_t waitFor(const std::function<void(SelectionDone)>& start) {
  int32_t result = 0;
  bool over = false;
  QEventLoop loop;
  start([&](int32_t count) {
    result = count;
    over = true;
    loop.quit();
  });
  // start may call back at once. A quit before exec has no effect, so entering the loop then would
  // wait forever.
  if (!over) loop.exec();
  return result;
}

}  // namespace

std::shared_ptr<OperatorRunLock::Held> holdOperatorRuns() {
  QString refusal;
  std::shared_ptr<OperatorRunLock::Held> held = OperatorRunLock::take(G().user, &refusal);
  if (!held) showMessage(QCoreApplication::translate("t4e::ui::SelectionSteps", "Run Under Way"), refusal,
                         MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::NoButton, true, MainFrame::instance());
  return held;
}

void openTagRecipients(int16_t job, SelectionDone done) {
  if (!TagRecipientsWindow::canOpen()) return done(0);
  showStep(new TagRecipientsWindow(job), std::move(done));
}

void openTagPayers(int16_t job, uint8_t preTagCurrent, SelectionDone done, const QString& payerFile) {
  if (!TagPayersWindow::canOpen()) return done(0);
  showStep(new TagPayersWindow(job, preTagCurrent != 0, payerFile), std::move(done));
}

int32_t TagRecipients(int16_t job) {
  return waitFor([job](SelectionDone done) { openTagRecipients(job, std::move(done)); });
}

int32_t TagPayers(int16_t job, uint8_t preTagCurrent) {
  return waitFor([=](SelectionDone done) { openTagPayers(job, preTagCurrent, std::move(done)); });
}

}  // namespace t4e::ui
