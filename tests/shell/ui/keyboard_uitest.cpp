// The keyboard of the frame's windows, driven as a clerk types: lists take the
// keys at once, access keys of the window in front win over the menu bar, Enter
// presses the focused button, Escape closes every child alike, Ctrl+F4 and
// Ctrl+Tab work on the child windows.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <memory>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "maintenance/ui/browse_lookup.h"
#include "maintenance/ui/browse_operators.h"
#include "maintenance/ui/coded_entry.h"
#include "maintenance/ui/employee_browse.h"
#include "maintenance/ui/payer_browse.h"
#include "maintenance/ui/payer_form.h"
#include "maintenance/ui/preferences.h"
#include "maintenance/ui/update_transmitter.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/window_keys.h"
#include "shell/ui/child_commands.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

int openWindows(const MainFrame& f) {
  int n = 0;
  for (QMdiSubWindow* s : f.mdiArea()->subWindowList())
    if (!s->isHidden()) ++n;
  return n;
}

template <class W>
W* front(const MainFrame& f) {
  QMdiSubWindow* sub = f.mdiArea()->activeSubWindow();
  return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    scratch_ = std::make_unique<UiScratch>();
    seedPayers(12, 3);
    frame_ = std::make_unique<MainFrame>();
    QVERIFY(frame_->initialise());
    frame_->show();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  }
  void cleanup() {
    frame_.reset();
    closeHelp();
    applyLanguage(0);
    scratch_.reset();
  }

  void listsOpenWithTheKeyboardInTheirList();
  void lookupListIsUsedWithoutTheMouse();
  void accessKeysOfTheFrontWindowWinOverTheMenuBar();
  void menuItemsSharingAKeyCycleAsTheToolkitDoes();
  void enterPressesTheFocusedButton();
  void escapeClosesEveryChildWindowAlike_data();
  void escapeClosesEveryChildWindowAlike();
  void escapeCancelsAFormOfAList();
  void ctrlF4ClosesAndCtrlTabMovesBetweenChildren();

 private:
  std::unique_ptr<UiScratch> scratch_;
  std::unique_ptr<MainFrame> frame_;
};

