/*
 * Shows the product panel in a frameless window centred over the frame, for a limited time.
 * showOver() sizes and places it, then starts the timer; from there an event filter on the frame
 * keeps it centred. A click and the timer both lead through close() to closeEvent(), which emits
 * closed() once. Closing deletes the window, so it must be created with new.
 */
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
  // Sized before it is centred, because centreOn() works from the current width and height.
  resize(qMax(width(), 540), height());
  centreOn(frame);
  frame->installEventFilter(this);
  show();
  raise();
  timer_.start(kShowMs);
}

void SplashWindow::centreOn(const QWidget* frame) {
  // The frame's inside, in the screen's coordinates (the splash is a window of its own).
  const QRect inside(frame->mapToGlobal(QPoint(0, 0)), frame->size());
  // A 1000 x 800 frame at (100, 50) has its centre at (599, 449); a 540 x 300 splash goes to (329,
  // 299).
  move(inside.center() - QPoint(width() / 2, height() / 2));
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (watched->isWidgetType() && (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show))
    centreOn(static_cast<QWidget*>(watched));
  return QWidget::eventFilter(watched, event);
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
