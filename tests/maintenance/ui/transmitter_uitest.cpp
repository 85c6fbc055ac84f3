/*
 * Drives the transmitter form as a user would, with keystrokes, clicks and focus changes, then
 * checks both what the form shows and what it leaves in the file. Each test makes its own
 * UiScratch, and all but the last build the code tables before opening a form, since the form
 * takes provinces and countries from them. The file-reading helpers open a Session of their own,
 * so they see what was stored and not the form's own copy. Dialogs block the call that opens them,
 * so their answers are set up beforehand.
 */
#include <QTableView>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "maintenance/transmitter_rules.h"
#include "maintenance/ui/browse_lookup.h"
#include "maintenance/ui/update_transmitter.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Returns the record by value, so it outlives the session and file that close here.
Transmitter stored() {
  Session s;
  File<Transmitter> f(s, kTransmitterFile);
  f.open();
  f.fetchByAutoNumber(1);
  return f.rec;
}

// Tells a changed record from an added one: after a second opening and OK the count must still be
// 1.
int64_t transmitters() {
  Session s;
  File<Transmitter> f(s, kTransmitterFile);
  f.open();
  return f.count();
}

// The result of byCode is used at once, so the code must exist in the table and ensureCodeTables
// must have run before.
int32_t provinceNumber(const QString& code) {
  Session s;
  CodeTable table(s);
  table.open();
  return table.byCode(topic::ProvState, code)->AUTOINC;
}

// The lookup runs inside setFocus. When this returns, the country has been settled, or a list
// opened by an unknown code has already been closed, so a handler for that list must be in place
// before the call. The form must be shown and active for the focus change to count.
void typeProvince(UpdateTransmitter& w, const QString& code) {
  typeOver(w.province()->edit(), code);
  w.city()->setFocus();  // leaving the entry accepts it
}

}  // namespace

class TransmitterTest : public QObject {
  Q_OBJECT

 private slots:
  void firstOpeningAddsRecordOneLaterOnesChangeIt() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    const int32_t ontario = provinceNumber("ON");
    // The default province is kept twice, as its code and as its number in the code table. Both
    // are set here because both are checked in the stored record.
    QVERIFY(writeSetting(Setting::DefaultProv, "ON"));
    QVERIFY(writeSetting(Setting::DefaultProvPDL, ontario));
    {
      // The inner block destroys the first form before the file is read and the second form opens.
      UpdateTransmitter w;
      showActive(w);
      QCOMPARE(w.windowTitle(), QString("Adding the Transmitter"));
      QCOMPARE(w.province()->edit()->text(), QString("ON"));
      QCOMPARE(w.country()->edit()->text(), QString("Canada"));  // derived from the default province
      QVERIFY(w.country()->isLocked());
      QVERIFY(w.male()->isChecked());
      QCOMPARE(w.language()->currentText(), QString("English"));
      QCOMPARE(w.fedDataType()->currentText(), QString("Original"));
      QCOMPARE(w.fedTransmitterType()->count(), 4);
      QCOMPARE(w.laserSerial()->text(), QString("94700001"));
      QCOMPARE(w.internetSerial()->text(), QString());
      QVERIFY(w.laserSerial()->isReadOnly());
      QTest::keyClicks(w.name1(), "Northern Payroll Services");
      w.female()->click();
      w.techPhone()->setFocus();
      QTest::keyClicks(w.techPhone(), "4165550123");
      QTest::keyClicks(w.techExtension(), "123456");  // four digits at most
      w.fedNumber()->setFocus();
      QTest::keyClicks(w.fedNumber(), "123456");
      w.language()->setCurrentIndex(1);
      // Qt emits activated only when a user picks an item, not on setCurrentIndex, so it is
      // emitted by hand to let the form take the choice.
      emit w.language()->activated(1);
      w.fedDataType()->setCurrentIndex(1);
      emit w.fedDataType()->activated(1);
      QTest::mouseClick(w.okButton(), Qt::LeftButton);
      QVERIFY(!w.isVisible());
    }
    Transmitter t = stored();
    QCOMPARE(t.AUTOINC, 1);
    QCOMPARE(t.NAME01.str(), QString("Northern Payroll Services"));
    QCOMPARE(t.TECHSEX.str(), QString("F"));
    // The ten digits are held as one number. 4165550123 is beyond the 32-bit limit of 2147483647,
    // hence int64_t.
    QCOMPARE(t.TECHPHONE.scaled, int64_t(4165550123));
    QCOMPARE(t.TECHEXTENSION.scaled, int64_t(1234));
    QCOMPARE(t.FEDMMNUMBER, 123456);
    QCOMPARE(t.LANGUAGEISFRENCH.str(), QString("1"));
    // Stored data types count from 1 while the list counts from 0: index 1, "Amended", is stored
    // as "2". The Quebec type was not touched and keeps "1".
    QCOMPARE(t.FEDDATATYPE.str(), QString("2"));
    QCOMPARE(t.QUEDATATYPE.str(), QString("1"));
    QCOMPARE(t.PROV.str(), QString("ON"));
    QCOMPARE(t.PDL_PROV, ontario);
    QCOMPARE(t.PDL_COUNTRY, kLookupCanada);
    QCOMPARE(t.SERIAL_R1_LASER, kFirstLaserSerial);