void KeyboardTest::listsOpenWithTheKeyboardInTheirList() {
  MainFrame& f = *frame_;
  f.runCommand("browse.operators");
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(front<BrowseOperators>(f)->list()->view()));
  f.runCommand("browse.payers");
  auto* payers = front<BrowsePayers>(f);
  QVERIFY(payers);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(payers->list()->view()));
  // Typing runs the locator, arrows move, Enter changes the highlighted payer.
  const QString first = payers->highlighted()->SLIPNAME_01.str();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QVERIFY(payers->highlighted()->SLIPNAME_01.str() > first);
  QTest::keyClick(QApplication::focusWidget(), first.at(0).toLower().toLatin1());  // the name key ignores case
  QCOMPARE(payers->highlighted()->SLIPNAME_01.str().at(0), first.at(0));
  QString title;
  whenDialogOpens<UpdatePayer>([&](UpdatePayer* form) {
    title = form->windowTitle();
    form->reject();
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(title, QString("Changing Payer Data"));
}

void KeyboardTest::lookupListIsUsedWithoutTheMouse() {
  // The lookup list hides its Select button: its list takes the keys, Enter selects.
  MainFrame& f = *frame_;
  f.runCommand("file.preferences");
  auto* prefs = front<Preferences>(f);
  QVERIFY(prefs);
  bool focusInList = false;
  whenDialogOpens<LookupBrowse>([&](LookupBrowse* list) {
    focusInList = QApplication::focusWidget() == list->list()->view();
    if (!focusInList) return list->reject();
    QTest::keyClick(list->list()->view(), 'Y');
    QTest::keyClick(list->list()->view(), Qt::Key_Return);
  });
  QTest::mouseClick(prefs->findChild<CodedEntry*>()->button(), Qt::LeftButton);
  QVERIFY(focusInList);
  QCOMPARE(prefs->findChild<CodedEntry*>()->edit()->text(), QString("YT"));
}

void KeyboardTest::accessKeysOfTheFrontWindowWinOverTheMenuBar() {
  MainFrame& f = *frame_;
  // No child window: the menu bar has its keys.
  QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
  QTRY_VERIFY(f.menu("internet")->isVisible());
  QTest::keyClick(f.menu("internet"), Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
  QApplication::setActiveWindow(&f);

  // A list in front: Alt+I presses its Insert, the Internet menu stays shut.
  f.runCommand("browse.payers");
  QWidget* list = front<BrowsePayers>(f)->list()->view();
  QCOMPARE(QApplication::focusWidget(), list);
  QString title;
  whenDialogOpens<UpdatePayer>([&](UpdatePayer* form) {
    title = form->windowTitle();
    form->reject();
  });
  QTest::keyClick(list, Qt::Key_I, Qt::AltModifier);
  QCOMPARE(title, QString("Adding a Payer"));
  QVERIFY(!f.menu("internet")->isVisible());
  // A key the list does not have stays the menu bar's.
  QApplication::setActiveWindow(&f);
  QTRY_COMPARE(QApplication::focusWidget(), list);
  QTest::keyClick(list, Qt::Key_H, Qt::AltModifier);
  QTRY_VERIFY(f.menu("help")->isVisible());
  QTest::keyClick(f.menu("help"), Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
  QApplication::setActiveWindow(&f);

  // In the transmitter, Alt+F opens its "Filing data" tab, not the File menu.
  f.runCommand("internet.transmitter");
  auto* transmitter = front<UpdateTransmitter>(f);
  QVERIFY(transmitter);
  QCOMPARE(transmitter->tabs()->currentIndex(), 0);
  QWidget* entry = QApplication::focusWidget();
  QVERIFY(entry && transmitter->isAncestorOf(entry));
  QTest::keyClick(entry, Qt::Key_F, Qt::AltModifier);
  QCOMPARE(transmitter->tabs()->currentIndex(), 1);
  QVERIFY(!f.menu("file")->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
  QCOMPARE(transmitter->tabs()->currentIndex(), 0);
}

void KeyboardTest::menuItemsSharingAKeyCycleAsTheToolkitDoes() {
  // File has "&Preferences" and "&Print Setup ...": P moves between them and
  // starts neither, as the toolkit does for a key two items share.
  MainFrame& f = *frame_;
  QMenu* file = f.menu("file");
  f.menuBar()->setActiveAction(file->menuAction());
  QTRY_VERIFY(file->isVisible());
  QTest::keyClick(file, Qt::Key_P);
  QCOMPARE(file->activeAction(), f.action("file.preferences"));
  QTest::keyClick(file, Qt::Key_P);
  QCOMPARE(file->activeAction(), f.action("file.printSetup"));
  QTest::keyClick(file, Qt::Key_P);
  QCOMPARE(file->activeAction(), f.action("file.preferences"));
  QVERIFY(file->isVisible());
  QCOMPARE(openWindows(f), 0);
  file->close();
}

void KeyboardTest::enterPressesTheFocusedButton() {
  MainFrame& f = *frame_;
  f.runCommand("browse.payers");
  auto* payers = front<BrowsePayers>(f);
  QVERIFY(payers);
  payers->closeButton()->setFocus();
  QTest::keyClick(payers->closeButton(), Qt::Key_Return);
  QTRY_COMPARE(openWindows(f), 0);
}

void KeyboardTest::escapeClosesEveryChildWindowAlike_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("language");
  for (int language : {0, 1})
    for (const char* id : kChildWindowCommands)
      QTest::newRow(qPrintable(QString("%1 %2").arg(id).arg(language ? "fr" : "en"))) << QString(id) << language;
}

void KeyboardTest::escapeClosesEveryChildWindowAlike() {
  QFETCH(QString, command);
  QFETCH(int, language);
  MainFrame& f = *frame_;
  if (language) f.action("file.language")->trigger();
  globals().update([](GlobalValues& g) { g.currentPayer = 1; });
  f.runCommand(command);
  QCOMPARE(openWindows(f), 1);
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus);
  QTest::keyClick(focus, Qt::Key_Escape);
  QTRY_COMPARE(openWindows(f), 0);
}

void KeyboardTest::escapeCancelsAFormOfAList() {
  MainFrame& f = *frame_;
  f.runCommand("browse.payers");
  auto* payers = front<BrowsePayers>(f);
  auto storedPayers = [] {
    Session s;
    File<Payer> file(s, payerFileName);
    file.open();
    return file.count();
  };
  const int64_t before = storedPayers();
  bool closed = false;
  whenDialogOpens<UpdatePayer>([&](UpdatePayer* form) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
    closed = !form->isVisible();
  });
  QTest::mouseClick(payers->insertButton(), Qt::LeftButton);
  QVERIFY(closed);
  QCOMPARE(storedPayers(), before);
  QCOMPARE(openWindows(f), 1);  // the list stays
}

void KeyboardTest::ctrlF4ClosesAndCtrlTabMovesBetweenChildren() {
  MainFrame& f = *frame_;
  f.runCommand("browse.payers");
  f.runCommand("browse.operators");
  QVERIFY(front<BrowseOperators>(f));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QVERIFY(front<BrowsePayers>(f));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(front<BrowseOperators>(f));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  QTRY_COMPARE(openWindows(f), 1);
  QVERIFY(front<BrowsePayers>(f));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
  QTRY_COMPARE(openWindows(f), 0);
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_uitest.moc"
