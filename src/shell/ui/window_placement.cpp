/*
 * Carries window geometry between a widget and the settings. Restoring fits the stored rectangle
 * into the allowed area before applying it, and saving writes the normal rectangle with the
 * maximized flag beside it.
 */
#include "shell/ui/window_placement.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include "shell/settings.h"

namespace t4e::ui {

namespace {
// The area a window must stay inside: its parent's for a subwindow, else the screen's.
QRect allowedArea(const QWidget* w) {
  if (!w->isWindow() && w->parentWidget()) return w->parentWidget()->rect();
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

QRect keptInside(QRect r, const QRect& area) {
  if (area.isEmpty()) return r;
  // The size is cut first, so that the moves below can succeed. In an area 800 wide from 0, a
  // window at 700 with width 300 ends at 999 and moves left to 500.
  r.setWidth(qMin(r.width(), area.width()));
  r.setHeight(qMin(r.height(), area.height()));
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}
}  // namespace

bool restorePlacement(QWidget* w, const QString& procedure) {
  WindowPlacement p;
  if (!readWindowPlacement(procedure, &p)) return false;
  // Without a valid rectangle the stored geometry bytes are tried, for a top-level window only; a
  // subwindow keeps its own place.
  if (!p.rect.isValid()) return w->isWindow() && w->restoreGeometry(p.geometry);
  w->setGeometry(keptInside(p.rect, allowedArea(w)));
  if (p.maximized) w->setWindowState(w->windowState() | Qt::WindowMaximized);
  return true;
}

void savePlacement(const QWidget* w, const QString& procedure) {
  WindowPlacement p;
  p.maximized = w->isMaximized();
  // A maximized window keeps the size it comes back to.
  p.rect = w->isWindow() && w->normalGeometry().isValid() ? w->normalGeometry() : w->geometry();
  writeWindowPlacement(procedure, p);
}

}  // namespace t4e::ui
