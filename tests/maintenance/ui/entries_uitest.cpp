// The entries of the forms as the clerk leaves them: an identifier left partly
// typed meets the check at once with the check's own message, a telephone takes
// the digits where they stand, a cleared amount shows what is stored.
#include <QApplication>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_store.h"
#include "maintenance/ui/employee_form.h"
#include "maintenance/ui/form_entries.h"
#include "maintenance/ui/payer_form.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Stores a payer for the recipients to belong to and gives the number it received.
int32_t addPayer() { return storeNewPayer("Acme").AUTOINC; }

// Types a text and moves the focus on, since leaving the entry is what makes the form take the
// value over.
void typeAndLeave(QLineEdit* e, const QString& text, QWidget* next) {
  retype(e, text);
  next->setFocus();
}

}  // namespace

class EntriesTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { QVERIFY(ensureCodeTables().ok()); }
  // Qt Test runs this after every test function and data row, even a failed one, so a French row
  // cannot leak its language into the next.
  void cleanup() { applyLanguage(0); }

  // Four partly typed numbers in two languages make eight rows. The language varies while the
  // expected message stays the same English text.
  void partlyTypedIdentifierMeetsTheCheckAtOnce_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("language");
    for (int language : {0, 1}) {
      const char* l = language ? "fr" : "en";
      QTest::newRow(qPrintable(QString("SIN, 5 of 9 digits, %1").arg(l))) << "sin" << "12345" << language;
      QTest::newRow(qPrintable(QString("SIN, 8 of 9 digits, %1").arg(l))) << "sin" << "12345678" << language;
      QTest::newRow(qPrintable(QString("business number, root partly typed, %1").arg(l))) << "bn" << "1234" << language;
      QTest::newRow(qPrintable(QString("business number, 8 digits of the root, %1").arg(l))) << "bn" << "12345678" << language;
    }
  }
  void partlyTypedIdentifierMeetsTheCheckAtOnce() {
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(int, language);
    UiScratch dir;
    applyLanguage(uint8_t(language));
    const int32_t payer = addPayer();
    Session session;
    RecipientStore store(session);
    QVERIFY(store.open().ok());
    std::unique_ptr<QDialog> form;
    PatternEdit* edit = nullptr;
    QWidget* next = nullptr;
    // Both branches end with the same three things: a form owned by the unique_ptr, the entry to
    // type in, and a neighbour to move to. The raw pointer stays usable for the typed accessors
    // because the unique_ptr takes it over last.
    if (entry == "sin") {
      auto* f = new UpdateEmployee(store, UpdateEmployee::Insert, 0, payer);
      edit = f->sinEdit();
      next = f->identifierEdit();
      form.reset(f);
    } else {
      auto* f = new UpdatePayer(session, UpdatePayer::Insert, 0);
      // The remittance number is on the second tab, and an entry on a hidden page cannot take the
      // focus.
      f->tabs()->setCurrentIndex(1);
      edit = f->remittanceNumberEdit();
      next = f->remittancesEdit();
      form.reset(f);
    }
    form->show();
    QApplication::setActiveWindow(form.get());
    // Typing and leaving depend on focus events, so the test waits until the window is really
    // active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Leaving the entry: the check's own message (English only), nothing of the form's.
    MessageBoxAnswers answers({QMessageBox::Ok});
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    next->setFocus();
    // The message need not be there when setFocus returns. QTRY_COMPARE keeps the event loop
    // running until it has come, and likewise until the focus is back.
    QTRY_COMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, QString("SIN and GST validation"));
    QCOMPARE(answers.last().text, QString("This number is not valid.\nUse zero if you can't correct it."));
    QTRY_COMPARE(form->focusWidget(), static_cast<QWidget*>(edit));  // back to the entry
    // Closes the form without saving while the number is still invalid.
    form->reject();
  }

  void telephoneTakesTheDigitsWhereTheyStand() {
    UiScratch dir;
    Session session;
    UpdatePayer form(session, UpdatePayer::Insert, 0);
    form.tabs()->setCurrentIndex(1);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // No answers are prepared, because a partly typed telephone number must not raise a message.
    MessageBoxAnswers none({});
    form.contactPhoneEdit()->setFocus();
    QTest::keyClicks(form.contactPhoneEdit(), "604555");
    form.contactNameEdit()->setFocus();
    QCOMPARE(none.count(), 0);
    // The six digits keep their places from the left and the four open places count as zero:
    // 604555 becomes 6045550000, not 604555. The entry and the payer record must agree on it.
    QCOMPARE(form.contactPhoneEdit()->value(), int64_t(6045550000));
    QCOMPARE(form.payer().CONTACTPHONE.scaled, int64_t(6045550000));
    form.reject();
  }

  void aClearedAmountShowsZero() {
    UiScratch dir;
    const int32_t payer = addPayer();
    Session session;
    RecipientStore store(session);
    QVERIFY(store.open().ok());
    UpdateEmployee form(store, UpdateEmployee::Insert, 0, payer);
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Leaving box 15 formats it to two decimals and derives box 14 again. With the other parts at
    // zero, both show 125.50.
    typeAndLeave(form.boxEdit("15"), "125.5", form.boxEdit("17"));
    QCOMPARE(form.boxEdit("15")->text(), QString("125.50"));
    QCOMPARE(form.boxEdit("14")->text(), QString("125.50"));
    // An emptied box is stored as zero and shown as such. Box 14 has to follow down to 0.00, or
    // the old total would stay on the slip.
    typeAndLeave(form.boxEdit("15"), "", form.boxEdit("17"));
    QCOMPARE(form.boxEdit("15")->text(), QString("0.00"));
    QCOMPARE(form.boxEdit("14")->text(), QString("0.00"));
    form.reject();
  }
};

QTEST_MAIN(EntriesTest)
#include "entries_uitest.moc"
