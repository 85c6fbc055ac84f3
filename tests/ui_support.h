#pragma once
// Helpers for window tests: answering the message boxes a window shows.
#include <QMessageBox>
#include <QString>
#include <functional>

// Arms a watcher that answers the next message box to appear (within timeoutMs)
// with `button`, and records its caption and text ("|" breaks are "\n" there).
class MessageBoxAnswer {
 public:
  explicit MessageBoxAnswer(QMessageBox::StandardButton button, int timeoutMs = 5000);
  ~MessageBoxAnswer();
  bool seen() const { return seen_; }
  QString caption() const { return caption_; }
  QString text() const { return text_; }
  QMessageBox::StandardButton defaultButton() const { return default_; }

 private:
  void poll();
  QMessageBox::StandardButton button_;
  int remainingMs_;
  bool seen_ = false;
  bool stopped_ = false;
  QString caption_, text_;
  QMessageBox::StandardButton default_ = QMessageBox::NoButton;
};
