#include "shell/ui/window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "shell/ui/child_window.h"

namespace t4e::ui {

namespace {

// The letter after the single ampersand of a text, upper-cased; null when none.
QChar mnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != '&') continue;
    if (text.at(i + 1) == '&') {
      ++i;
      continue;
    }
    return text.at(i + 1).toUpper();
  }
  return {};
}

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// Whether `w` holds the focus itself or through one of its children.
bool holdsFocus(const QWidget* w) {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

}  // namespace

AccessKeyHit accessKeyTarget(QWidget* window, QChar key) {
  key = key.toUpper();
  QList<AccessKeyHit> hits;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!usable(w) || w->window() != window->window()) continue;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (mnemonicOf(b->text()) == key) hits.append({b});
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->buddy() && usable(l->buddy()) && mnemonicOf(l->text()) == key) hits.append({l->buddy()});
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (mnemonicOf(g->title()) == key) hits.append({g});
    } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabEnabled(i) && mnemonicOf(bar->tabText(i)) == key) hits.append({bar, i});
    }
  }
  if (hits.isEmpty()) return {};
  // With a shared key, the one after the control that has the focus.
  int next = 0;
  for (int i = 0; i < hits.size(); ++i)
    if (holdsFocus(hits[i].widget) && hits[i].tab < 0) next = (i + 1) % int(hits.size());
  AccessKeyHit hit = hits[next];
  hit.ambiguous = hits.size() > 1;
  return hit;
}

void pressAccessKey(const AccessKeyHit& hit) {
  QWidget* w = hit.widget;
  if (!w) return;
  if (auto* bar = qobject_cast<QTabBar*>(w)) {
    bar->setCurrentIndex(hit.tab);
    return;
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (g->isCheckable() && !hit.ambiguous) g->setChecked(!g->isChecked());
    // The group hands the focus to its first control.
    for (QWidget* c = g->nextInFocusChain(); c && g->isAncestorOf(c); c = c->nextInFocusChain())
      if ((c->focusPolicy() & Qt::TabFocus) && usable(c)) {
        c->setFocus(Qt::ShortcutFocusReason);
        break;
      }
    return;
  }
  // A push button does its work and leaves the focus where it was (in a list,
  // typing goes on there); entries, ticks and radios take the focus.
  auto* push = qobject_cast<QPushButton*>(w);
  if (w->focusPolicy() != Qt::NoFocus && (!push || hit.ambiguous)) w->setFocus(Qt::ShortcutFocusReason);
  if (hit.ambiguous) return;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
}

WindowKeys::WindowKeys(QMdiArea* area) : QObject(area), area_(area) { qApp->installEventFilter(this); }

WindowKeys::~WindowKeys() { qApp->removeEventFilter(this); }

QWidget* WindowKeys::frontWindow(QObject* receiver) const {
  if (!area_ || !receiver->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(receiver);
  // Dialogs and popups are windows of their own: their keys are theirs already.
  if (w->window() != area_->window()) return nullptr;
  QMdiSubWindow* sub = area_->activeSubWindow();
  if (!sub || !sub->widget() || sub->isMinimized()) return nullptr;
  return sub->widget();
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t != QEvent::ShortcutOverride && t != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  const bool altKey = (mods == Qt::AltModifier || mods == (Qt::AltModifier | Qt::ShiftModifier)) &&
                      key->key() >= Qt::Key_0 && key->key() <= Qt::Key_Z;
  QWidget* front = frontWindow(watched);
  if (!front) {
    // An Alt+letter that reaches a control as a key press matched no access key
    // (those come as shortcuts): it never types its letter, in any window.
    if (altKey && t == QEvent::KeyPress && watched->isWidgetType() && !QApplication::activePopupWidget()) {
      QApplication::beep();
      return true;
    }
    return false;
  }

  // Access keys: claimed at ShortcutOverride (so the menu bar's shortcut does not
  // fire), pressed when the key itself arrives.
  if (mods == Qt::AltModifier && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_Z) {
    if (t == QEvent::ShortcutOverride) {
      claimed_ = accessKeyTarget(front, QChar(key->key()));
      claimedWidget_ = claimed_.widget;
      if (!claimed_) return false;
      event->accept();
      return true;
    }
    if (claimed_ && claimedWidget_) {
      const AccessKeyHit hit = claimed_;
      claimed_ = {};
      pressAccessKey(hit);
      return true;
    }
    // Neither the window nor the menu bar has the key: it types nothing.
    QApplication::beep();
    return true;
  }
  if (altKey && t == QEvent::KeyPress) {
    QApplication::beep();
    return true;
  }
  if (t != QEvent::KeyPress) {
    // The frame's window keys are the children's, whatever has the focus.
    const bool ours = (mods == Qt::ControlModifier && key->key() == Qt::Key_F4) ||
                      ((mods & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab));
    if (ours) {
      event->accept();
      return true;
    }
    return false;
  }

  switch (key->key()) {
    case Qt::Key_Escape:
      if (mods != Qt::NoModifier) return false;
      if (auto* w = qobject_cast<ProcedureWindow*>(front)) w->closeWindow();
      else area_->closeActiveSubWindow();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (auto* b = qobject_cast<QPushButton*>(watched); b && mods == Qt::NoModifier && b->hasFocus()) {
        b->click();
        return true;
      }
      return false;
    case Qt::Key_F4:
      if (mods != Qt::ControlModifier) return false;
      area_->closeActiveSubWindow();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!(mods & Qt::ControlModifier)) return false;
      if (key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier)) area_->activatePreviousSubWindow();
      else area_->activateNextSubWindow();
      return true;
    default:
      return false;
  }
}

}  // namespace t4e::ui
