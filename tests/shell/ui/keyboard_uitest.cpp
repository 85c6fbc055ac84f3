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
#include "maintenance/transmitter_rules.h"
#include "selection/job_codes.h"
#include "selection/ui/tag_payers.h"
#include "selection/ui/tag_recipients.h"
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
  void tabLeavesEveryListAndCommandsActOnTheHighlightedRow_data();
  void tabLeavesEveryListAndCommandsActOnTheHighlightedRow();
  void enterSavesTheTransmitter();
  void accessKeysOfEveryChildWindowAreTheirOwn_data();
  void accessKeysOfEveryChildWindowAreTheirOwn();
  void altLetterWithoutAccessKeyTypesNothing_data();
  void altLetterWithoutAccessKeyTypesNothing();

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

void KeyboardTest::tabLeavesEveryListAndCommandsActOnTheHighlightedRow_data() {
  QTest::addColumn<QString>("list");
  for (const char* list : {"payers", "recipients", "operators", "tag payers", "tag recipients"})
    QTest::newRow(list) << QString(list);
}

void KeyboardTest::tabLeavesEveryListAndCommandsActOnTheHighlightedRow() {
  QFETCH(QString, list);
  MainFrame& f = *frame_;
  {
    Session s;
    File<User> users(s, kUsersFile);
    QVERIFY(users.open().ok());
    for (const char* name : {"Adams, Ruth", "Baker, Omar", "Chen, Lily", "Dubois, Marc"}) {
      users.prime();
      users->USERNAME = name;
      QVERIFY(users.insert().ok());
    }
  }
  globals().update([](GlobalValues& g) {
    g.currentPayer = 1;
    g.user = 1;
  });
  ProcedureWindow* window = nullptr;
  BrowseList* rows = nullptr;
  if (list == "payers") f.runCommand("browse.payers");
  if (list == "recipients") f.runCommand("browse.employees");
  if (list == "operators") f.runCommand("browse.operators");
  if (list == "tag payers") f.open(new TagPayersWindow(job::AuditReport, false));
  if (list == "tag recipients") f.open(new TagRecipientsWindow(job::Slips));
  window = front<ProcedureWindow>(f);
  QVERIFY(window);
  rows = window->findChild<BrowseList*>();
  QVERIFY(rows);
  QTRY_VERIFY(rows->rowsShown() >= 3);
  QTableView* view = rows->view();
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));

  // The row the mouse picks, then the row the view itself moves to: each is the
  // highlighted record, the one the window shows and acts on.
  // (Not column 0 of the tagging lists: a click there flips the tag.)
  const int column = view->model()->columnCount() - 1;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, column)).center());
  QCOMPARE(rows->currentIndex(), 2);
  view->setCurrentIndex(view->model()->index(1, 0));
  QCOMPARE(rows->currentIndex(), 1);
  // Tab and Shift+Tab leave the list and come back; the highlight stays where it was.
  QTest::keyClick(view, Qt::Key_Tab);
  QWidget* after = QApplication::focusWidget();
  QVERIFY(after && after != view && window->isAncestorOf(after));
  QTest::keyClick(after, Qt::Key_Backtab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view));
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(rows->currentIndex(), 1);
  QCOMPARE(view->selectionModel()->currentIndex().row(), 1);
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus && focus != view);
  const void* highlighted = rows->rowAt(1);

  // The command of the window, pressed by its access key away from the list.
  if (list == "payers") {
    QTest::keyClick(focus, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(G().currentPayer, static_cast<const Payer*>(highlighted)->AUTOINC);
  } else if (list == "operators") {
    QTest::keyClick(focus, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(G().user, static_cast<const User*>(highlighted)->AUTOINC);
  } else if (list == "recipients") {
    MessageBoxAnswers answers({QMessageBox::No});
    QTest::keyClick(focus, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(answers.count(), 1);
    QVERIFY2(answers.last().text.contains(static_cast<const Employee*>(highlighted)->NAME_01.str().trimmed()),
             qPrintable(answers.last().text));
  } else {
    auto* tags = qobject_cast<SelectionWindow*>(window);
    QVERIFY(tags);
    const int32_t number = tags->numberAt(1);
    QVERIFY(!tags->isTagged(number));
    QTest::keyClick(focus, Qt::Key_T, Qt::AltModifier);
    QVERIFY(tags->isTagged(number));
    QVERIFY(!tags->isTagged(tags->numberAt(2)));
  }
}

void KeyboardTest::enterSavesTheTransmitter() {
  // The transmitter opens inside the frame: Enter in a field presses its OK, as a
  // dialog's default button, and the window saves and closes.
  MainFrame& f = *frame_;
  f.runCommand("internet.transmitter");
  auto* transmitter = front<UpdateTransmitter>(f);
  QVERIFY(transmitter);
  QWidget* entry = QApplication::focusWidget();
  auto* name = qobject_cast<QLineEdit*>(entry);
  QVERIFY(name && transmitter->isAncestorOf(name));
  name->selectAll();
  QTest::keyClicks(name, "Northern Payroll Services");
  QTest::keyClick(name, Qt::Key_Return);
  QTRY_COMPARE(openWindows(f), 0);
  Session s;
  File<Transmitter> file(s, kTransmitterFile);
  QVERIFY(file.open().ok());
  QVERIFY(file.fetchByAutoNumber(1).ok());
  QCOMPARE(file->NAME01.str().trimmed(), QString("Northern Payroll Services"));
}

void KeyboardTest::accessKeysOfEveryChildWindowAreTheirOwn_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<int>("language");
  for (int language : {0, 1}) {
    for (const char* id : kChildWindowCommands)
      QTest::newRow(qPrintable(QString("%1 %2").arg(id).arg(language ? "fr" : "en"))) << QString(id) << language;
    QTest::newRow(qPrintable(QString("tag payers %1").arg(language ? "fr" : "en"))) << QString("tag payers") << language;
  }
}

void KeyboardTest::accessKeysOfEveryChildWindowAreTheirOwn() {
  QFETCH(QString, command);
  QFETCH(int, language);
  MainFrame& f = *frame_;
  if (language) f.action("file.language")->trigger();
  globals().update([](GlobalValues& g) {
    g.currentPayer = 1;
    g.user = 1;
  });
  if (command == "tag payers") f.open(new TagPayersWindow(job::AuditReport, false));
  else f.runCommand(command);
  QWidget* window = front<QWidget>(f);
  QVERIFY(window);
  QStringList shared;
  for (char key = 'A'; key <= 'Z'; ++key) {
    const AccessKeyHit hit = accessKeyTarget(window, QChar(key));
    if (hit.ambiguous) shared << QString("Alt+%1").arg(key);
  }
  // Two items of one letter only where the tagging window's stated texts give them
  // it: "&Name" and "&Next Tag"; "&Nom" and "Tout E&nlever", "Choisi&r" and "Code de t&ri".
  const QMap<QString, QStringList> given{{"tag payers en", {"Alt+N"}}, {"tag payers fr", {"Alt+N", "Alt+R"}}};
  QCOMPARE(shared.join(" "), given.value(QString("%1 %2").arg(command).arg(language ? "fr" : "en")).join(" "));
}

void KeyboardTest::altLetterWithoutAccessKeyTypesNothing_data() {
  QTest::addColumn<int>("language");
  QTest::newRow("en") << 0;
  QTest::newRow("fr") << 1;
}

void KeyboardTest::altLetterWithoutAccessKeyTypesNothing() {
  // Every Alt+letter or digit that reaches no control of the window, in a form
  // waited for as a dialog and in a window of the frame alike.
  QFETCH(int, language);
  MainFrame& f = *frame_;
  if (language) f.action("file.language")->trigger();
  // The keys of the frame's menu bar stay its own in the frame's windows.
  QString menuKeys;
  for (QAction* a : f.menuBar()->actions())
    if (const int at = a->text().indexOf('&'); at >= 0 && at + 1 < a->text().size()) menuKeys += a->text().at(at + 1).toUpper();
  auto typedBy = [&](QWidget* window, QLineEdit* edit) {
    QStringList typed;
    for (char key : QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
      if (accessKeyTarget(window, QChar(key))) continue;
      if (window->window() == &f && menuKeys.contains(QChar(key))) continue;
      edit->setFocus();
      edit->selectAll();
      const QString before = edit->text();
      QTest::keyClick(edit, key, Qt::AltModifier);
      if (edit->text() != before) typed << QString("Alt+%1").arg(key);
      edit->setText(before);  // a form left unchanged closes without asking
    }
    return typed;
  };
  f.runCommand("browse.payers");
  auto* payers = front<BrowsePayers>(f);
  QVERIFY(payers);
  QStringList typed{"form never opened"};
  whenDialogOpens<UpdatePayer>([&](UpdatePayer* form) {
    (void)QTest::qWaitFor([&] { return form->isAncestorOf(QApplication::focusWidget()); }, 3000);
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) typed = typedBy(form, edit);
    form->reject();
  });
  QTest::mouseClick(payers->changeButton(), Qt::LeftButton);
  QVERIFY2(typed.isEmpty(), qPrintable(typed.join(", ")));
  QApplication::setActiveWindow(&f);
  f.runCommand("internet.transmitter");
  auto* transmitter = front<UpdateTransmitter>(f);
  QVERIFY(transmitter);
  QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  name->setText("Northern");
  typed = typedBy(transmitter, name);
  QVERIFY2(typed.isEmpty(), qPrintable(typed.join(", ")));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_uitest.moc"
