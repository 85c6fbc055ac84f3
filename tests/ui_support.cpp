/*
 * Gives the UI tests their setup and input helpers: answering message boxes, redirecting settings
 * to a scratch directory, opening windows and storing data. Both box answerers poll the top-level
 * widgets from timers, which also fire inside the nested loop of a modal box, so they must be
 * created before the action that opens one. A failed QVERIFY in a helper returns from that helper
 * only, and the calling test goes on.
 */
#include "ui_support.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QTest>

#include "app/app_setup.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "shell/ui/main_frame.h"

// The windows and runs of every menu command and the start-up work, set up as the
// program's main does before any test opens a frame or a window.
namespace {
// The comma expression runs setUp during static initialisation, before main creates the
// application object, so setUp cannot use one.
const bool programSetUp = (t4e::app::setUp(), true);
}

MessageBoxAnswer::MessageBoxAnswer(QMessageBox::StandardButton button, int timeoutMs)
    : button_(button), remainingMs_(timeoutMs) {
  QTimer::singleShot(0, &guard_, [this] { poll(); });
}

MessageBoxAnswer::~MessageBoxAnswer() { stopped_ = true; }

// Looks every 20 ms and gives up when the budget is spent: 100 ms allows five looks. Once a box
// has been seen no timer is set again.
void MessageBoxAnswer::poll() {
  if (stopped_ || seen_) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box || !box->isVisible()) continue;
    seen_ = true;
    caption_ = box->windowTitle();
    text_ = box->text();
    if (QAbstractButton* d = box->defaultButton()) default_ = box->standardButton(d);
    // The texts are copied before this point, as the click can close and destroy the box. A box
    // without the wanted button is rejected rather than left open.
    if (QAbstractButton* b = box->button(button_)) b->click();
    else box->reject();
    return;
  }
  remainingMs_ -= 20;
  if (remainingMs_ > 0) QTimer::singleShot(20, &guard_, [this] { poll(); });
}

UiScratch::UiScratch() : previousConfigHome_(qgetenv("XDG_CONFIG_HOME")) {
  QDir().mkpath(path() + "config");
  qputenv("XDG_CONFIG_HOME", (path() + "config").toUtf8());
}

// The variable belongs to the whole process, so nested scratch objects have to go in reverse order
// of creation.
UiScratch::~UiScratch() { qputenv("XDG_CONFIG_HOME", previousConfigHome_); }

QString UiScratch::sharedSettingsFile() const { return path() + "config/Vemba.ini"; }

MessageBoxAnswers::MessageBoxAnswers(QList<QMessageBox::StandardButton> answers)
    : answers_(std::move(answers)) {
  connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswers::poll);
  timer_.start(20);
}

void MessageBoxAnswers::poll() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box || !box->isVisible() || box->property("t4eAnswered").toBool()) continue;
    // Marked before the click, since a box can stay visible while the click is handled and a later
    // tick would answer it again. Once the list is used up, each further box gets OK.
    box->setProperty("t4eAnswered", true);
    QAbstractButton* def = box->defaultButton();
    seen_.append({box->windowTitle(), box->text(), box->icon(),
                  def ? box->standardButton(def) : QMessageBox::NoButton, box->standardButtons()});
    const QMessageBox::StandardButton answer = answers_.isEmpty() ? QMessageBox::Ok : answers_.takeFirst();
    if (QAbstractButton* b = box->button(answer)) b->click();
    else box->reject();
    return;
  }
}

void showActive(QWidget& w) {
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

void activate(QWidget* w) {
  QApplication::setActiveWindow(w);
  QVERIFY(QTest::qWaitForWindowActive(w));
}

// Sends key events rather than setting the text, so the field reacts as to typing. An empty text
// leaves the field cleared.
void retype(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

bool startFrame(std::unique_ptr<t4e::ui::MainFrame>& frame) {
  frame = std::make_unique<t4e::ui::MainFrame>();
  if (!frame->initialise()) return false;
  frame->show();
  return QTest::qWaitForWindowExposed(frame.get());
}

void storeTransmitter(const QString& dataType) {
  using namespace t4e;
  Session s;
  File<Transmitter> f(s, kTransmitterFile);
  QVERIFY(f.open().ok());
  f.prime();
  f->NAME01 = "Northern Payroll Services";
  f->TECHSEX = "M";
  f->FEDDATATYPE = dataType;
  QVERIFY(f.insert().ok());
}

void seedPayers(int payers, int recipientsPerPayer) {
  t4e::SeedOptions o;
  o.payers = payers;
  o.recipientsPerPayer = recipientsPerPayer;
  QVERIFY(t4e::seedData(o, nullptr).ok());
}

t4e::Payer storeNewPayer(const QString& name) {
  using namespace t4e;
  Session s;
  PayerStore store(s);
  store.open();
  Payer p = newPayer(G());
  p.SLIPNAME_01 = name;
  store.insert(p);
  return p;
}

void seedDemonstration(int payers, int recipientsPerPayer) {
  using namespace t4e;
  QVERIFY(ensureCodeTables().ok());
  seedPayers(payers, recipientsPerPayer);
  Session s;
  File<User> users(s, kUsersFile);
  QVERIFY(users.open().ok());
  QVERIFY(chooseSoleOperator(users) != 0);
  // Payers are numbered from 1, so callers have to ask for at least one.
  globals().update([](GlobalValues& g) { g.currentPayer = 1; });
}
