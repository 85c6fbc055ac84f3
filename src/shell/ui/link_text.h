#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QUrl>
#include <functional>

// A text that behaves as a web link: underlined, a hand cursor over it, blue at
// rest, black while the mouse is on it and while it is pressed; a click opens the
// address in the system's default web browser. With no browser to start, the
// operator is told and shown the address, selectable, to copy.
namespace t4e::ui {

class LinkText : public QLabel {
  Q_OBJECT
 public:
  LinkText(const QString& text, QWidget* parent = nullptr);

  // The address is asked for at the click, so it follows the language in force.
  void setAddress(std::function<QUrl()> address) { address_ = std::move(address); }
  bool hovered() const { return hovered_; }

 signals:
  void opened(const QUrl& url);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void paintAs(bool black);
  void open();
  std::function<QUrl()> address_;
  bool hovered_ = false;
};

// The layout of the two small link windows: an optional line of text, the link
// and a Close button below it, all centred.
void layOutLinkWindow(QWidget* window, QLabel* line, LinkText* link, QAbstractButton* close);

}  // namespace t4e::ui
