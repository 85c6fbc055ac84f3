/*
 * Shows and raises the windows of a chain; a window shown here must be heap-allocated, since
 * closing deletes it.
 */
#include "shell/ui/window_chain.h"

#include <QWidget>

namespace t4e::ui {

void showChainWindow(QWidget* window) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::NonModal);
  window->show();
}

bool bringWindowForward(QWidget* window) {
  if (!window) return false;
  window->raise();
  window->activateWindow();
  return true;
}

}  // namespace t4e::ui
