#include "shell/ui/splash_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QVBoxLayout>

#include "shell/ui/product_panel.h"

namespace t4e::ui {

SplashWindow::SplashWindow(QWidget* frame)
    : QWidget(frame, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("Splash");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* box = new QFrame;
  box->setFrameShape(QFrame::Box);
  box->setLineWidth(2);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(24, 24, 24, 24);
  inner->addWidget(new ProductPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  setAutoFillBackground(true);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void SplashWindow::showOver(QWidget* frame) {
  adjustSize();
  resize(qMax(width(), 540), height());
  const QRect area = frame->geometry();
  move(area.center() - rect().center());
  show();
  raise();
  timer_.start(kShowMs);
}

void SplashWindow::mousePressEvent(QMouseEvent*) { close(); }

void SplashWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  timer_.stop();
  if (!told_) {
    told_ = true;
    emit closed();
  }
}

}  // namespace t4e::ui
