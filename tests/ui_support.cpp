#include "ui_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

MessageBoxAnswer::MessageBoxAnswer(QMessageBox::StandardButton button, int timeoutMs)
    : button_(button), remainingMs_(timeoutMs) {
  QTimer::singleShot(0, [this] { poll(); });
}

MessageBoxAnswer::~MessageBoxAnswer() { stopped_ = true; }

void MessageBoxAnswer::poll() {
  if (stopped_ || seen_) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box || !box->isVisible()) continue;
    seen_ = true;
    caption_ = box->windowTitle();
    text_ = box->text();
    if (QAbstractButton* d = box->defaultButton()) default_ = box->standardButton(d);
    if (QAbstractButton* b = box->button(button_)) b->click();
    else box->reject();
    return;
  }
  remainingMs_ -= 20;
  if (remainingMs_ > 0) QTimer::singleShot(20, [this] { poll(); });
}
