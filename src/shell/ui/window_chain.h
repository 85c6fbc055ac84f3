#pragma once
#include <QObject>
#include <QPointer>

class QWidget;

// The pieces the runs that are chains of windows share (the filing, slip, label,
// control report and transfer runs): each window of a chain blocks no other one,
// and of some kinds of run only one may be under way at a time.
namespace t4e::ui {

// Shows one window of a chain: it blocks no other window and is deleted once closed.
void showChainWindow(QWidget* window);

// Brings the chain's window on screen forward; false when it has none up now (the
// caller then tells the operator that the run is under way).
bool bringWindowForward(QWidget* window);

// The run of kind `Run` under way, or null: one slot per kind. The run sets it as it
// starts and clears it as it ends.
template <class Run>
QPointer<Run>& runUnderWay() {
  static QPointer<Run> run;
  return run;
}

// Frees the slot of `run`'s kind as it ends (when it is the one in it).
template <class Run>
void clearRunUnderWay(Run* run) {
  if (runUnderWay<Run>() == run) runUnderWay<Run>() = nullptr;
}

// Ends a run once (`ended` marks it): emits its `ended` signal and deletes it later.
template <class Run>
void endRunOnce(Run* run, bool& ended) {
  if (ended) return;
  ended = true;
  emit run->ended();
  run->deleteLater();
}

}  // namespace t4e::ui
