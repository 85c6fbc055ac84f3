/*
 * Drives the identifier check and the paired province and country entries through real widgets. A
 * scripted MessageBoxAnswers replies to each message and records its caption, text and icon. A
 * mismatch marks both entries and moves the focus, and choosing a province afterwards corrects the
 * country and clears the marks. Language 1 is set for a while to see which texts follow the
 * language, and is put back because the setting is global.
 */
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "maintenance/code_table_builder.h"
#include "maintenance/ui/address_entries.h"
#include "maintenance/ui/identifier_messages.h"
#include "shell/globals.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

// The checks of addresses and identifiers as the payer and recipient forms use them.
class AddressEntriesTest : public QObject {
  Q_OBJECT

 private slots:
  void invalidNumberMessageIsEnglishInBothLanguages() {
    UiScratch dir;
    globals().update([](GlobalValues& g) { g.language = 1; });
    MessageBoxAnswers ok({QMessageBox::Ok});
    // Zero passes without a message, as does 123456782. 123456789 differs in the last digit alone
    // and is refused.
    QVERIFY(FnValidSINorBN(0));
    QVERIFY(FnValidSINorBN(123456782));
    QCOMPARE(ok.count(), 0);
    QVERIFY(!FnValidSINorBN(123456789));
    QCOMPARE(ok.count(), 1);
    QCOMPARE(ok.last().caption, QString("SIN and GST validation"));
    QCOMPARE(ok.last().text, QString("This number is not valid.\nUse zero if you can't correct it."));
    QCOMPARE(ok.last().icon, QMessageBox::Warning);
    globals().update([](GlobalValues& g) { g.language = 0; });
  }

  void mismatchMarksBothAndChoosingAProvinceClearsTheMarks() {
    UiScratch dir;
    // The code tables must exist before the table opens, because both entries look up their codes
    // in it.
    QVERIFY(ensureCodeTables().ok());
    Session s;
    CodeTable table(s);
    QVERIFY(table.open().ok());
    QWidget form;
    auto* other = new QLineEdit(&form);
    auto* province = new CodedEntry(CodedEntry::Province, table, &form);
    auto* country = new CodedEntry(CodedEntry::Country, table, &form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(other);
    layout->addWidget(province);
    layout->addWidget(country);
    AddressEntries address(province, country, table);
    form.show();
    form.activateWindow();
    // Focus is compared further down, so the window has to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    province->showNumber(kLookupBritishColumbia);
    country->showNumber(kLookupCanada);

    // The check goes by the codes passed in, not by what the entries show: they still hold British
    // Columbia and Canada.
    QVERIFY(address.checkConsistency("ZZ", "FRA", true));
    QVERIFY(address.checkConsistency("BC", "USA", true));
    MessageBoxAnswers ok({QMessageBox::Ok, QMessageBox::Ok});
    // Puts the focus elsewhere, so that finding it in the province afterwards proves that the
    // check moved it.
    other->setFocus();
    QVERIFY(!address.checkConsistency("ZZ", "CAN", true));
    QCOMPARE(ok.last().caption, QString("ERROR requiring correction"));
    QCOMPARE(ok.last().text, QString("Mismatched province and country"));
    QCOMPARE(ok.last().icon, QMessageBox::Critical);
    QVERIFY(province->isMarked() && country->isMarked());
    QCOMPARE(form.focusWidget(), static_cast<QWidget*>(province->edit()));

    globals().update([](GlobalValues& g) { g.language = 1; });
    // ZZ does not go with USA either, so it stands for places outside both countries.
    QVERIFY(!address.checkConsistency("ZZ", "USA", false));
    QCOMPARE(ok.last().caption, QString("ERREUR - Correction requise"));
    globals().update([](GlobalValues& g) { g.language = 0; });

    // The spy watches the country although the clerk types in the province: WA makes the country
    // change from Canada to the United States, and that must be announced once.
    QSignalSpy chosen(country, &CodedEntry::chosen);
    province->edit()->selectAll();
    QTest::keyClicks(province->edit(), "WA");
    QVERIFY(province->accept());
    QVERIFY(!province->isMarked() && !country->isMarked());
    QCOMPARE(country->number(), kLookupUsa);
    QCOMPARE(chosen.count(), 1);  // the form stores the derived country from this signal
  }
};

QTEST_MAIN(AddressEntriesTest)
#include "address_entries_uitest.moc"
