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
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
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
#include "shell/ui/run_dialogs.h"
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
  void escapeCancelsEveryRunDialog_data() { addRunDialogRows(); }
  void escapeCancelsEveryRunDialog();
  void enterAndAccessKeysOfEveryRunDialog_data() { addRunDialogRows(); }
  void enterAndAccessKeysOfEveryRunDialog();
  void previewGoesPageByPage();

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
    // The list takes the focus once its window is active, which may come a moment later.
    focusInList = QTest::qWaitFor([&] { return QApplication::focusWidget() == list->list()->view(); }, 3000);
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
    // The keyboard is in the form once it is active, which may come a moment later.
    (void)QTest::qWaitFor([&] { return form->isAncestorOf(QApplication::focusWidget()); }, 3000);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Escape);
    closed = !form->isVisible();
    if (!closed) form->reject();  // fail, never hang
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

namespace {
std::unique_ptr<QDialog> openRunDialog(const QString& name, int language) {
  applyLanguage(uint8_t(language));
  std::unique_ptr<QDialog> d = makeRunDialog(name);
  if (!d) return d;
  d->show();
  QApplication::setActiveWindow(d.get());
  if (!QTest::qWaitForWindowActive(d.get())) d.reset();
  return d;
}
}  // namespace

void KeyboardTest::escapeCancelsEveryRunDialog() {
  // A run's dialog opens with the keyboard in it; Escape leaves it as Cancel does.
  QFETCH(QString, dialog);
  QFETCH(int, language);
  std::unique_ptr<QDialog> d = openRunDialog(dialog, language);
  QVERIFY(d);
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus && d->isAncestorOf(focus));
  QTest::keyClick(focus, Qt::Key_Escape);
  QVERIFY(!d->isVisible());
  QCOMPARE(d->result(), int(QDialog::Rejected));
  if (auto* alignment = qobject_cast<AlignmentWindow*>(d.get())) QCOMPARE(alignment->result9(), QString("Cancel"));
}

void KeyboardTest::enterAndAccessKeysOfEveryRunDialog() {
  QFETCH(QString, dialog);
  QFETCH(int, language);
  std::unique_ptr<QDialog> d = openRunDialog(dialog, language);
  QVERIFY(d);
  // The buttons only tell they were pressed.
  QList<QPushButton*> buttons;
  for (QPushButton* b : d->findChildren<QPushButton*>())
    if (b->isVisible() && b->isEnabled()) {
      QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
      buttons << b;
    }
  auto pressed = [&](const std::function<void()>& keys) {
    QList<QPushButton*> hit;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton* b : buttons) spies.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    keys();
    for (int i = 0; i < buttons.size(); ++i)
      if (!spies[size_t(i)]->isEmpty()) hit << buttons[i];
    return hit;
  };
  // Enter where the dialog opens presses its default button, the one that goes on.
  QWidget* first = QApplication::focusWidget();
  QVERIFY(first && d->isAncestorOf(first));
  const QList<QPushButton*> byDefault = pressed([&] { QTest::keyClick(first, Qt::Key_Return); });
  QCOMPARE(byDefault.size(), 1);
  QPushButton* pressedFirst = byDefault.front();
  QVERIFY2(pressedFirst == first || (pressedFirst->isDefault() &&
                                     !QStringList{"Cancel", "Annuler"}.contains(pressedFirst->text().remove('&'))),
           qPrintable(pressedFirst->text()));
  // Enter on a button presses that button.
  for (QPushButton* b : buttons) {
    if (b->focusPolicy() == Qt::NoFocus) continue;
    b->setFocus();
    QCOMPARE(pressed([&] { QTest::keyClick(b, Qt::Key_Return); }), QList<QPushButton*>{b});
  }
  // No two controls share an access key.
  for (char key = 'A'; key <= 'Z'; ++key)
    QVERIFY2(!accessKeyTarget(d.get(), QChar(key)).ambiguous, qPrintable(QString("Alt+%1").arg(key)));
  d->reject();
}

void KeyboardTest::previewGoesPageByPage() {
  std::unique_ptr<QDialog> d = openRunDialog("ReportPreview", 0);
  QVERIFY(d);
  auto* preview = qobject_cast<ReportPreview*>(d.get());
  QCOMPARE(preview->view()->currentPage(), 1);
  QVERIFY(!preview->previousPageButton()->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
  QTRY_COMPARE(preview->view()->currentPage(), 2);
  QVERIFY(!preview->nextPageButton()->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
  QTRY_COMPARE(preview->view()->currentPage(), 1);
  QVERIFY(preview->nextPageButton()->isEnabled());
  // Page Down and Page Up, wherever the keyboard is.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  QTRY_COMPARE(preview->view()->currentPage(), 2);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  QTRY_COMPARE(preview->view()->currentPage(), 1);
  d->reject();
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_uitest.moc"