    UpdateTransmitter again;
    showActive(again);
    QCOMPARE(again.windowTitle(), QString("Changing the Transmitter"));
    QCOMPARE(again.name1()->text(), QString("Northern Payroll Services"));
    QVERIFY(again.female()->isChecked());
    QCOMPARE(again.language()->currentText(), QString("French"));
    QCOMPARE(again.fedDataType()->currentText(), QString("Amended"));
    QCOMPARE(again.techExtension()->text(), QString("1234"));
    QCOMPARE(again.fedNumber()->text(), QString("123456"));
    QTest::keyClicks(again.name2(), "Second line");
    QTest::mouseClick(again.okButton(), Qt::LeftButton);
    QCOMPARE(transmitters(), 1);
    QCOMPARE(stored().NAME02.str(), QString("Second line"));
  }

  void provinceDecidesTheCountryAndItsLock() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    UpdateTransmitter w;
    showActive(w);
    QCOMPARE(w.province()->edit()->text(), QString("BC"));  // no default set: British Columbia
    // Typed in lower case on purpose: the entry must show the code as the table has it.
    typeProvince(w, "ny");
    QCOMPARE(w.province()->edit()->text(), QString("NY"));
    QCOMPARE(w.country()->edit()->text(), QString("United States"));
    QVERIFY(w.country()->isLocked());
    QCOMPARE(w.record().PDL_COUNTRY, kLookupUsa);

    // This code settles no country, so the lock is released while the earlier value stays.
    typeProvince(w, "ZZ");
    QVERIFY(!w.country()->isLocked());
    QCOMPARE(w.country()->edit()->text(), QString("United States"));  // left as it was
    // A country typed by its name is chosen; the transmitter keeps only its number.
    QLineEdit* c = w.country()->edit();
    typeOver(c, "france");
    w.city()->setFocus();
    QCOMPARE(c->text(), QString("France"));

    // A country chosen by hand gives way to the province: France becomes Canada and the lock
    // returns.
    typeProvince(w, "QC");
    QCOMPARE(w.country()->edit()->text(), QString("Canada"));
    QVERIFY(w.country()->isLocked());
    QCOMPARE(w.record().PDL_COUNTRY, kLookupCanada);
    QCOMPARE(w.record().PROV.str(), QString("QC"));
  }

  void unknownProvinceOpensTheListAndEscKeepsTheValue() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    UpdateTransmitter w;
    showActive(w);
    QString title;
    QString highlighted;
    // Set up before the province is typed, because that call does not return until the list
    // closes. The handler only collects values; the checks come later in the test's own body,
    // since a failing QCOMPARE in a lambda would leave just the lambda.
    whenDialogOpens<LookupBrowse>([&](LookupBrowse* list) {
      title = list->windowTitle();
      highlighted = static_cast<const Lookup*>(list->list()->current())->ABBREVIATION.str();
      QTest::keyClick(list, Qt::Key_Escape);
    });
    typeProvince(w, "NQ");
    QCOMPARE(title, QString("Browse Lookup File"));
    QCOMPARE(highlighted, QString("NS"));  // the first code from the one typed on
    QCOMPARE(w.province()->edit()->text(), QString("BC"));
    QCOMPARE(w.record().PDL_PROV, kLookupBritishColumbia);

    // Chosen from the list by Enter, after the step locator moved to "Y".
    whenDialogOpens<LookupBrowse>([](LookupBrowse* list) {
      QTest::keyClick(list->list()->view(), Qt::Key_Y);
      QTest::keyClick(list->list()->view(), Qt::Key_Return);
    });
    QTest::mouseClick(w.province()->button(), Qt::LeftButton);
    QCOMPARE(w.province()->edit()->text(), QString("YT"));
    QCOMPARE(w.record().PROV.str(), QString("YT"));
    QCOMPARE(w.country()->edit()->text(), QString("Canada"));
  }

  void telephoneTakesTheDigitsItsPatternAdmits() {
    // A telephone left partly typed is taken as it stands, places not typed as
    // zeros: no test of the form's own stops it.
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    UpdateTransmitter w;
    showActive(w);
    QTest::keyClicks(w.name1(), "Half typed");
    w.techPhone()->setFocus();
    QTest::keyClicks(w.techPhone(), "416555");
    w.name1()->setFocus();  // left: accepted at once
    // Has no answers to give and counts the boxes that appear, so a count of 0 shows that OK
    // raised no message.
    MessageBoxAnswers none({});
    QTest::mouseClick(w.okButton(), Qt::LeftButton);
    QCOMPARE(none.count(), 0);
    QCOMPARE(transmitters(), 1);
    // Six digits typed out of ten: 416555 is filled up with four zeros to 4165550000.
    QCOMPARE(stored().TECHPHONE.scaled, int64_t(4165550000));
  }

  void frenchTextsAndLists() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    // Must precede the form, whose texts are checked straight after it is built.
    applyLanguage(1);
    UpdateTransmitter w;
    QCOMPARE(w.windowTitle(), QString("Ajouter un transmetteur"));
    QCOMPARE(w.tabs()->tabText(1), QString("   &Données de remise"));
    QCOMPARE(w.enterprisePrompt()->text(), QString("Numéro d'entreprise du Québec"));
    QCOMPARE(w.cancelButton()->text(), QString("&Annuler"));
    QCOMPARE(w.language()->itemText(1), QString("Français"));
    QCOMPARE(w.country()->edit()->text(), QString("Canada"));
    QCOMPARE(w.fedDataType()->itemText(2), QString("Annulé"));
    // The language outlives the form, so it is set back for the tests that follow.
    applyLanguage(0);
  }

  void missingCodeTableIsFatal() {
    UiScratch dir;  // no code tables here
    // Must exist before the form, because the message appears while the form is being constructed.
    MessageBoxAnswers ok({QMessageBox::Ok});
    UpdateTransmitter w;
    QCOMPARE(ok.count(), 1);
    QCOMPARE(ok.last().caption, QString("File Access Error"));
    QVERIFY(ok.last().text.contains("English.TPS"));
    QVERIFY(ok.last().text.endsWith("Press OK to end this application"));
    // Lets the queued end be handled here, while this test's objects still exist, and not in a
    // later test's event loop.
    QCoreApplication::processEvents();  // the program's end, queued
  }
};

QTEST_MAIN(TransmitterTest)
#include "transmitter_uitest.moc"
