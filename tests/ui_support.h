#pragma once
// Helpers for window tests: answering the message boxes a window shows.
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QApplication>
#include <QList>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "records/records.h"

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

// Shows a window and makes it the active one (entries are taken when they lose
// the focus, which needs an active window).
void showActive(QWidget& w);

// Makes a shown window the active one.
void activate(QWidget* w);

// Types `text` over what an entry shows, selected first, as a user would.
template <class Entry>
void typeOver(Entry* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

// Empties a line entry with the Delete key, then types `text` into it.
void retype(QLineEdit* e, const QString& text);

namespace t4e::ui {
class MainFrame;
}

// Makes a new frame in `frame`, starts it and shows it: false when it does not
// start or never shows on the screen.
[[nodiscard]] bool startFrame(std::unique_ptr<t4e::ui::MainFrame>& frame);

// A transmitter of the given data type ("1" to "4"), stored.
void storeTransmitter(const QString& dataType);

// The seed command's payers and recipients in the scratch directory, nothing else.
void seedPayers(int payers, int recipientsPerPayer);

// A new payer of the given name, with the defaults of the settings in force, stored.
t4e::Payer storeNewPayer(const QString& name);

// The visible window of class T, on its own or inside the frame, or nullptr.
template <class T>
T* visible() {
  for (QWidget* w : QApplication::allWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

// The window of class T once it is visible (the test fails after timeoutMs), and
// with `exposed` once it is shown on the screen too; nullptr when it never shows.
template <class T>
T* waitFor(int timeoutMs = 5000, bool exposed = false) {
  T* w = nullptr;
  [&] { QTRY_VERIFY_WITH_TIMEOUT((w = visible<T>()), timeoutMs); }();
  if (w && exposed) (void)QTest::qWaitForWindowExposed(w);
  return w;
}
