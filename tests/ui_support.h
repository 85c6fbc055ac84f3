#pragma once
// Helpers for window tests: answering the message boxes a window shows.
#include <QMessageBox>
#include <QString>
#include <QApplication>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

#include "test_support.h"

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
  QObject guard_;  // the pending poll goes with the answerer
};

// A scratch working directory whose settings home ($XDG_CONFIG_HOME, where
// "Vemba.ini" lives) is inside it too, so every test starts without settings.
class UiScratch : public ScratchDir {
 public:
  UiScratch();
  ~UiScratch();
  QString sharedSettingsFile() const;  // the "Vemba.ini" in use

 private:
  QByteArray previousConfigHome_;
};

// Answers the message boxes that open from now on, in order, by clicking the given
// buttons (OK once the list is used up), and records what each one showed.
class MessageBoxAnswers : public QObject {
  Q_OBJECT
 public:
  struct Seen {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButtons buttons;
  };
  explicit MessageBoxAnswers(QList<QMessageBox::StandardButton> answers);

  const QList<Seen>& seen() const { return seen_; }
  int count() const { return seen_.size(); }
  const Seen& last() const { return seen_.back(); }

 private:
  void poll();
  QList<QMessageBox::StandardButton> answers_;
  QList<Seen> seen_;
  QTimer timer_;
};

// Acts on the next visible top-level dialog of class T (a file picker, a form).
template <class T, class F>
void whenDialogOpens(F act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
        timer->stop();
        timer->deleteLater();
        act(d);
        return;
      }
    }
  });
  timer->start(20);
}

// Demonstration payers and recipients in the scratch directory (the seed command's
// data), the seeded operator current and the first payer the current payer.
void seedDemonstration(int payers, int recipientsPerPayer);

// The visible window of class T, on its own or inside the frame, or nullptr.
template <class T>
T* visible() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}
