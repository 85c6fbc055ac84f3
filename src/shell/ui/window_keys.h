#pragma once
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMdiArea;
class QWidget;

// The keys every child window of the frame answers the same way, for clerks who
// type all day:
// - Access keys (Alt and a letter) of the window in front win over the frame's
//   menu bar: Alt+I in a list presses its Insert even though the menu bar has
//   "&Internet". The menu bar keeps its keys when the window in front has none.
//   Where two controls of the window share a key, the key moves the focus from
//   one to the next without pressing either, as the toolkit does for a clash.
// - Enter presses the focused button (forms waited for as dialogs do so already).
// - Escape closes the child window in front as its close box does: a list
//   closes, a form or a selection cancels.
// - Ctrl+F4 closes the active child window; Ctrl+Tab and Ctrl+Shift+Tab move to
//   the next and the previous one.
namespace t4e::ui {

// What an access key of a window reaches: a control (a button, the entry of a
// label, a group) or a tab of a tab widget.
struct AccessKeyHit {
  QWidget* widget = nullptr;
  int tab = -1;            // the tab's index when widget is a QTabWidget or QTabBar
  bool ambiguous = false;  // several controls of the window share the key
  explicit operator bool() const { return widget != nullptr; }
};

// The control an access key of `window` reaches: when several share the key, the
// next one after the control that has the focus.
AccessKeyHit accessKeyTarget(QWidget* window, QChar key);
// Presses, ticks, opens or focuses what an access key reached, as its own key
// would; a shared key only moves the focus.
void pressAccessKey(const AccessKeyHit& hit);

class WindowKeys : public QObject {
  Q_OBJECT
 public:
  explicit WindowKeys(QMdiArea* area);
  ~WindowKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* frontWindow(QObject* receiver) const;

  QPointer<QMdiArea> area_;
  // The access key claimed at ShortcutOverride, pressed at the key press.
  AccessKeyHit claimed_;
  QPointer<QWidget> claimedWidget_;
};

}  // namespace t4e::ui
