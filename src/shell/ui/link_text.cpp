/*
 * Makes a label act as a link by handling hover, mouse and keyboard events and recolouring its
 * palette. A left release inside the label, or Return, Enter or Space, leads to open(), which asks
 * the stored function for the address, emits opened and passes the address to the desktop. If that
 * fails, a message box shows the address.
 */
#include "shell/ui/link_text.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>

namespace t4e::ui {

LinkText::LinkText(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  // A QLabel takes no focus by default, and without focus keyPressEvent() would not be reached.
  setFocusPolicy(Qt::StrongFocus);
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  paintAs(false);
}

void LinkText::paintAs(bool black) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, black ? Qt::black : QColor(0, 0, 255));
  setPalette(p);
}

void LinkText::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  paintAs(true);
  QLabel::enterEvent(event);
}

void LinkText::leaveEvent(QEvent* event) {
  hovered_ = false;
  paintAs(false);
  QLabel::leaveEvent(event);
}

void LinkText::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) paintAs(true);
  QLabel::mousePressEvent(event);
}

void LinkText::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    paintAs(hovered_);
    // Qt sends the release to the widget that was pressed, so letting go outside the label arrives
    // here too and cancels the click.
    if (rect().contains(event->position().toPoint())) open();
  }
  QLabel::mouseReleaseEvent(event);
}

void LinkText::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
    open();
  else
    QLabel::keyPressEvent(event);
}

void LinkText::open() {
  if (!address_) return;
  const QUrl url = address_();
  // Emitted before the browser is tried, so a listener gets the address even when none starts.
  emit opened(url);
  if (QDesktopServices::openUrl(url)) return;
  // No browser could take it: say so, and show the address so it can be copied.
  QMessageBox box(QMessageBox::Information, tr("No Web Browser"),
                  tr("No web browser could be started for this page.\nCopy its address into a browser:"),
                  QMessageBox::Ok, window());
  box.setObjectName("NoWebBrowser");
  box.setInformativeText(url.toString());
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.setWindowModality(Qt::WindowModal);
  box.exec();
}

void layOutLinkWindow(QWidget* window, QLabel* line, LinkText* link, QAbstractButton* close) {
  auto* layout = new QVBoxLayout(window);
  if (line) layout->addWidget(line, 0, Qt::AlignHCenter);
  layout->addSpacing(6);
  layout->addWidget(link, 0, Qt::AlignHCenter);
  layout->addSpacing(12);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
}

}  // namespace t4e::ui
