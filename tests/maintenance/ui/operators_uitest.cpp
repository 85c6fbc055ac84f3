/*
 * Drives the operator list and its form with simulated keys and clicks, and checks both what the
 * windows show and what was stored. The handler for the form is set up with whenDialogOpens before
 * the click that opens it, because that click comes back only after the form has closed again; the
 * outcome is then read from the list. Language and entry history are held outside the windows, so
 * init() empties the history and the French test sets the language back.
 */
#include <QTableView>
#include <QTest>

#include "maintenance/ui/browse_operators.h"
#include "maintenance/ui/form_fields.h"
#include "maintenance/ui/update_operator.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Fills the operator form as an operator types, then presses OK.
void typeOperator(UpdateOperator* f, const QString& name, const QString& given, const QString& surname,
                  const QString& phone) {
  // keyClicks adds to what an entry already holds, so the caller must clear a filled entry first,
  // as the duplicate test does with the name. An empty string leaves its entry as it was.
  QTest::keyClicks(f->nameEdit(), name);
  QTest::keyClicks(f->givenEdit(), given);
  QTest::keyClicks(f->surnameEdit(), surname);
  f->phoneEdit()->setFocus();
  QTest::keyClicks(f->phoneEdit(), phone);
  QTest::mouseClick(f->okButton(), Qt::LeftButton);
}

// Rows come from the list as untyped pointers, null when none is highlighted, so an empty result
// can mean an empty list as well as a blank name.
QString shownName(BrowseOperators& w) {
  const void* r = w.list()->current();
  return r ? static_cast<const User*>(r)->USERNAME.str() : QString();
}

}  // namespace

class OperatorsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init() before each test function; without it an operator saved in one test could
  // be recalled in the next.
  void init() { FormFields::forgetHistory(); }

  void addSelectAndCloseRules() {
    UiScratch dir;
    auto* w = new BrowseOperators;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QString("Browse the Operators"));
    QVERIFY(!w->changeButton()->isEnabled());

    // The name entry takes 22 of the field's 35 characters.
    whenDialogOpens<UpdateOperator>([](UpdateOperator* f) {
      QCOMPARE(f->windowTitle(), QString("Adding An Operator"));
      typeOperator(f, "Annabelle Abernathy-Lee Junior", "Ann", "Lee", "6045550199");
    });
    QTest::mouseClick(w->insertButton(), Qt::LeftButton);
    // 30 characters are typed and the entry drops the last eight, so the name ends in
    // "Abernathy-Le".
    QCOMPARE(shownName(*w), QString("Annabelle Abernathy-Le"));
    QCOMPARE(w->contactName()->text(), QString("Ann Lee"));
    QCOMPARE(w->contactPhone()->text(), QString("(604) 555-0199"));

    whenDialogOpens<UpdateOperator>([](UpdateOperator* f) { typeOperator(f, "Bob", "", "Brown", ""); });
    QTest::mouseClick(w->insertButton(), Qt::LeftButton);
    QCOMPARE(shownName(*w), QString("Bob"));
    // Given name and surname are joined with a blank even when the given name is empty, hence the
    // leading one. An empty phone shows as nothing, not as empty brackets.
    QCOMPARE(w->contactName()->text(), QString(" Brown"));
    QCOMPARE(w->contactPhone()->text(), QString());

    // Select makes the highlighted operator current; the list stays open.
    QTest::mouseClick(w->selectButton(), Qt::LeftButton);
    // The number is kept because Bob's row is gone by the time the last check needs it.
    const int32_t bob = static_cast<const User*>(w->list()->current())->AUTOINC;
    QCOMPARE(G().user, bob);
    QVERIFY(w->isVisible());

    // Deleting the current operator: one is left, and closing makes it current.
    MessageBoxAnswers yes({QMessageBox::Yes});
    QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
    QCOMPARE(yes.count(), 1);
    QCOMPARE(yes.last().caption, QString("Confirm Delete"));
    QCOMPARE(shownName(*w), QString("Annabelle Abernathy-Le"));
    w->closeWindow();
    QVERIFY(G().user != bob && G().user != 0);
    delete w;
  }

  void duplicateNameIsRefusedAndTheFormStaysOpen() {
    UiScratch dir;
    BrowseOperators w;
    w.show();
    whenDialogOpens<UpdateOperator>([](UpdateOperator* f) { typeOperator(f, "Ann", "", "", ""); });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    // What the form shows is carried out in locals and compared after it has closed: a failing
    // QCOMPARE returns from the function it stands in, which inside the handler would leave the
    // form open.
    bool stayedOpen = false;
    QString caption;
    whenDialogOpens<UpdateOperator>([&](UpdateOperator* f) {
      MessageBoxAnswers ok({QMessageBox::Ok});
      typeOperator(f, "Ann", "", "", "");
      caption = ok.count() ? ok.last().caption : QString();
      stayedOpen = f->isVisible();
      f->nameEdit()->clear();
      QTest::keyClicks(f->nameEdit(), "Carl");
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QCOMPARE(caption, QString("Duplicate Key Error"));
    QVERIFY(stayedOpen);
    QCOMPARE(shownName(w), QString("Carl"));
  }

  void historyKeyRecallsTheLastSavedOperator() {
    UiScratch dir;
    BrowseOperators w;
    w.show();
    whenDialogOpens<UpdateOperator>([](UpdateOperator* f) {
      QTest::keyClicks(f->titleEdit(), "Controller");
      typeOperator(f, "Ann", "Ann", "Lee", "6045550199");
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QString title, surname, phone, name;
    whenDialogOpens<UpdateOperator>([&](UpdateOperator* f) {
      f->titleEdit()->setFocus();
      // Three key combinations do the same recall, and each is tried on a different entry: Ctrl+',
      // Ctrl+H and Ctrl+Shift+".
      QTest::keyClick(f->titleEdit(), Qt::Key_Apostrophe, Qt::ControlModifier);
      f->surnameEdit()->setFocus();
      QTest::keyClick(f->surnameEdit(), Qt::Key_H, Qt::ControlModifier);
      f->phoneEdit()->setFocus();
      QTest::keyClick(f->phoneEdit(), Qt::Key_QuoteDbl, Qt::ControlModifier | Qt::ShiftModifier);
      title = f->titleEdit()->text();
      surname = f->surnameEdit()->text();
      phone = f->phoneEdit()->text();
      name = f->nameEdit()->text();  // not recalled: the key works on the focused entry
      f->nameEdit()->setFocus();
      QTest::keyClicks(f->nameEdit(), "Dee");
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QCOMPARE(title, QString("Controller"));
    QCOMPARE(surname, QString("Lee"));
    QCOMPARE(phone, QString("(604) 555-0199"));
    QCOMPARE(name, QString());
    // The recalled values were taken into the record like typing.
    QCOMPARE(shownName(w), QString("Dee"));
    QCOMPARE(w.contactName()->text(), QString(" Lee"));
    QCOMPARE(w.contactPhone()->text(), QString("(604) 555-0199"));
    QCOMPARE(w.contactTitle()->text(), QString("Controller"));
  }

  // The form has read the operator before the other session stores its change, so the first OK
  // must not overwrite that change. The form then shows the stored values and keeps the refused
  // ones in the history, where one key brings them back. The second OK starts from the stored
  // version and goes through.
  void afterAConflictTheHistoryHoldsTheUnsavedValues() {
    UiScratch dir;
    Session mine;
    File<User> users(mine, kUsersFile);
    QVERIFY(users.open().ok());
    users.prime();
    users->USERNAME = "Ann";
    QVERIFY(users.insert().ok());
    const int32_t ann = users->AUTOINC;

    UpdateOperator form(mine, UpdateOperator::Change, ann);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(form.titleEdit(), "Mine");
    {  // another station changes the operator meanwhile
      Session other;
      File<User> u(other, kUsersFile);
      QVERIFY(u.open().ok());
      QVERIFY(u.fetchByAutoNumber(ann).ok());
      u->CERTIFYTITLE = "Theirs";
      QVERIFY(u.update().ok());
    }
    MessageBoxAnswers ok({QMessageBox::Ok});
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    QCOMPARE(ok.count(), 1);
    QCOMPARE(ok.last().caption, QString("Record Was Not Updated"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.titleEdit()->text(), QString("Theirs"));  // the stored version is shown
    form.titleEdit()->setFocus();
    QTest::keyClick(form.titleEdit(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(form.titleEdit()->text(), QString("Mine"));
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    // Read again, because users still holds the record as it was inserted.
    QVERIFY(users.fetchByAutoNumber(ann).ok());
    QCOMPARE(users->CERTIFYTITLE.str(), QString("Mine"));
  }

  void cancellingTypedChangesAsksFirst() {
    UiScratch dir;
    Session s;
    UpdateOperator form(s, UpdateOperator::Insert, 0);
    form.show();
    QTest::mouseClick(form.cancelButton(), Qt::LeftButton);  // nothing typed: no question
    QVERIFY(!form.isVisible());
    form.show();
    QTest::keyClicks(form.nameEdit(), "Eve");
    // The answers are used up in order: No keeps the form open with the count at 1, Yes closes it
    // with the count at 2.
    MessageBoxAnswers answers({QMessageBox::No, QMessageBox::Yes});
    QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, QString("Changes will be lost!"));
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
    QCOMPARE(answers.count(), 2);
    QVERIFY(!form.isVisible());
  }

  void frenchTexts() {
    UiScratch dir;
    // Set before the windows are built, since they are expected to come up with French texts.
    applyLanguage(1);
    BrowseOperators w;
    QCOMPARE(w.windowTitle(), QString("Parcourir les opérateurs"));
    QCOMPARE(w.deleteButton()->text(), QString("Suppri&mer"));
    QCOMPARE(w.closeButton()->text(), QString("&Fermer"));
    Session s;
    UpdateOperator f(s, UpdateOperator::Change, 0);
    QCOMPARE(f.windowTitle(), QString("Modification des données d'opérateur"));
    QCOMPARE(f.cancelButton()->text(), QString("&Annuler"));
    applyLanguage(0);
  }
};

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after it; QTEST_MAIN
// supplies main() and the QApplication the widgets need.
QTEST_MAIN(OperatorsTest)
#include "operators_uitest.moc"
