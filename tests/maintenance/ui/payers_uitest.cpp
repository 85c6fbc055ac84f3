/*
 * Drives the payer list and the payer form with simulated input and compares them with the payer
 * file, which is read back through a separate session. Most checks circle around two things: which
 * payer is current in the globals after a select, insert, cancel or delete, and whether the counts
 * of recipients stay in step when another session stores something. Seeding, language and defaults
 * have to be in place before the list is built, because it opens on the current payer and fills
 * itself from the file.
 */
#include <QApplication>
#include <QTableView>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "maintenance/totals_run.h"
#include "maintenance/seed_data.h"
#include "maintenance/ui/form_fields.h"
#include "maintenance/ui/payer_browse.h"
#include "maintenance/ui/payer_form.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "pg_server.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// A new payer takes its country from these values. Code and lookup number are set as a pair, since
// the form and the record use both kinds.
void defaultsOfTheSettings() {
  globals().update([](GlobalValues& g) {
    g.defaultProv = "BC";
    g.defaultProvPDL = kLookupBritishColumbia;
    g.defaultCountry = "CAN";
    g.defaultCountryPDL = kLookupCanada;
  });
}

// Reads through a session of its own, so it sees what is stored and not what a window still holds.
// The records are copied and outlive the session; reading ends at the first next() that is not ok.
// Callers look for the lowest name or identifier themselves and don't lean on the order here.
std::vector<Payer> storedPayers() {
  Session s;
  File<Payer> f(s, payerFileName);
  f.open();
  f.setOrder(0);
  std::vector<Payer> out;
  while (f.next().ok()) out.push_back(f.rec);
  return out;
}

const Payer* shown(BrowsePayers& w) { return w.highlighted(); }

// Replaces what a coded entry shows by typing, then leaves it.
void typeCode(CodedEntry* entry, const QString& code, QWidget* next) {
  // The entry loses the focus here, as it does when an operator tabs on to the next one.
  typeOver(entry->edit(), code);
  next->setFocus();
}

}  // namespace

class PayersTest : public QObject {
  Q_OBJECT

 private slots:
  // Keeps the payer saved by one test out of the history the next one recalls from.
  void init() { FormFields::forgetHistory(); }

  // On both engines: the payers and recipients in a folder or on the server.
  void listOrderLocatorAndSelect_data() {
    QTest::addColumn<bool>("onServer");
    QTest::newRow("folder") << false;
    QTest::newRow("server") << true;
  }
  void listOrderLocatorAndSelect() {
    QFETCH(bool, onServer);
    UiScratch dir;
    // Has to come before the seeding, so that the payers go to the server in the "server" row. An
    // empty result means there is no server to use, and the row is skipped, not failed.
    if (onServer && useFreshServerOffice().isEmpty()) QSKIP(qPrintable(PgTestServer::skipReason()));
    seedPayers(12, 2);
    const std::vector<Payer> all = storedPayers();
    // Set before the list is built, because the list takes its opening row from it.
    globals().update([](GlobalValues& g) { g.currentPayer = 5; });
    BrowsePayers w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(shown(w)->AUTOINC, 5);  // opens on the current payer
    QCOMPARE(w.onFileCount()->text(), QString("2"));

    w.list()->goTop();
    // The expected first name is worked out from the stored payers without the list, comparing
    // without regard to case as the list's name order does.
    QString lowest = all[0].SLIPNAME_01.str();
    for (const Payer& p : all)
      if (QString::compare(p.SLIPNAME_01.str(), lowest, Qt::CaseInsensitive) < 0) lowest = p.SLIPNAME_01.str();
    QCOMPARE(shown(w)->SLIPNAME_01.str(), lowest);
    for (int i = 1; i < w.list()->rowsShown(); ++i)
      QVERIFY(QString::compare(static_cast<const Payer*>(w.list()->rowAt(i - 1))->SLIPNAME_01.str(),
                               static_cast<const Payer*>(w.list()->rowAt(i))->SLIPNAME_01.str(),
                               Qt::CaseInsensitive) <= 0);

    // The step locator: the first payer whose name begins at or after "P".
    QString atP;
    // An empty atP means no candidate yet; after that a smaller name at or above "P" replaces it.
    // From Oak, Quill and Parker it would take Quill, then Parker.
    for (const Payer& p : all)
      if (QString::compare(p.SLIPNAME_01.str(), "P", Qt::CaseInsensitive) >= 0 &&
          (atP.isEmpty() || QString::compare(p.SLIPNAME_01.str(), atP, Qt::CaseInsensitive) < 0))
        atP = p.SLIPNAME_01.str();
    // A small "p" is typed on purpose: the locator must find names in capitals too.
    QTest::keyClicks(w.list()->view(), "p");
    QCOMPARE(shown(w)->SLIPNAME_01.str(), atP);

    // By identifier: the identifiers of the demonstration data sort by their number.
    w.tabs()->setCurrentIndex(1);
    w.list()->goTop();
    QString firstId = all[0].USER_ID.str();
    // std::min compares QStrings by character code, so identifiers are compared with regard to
    // case, unlike the names above.
    for (const Payer& p : all) firstId = std::min(firstId, p.USER_ID.str());
    QCOMPARE(shown(w)->USER_ID.str(), firstId);

    w.list()->goBottom();
    QTest::mouseClick(w.selectButton(), Qt::LeftButton);
    QCOMPARE(G().currentPayer, shown(w)->AUTOINC);
    QCOMPARE(G().currentPayerName, shown(w)->SLIPNAME_01.str());
  }

  void addressBlockAndFrenchList() {
    UiScratch dir;
    // The code tables must exist before byCode can look up the country further down.
    ensureCodeTables();
    Session s;
    PayerStore store(s);
    QVERIFY(store.open().ok());
    Payer p = newPayer(G());
    p.SLIPNAME_01 = "Overseas Ltd";
    p.SLIPCITY = "Paris";
    p.SLIPPROV = "ZZ";
    p.SLIPPCODE = "75008";
    CodeTable codes(s);
    QVERIFY(codes.open().ok());
    // The payer keeps the country as the number of its row in the code table, not as the code
    // "FRA"; the address block turns it back into the name "France".
    p.PDL_SLIPCOUNTRY = codes.byCode(topic::Countries, "FRA")->AUTOINC;
    QVERIFY(store.insert(p).ok());
    {
      BrowsePayers w;
      // Neither the province "ZZ" nor the postal code is expected on the city's line for this
      // payer.
      QCOMPARE(w.addressLines()[1]->text(), QString("Paris"));
      QCOMPARE(w.addressLines()[2]->text(), QString("France"));
      QCOMPARE(w.list()->view()->model()->columnCount(), 3);
    }
    // The English list has gone out of scope by now; a new one is built to show the French texts
    // and columns.
    applyLanguage(1);
    BrowsePayers w;
    QCOMPARE(w.windowTitle(), QString("Parcourir les Payeurs"));
    QCOMPARE(w.list()->view()->model()->columnCount(), 2);  // no Data Type column
    QCOMPARE(w.deleteButton()->text(), QString("Suppri&mer"));
    QCOMPARE(w.tabs()->tabText(1), QString("Code de &tri"));
    applyLanguage(0);
  }

  // One form is taken through three presses of OK. The first stops on the account number, the
  // second on a province that does not belong to Canada, and the third saves. The two refused
  // passes must store nothing, so exactly one payer is on file at the end.
  void insertStopsOnTheNumberAndTheAddress() {
    UiScratch dir;
    ensureCodeTables();
    defaultsOfTheSettings();
    BrowsePayers w;
    w.show();
    QString title, year, country;
    // Each flag starts at the opposite of what is expected, so the checks fail if the handler
    // never ran.
    bool typeChosen = true, stoppedOnNumber = false, stoppedOnAddress = false, marked = false;
    QStringList captions;
    whenDialogOpens<UpdatePayer>([&](UpdatePayer* f) {
      activate(f);
      title = f->windowTitle();
      year = f->yearRadios()->checkedButton()->text();
      typeChosen = f->dataTypeRadios()->checkedButton() != nullptr;
      country = f->countryEntry()->edit()->text();
      QTest::keyClicks(f->nameEdit(1), "Zeta Holdings");
      f->tabs()->setCurrentIndex(1);
      f->remittanceNumberEdit()->setFocus();
      // The first nine digits carry a check digit. Doubling every second digit and adding up the
      // digits gives 47 for 123456789, not a multiple of ten, and 40 for 123456782, which is used
      // in the second try.
      QTest::keyClicks(f->remittanceNumberEdit(), "1234567890001");
      // One answer more than there are different messages, because the same message can come
      // twice: on leaving the entry and again on OK.
      MessageBoxAnswers answers({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
      stoppedOnNumber = f->isVisible();
      // retype replaces the wrong number; keyClicks would add the new digits behind it.
      retype(f->remittanceNumberEdit(), "1234567820001");
      f->tabs()->setCurrentIndex(0);
      typeCode(f->provinceEntry(), "ZZ", f->postalCodeEdit());
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
      stoppedOnAddress = f->isVisible();
      // The mismatch lies between two entries, so both are marked and the operator can correct
      // either.
      marked = f->provinceEntry()->isMarked() && f->countryEntry()->isMarked();
      for (const auto& seen : answers.seen()) captions << seen.caption + ": " + seen.text;
      typeCode(f->provinceEntry(), "SK", f->postalCodeEdit());
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QCOMPARE(title, QString("Adding a Payer"));
    QCOMPARE(year, QString("2012"));
    QVERIFY(!typeChosen);
    QCOMPARE(country, QString("Canada"));
    QVERIFY(stoppedOnNumber);
    QVERIFY(stoppedOnAddress);
    QVERIFY(marked);
    // Leaving the entry for OK tells it once, and the OK pass again.
    captions.removeDuplicates();
    QCOMPARE(captions, QStringList({"SIN and GST validation: This number is not valid.\nUse zero if you can't correct it.",
                                    "ERROR requiring correction: Mismatched province and country"}));
    const std::vector<Payer> all = storedPayers();
    QCOMPARE(all.size(), size_t(1));
    QCOMPARE(all[0].SLIPPROV.str(), QString("SK"));
    // Nobody typed the country: "CAN" came from the defaults and was stored along with the rest.
    QCOMPARE(all[0].SLIPCOUNTRY_CODE.str(), QString("CAN"));
    // The field has no decimals, so its scaled value is the number itself; amounts are scaled by
    // 100.
    QCOMPARE(all[0].BUSNUMPD7A.scaled, int64_t(1234567820001));
    // No data type was chosen in the form, and the payer is saved with the field blank.
    QVERIFY(all[0].DATAORGAMCXL.isBlank());
    QCOMPARE(G().currentPayer, all[0].AUTOINC);
    QCOMPARE(shown(w)->AUTOINC, all[0].AUTOINC);
  }

  void currentPayerAfterCancelAndDelete() {
    UiScratch dir;
    seedPayers(3, 4);
    BrowsePayers w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.list()->goTop();
    const int32_t first = shown(w)->AUTOINC;
    whenDialogOpens<UpdatePayer>([](UpdatePayer* f) {
      activate(f); QTest::mouseClick(f->cancelButton(), Qt::LeftButton); });
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);
    QCOMPARE(G().currentPayer, first);  // a change cancelled still leaves it current

    // Deleting another payer clears the current payer and takes its recipients along.
    w.list()->goBottom();
    // Taken before the delete, because the row is gone afterwards and the number is needed to look
    // for leftover recipients.
    const int32_t last = shown(w)->AUTOINC;
    QVERIFY(last != first);
    MessageBoxAnswers yes({QMessageBox::Yes});
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QCOMPARE(yes.last().caption, QString("Confirm Delete"));
    QCOMPARE(G().currentPayer, 0);
    QVERIFY(G().currentPayerName.isEmpty());
    Session s;
    File<Employee> e(s, recipientFileName);
    QVERIFY(e.open().ok());
    // The key value limits the order to the deleted payer's recipients. count(true) stays within
    // that limit and gives 0; count(false) takes the whole file, 3 payers with 4 recipients less
    // 4, so 8.
    e.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(last)});
    QCOMPARE(e.count(true), 0);
    QCOMPARE(e.count(false), 8);
    QCOMPARE(storedPayers().size(), size_t(2));
  }

  void cancelledChangeLeavesTheStoredPayerCurrent() {
    UiScratch dir;
    seedPayers(2, 1);
    BrowsePayers w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.list()->goTop();
    // A copy and not the pointer, because the list may fetch its rows again while the form is
    // open.
    const Payer stored = *shown(w);
    whenDialogOpens<UpdatePayer>([](UpdatePayer* f) {
      activate(f);
      retype(f->nameEdit(1), "Edited but not saved");
      // Moving on to the city makes the name entry give up its text before Cancel, so the edit
      // really is in the form's record when it is dropped.
      f->cityEdit()->setFocus();
      MessageBoxAnswers leave({QMessageBox::Yes});  // "Changes will be lost!"
      QTest::mouseClick(f->cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);
    QCOMPARE(G().currentPayer, stored.AUTOINC);
    // The name must come from the stored payer; taking it from the form's record would give
    // "Edited but not saved".
    QCOMPARE(G().currentPayerName, stored.SLIPNAME_01.str());
    QCOMPARE(shown(w)->SLIPNAME_01.str(), stored.SLIPNAME_01.str());
  }

  void deleteTellsHowManyRecipientsGoWithIt_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("says");
    QTest::newRow("English") << 0 << "This payer has 4 recipients on file.\nThey are deleted with the payer.";
    QTest::newRow("French") << 1 << QString::fromUtf8("Ce payeur a 4 employés au dossier.\nIls sont supprimés avec le payeur.");
  }
  void deleteTellsHowManyRecipientsGoWithIt() {
    QFETCH(int, language);
    QFETCH(QString, says);
    UiScratch dir;
    seedPayers(2, 4);
    applyLanguage(uint8_t(language));
    BrowsePayers w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.list()->goTop();
    {
      // The block ends the No answer before the Yes answer for the second delete is set up.
      MessageBoxAnswers no({QMessageBox::No});
      QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
      QCOMPARE(no.count(), 1);
      QVERIFY2(no.last().text.startsWith(says), qPrintable(no.last().text));
      QCOMPARE(no.last().defaultButton, QMessageBox::No);  // Enter keeps the payer
    }
    QCOMPARE(storedPayers().size(), size_t(2));
    MessageBoxAnswers yes({QMessageBox::Yes});
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QCOMPARE(storedPayers().size(), size_t(1));
    applyLanguage(0);
  }

  void anOpenListFollowsWhatOtherWindowsStore() {
    UiScratch dir;
    seedPayers(1, 3);
    BrowsePayers w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // QTRY_COMPARE keeps the event loop running until the count shows, as it need not be there
    // right after the window is exposed.
    QTRY_COMPARE(w.onFileCount()->text(), QString("3"));
    const int32_t payer = shown(w)->AUTOINC;
    // Another window adds a recipient: the counts pane and the row follow.
    Session other;
    RecipientStore recipients(other);
    QVERIFY(recipients.open().ok());
    Employee e = newRecipient(payer, G());
    e.SURNAME_1 = "Added";
    e.NAME_01 = "Added, Elsewhere";
    QVERIFY(recipients.insert(e).ok());
    // Compared without waiting: the list must have followed by the time insert() returns.
    QCOMPARE(w.onFileCount()->text(), QString("4"));
    QCOMPARE(shown(w)->NUMBERONFILE, 4);
    // Counts beyond 16 bits, then recounted by the totals view of another window.
    File<Payer> payers(other, payerFileName);
    QVERIFY(payers.open().ok());
    QVERIFY(payers.fetchByAutoNumber(payer).ok());
    // Cut to 16 bits, 200000 would turn into 3392, so a narrow counter on the way to the screen
    // would show at once.
    payers->NUMBERONFILE = 200000;
    payers->NUMBERSLIPST4E = 199999;
    QVERIFY(payers.update().ok());
    QVERIFY(recipients.insert(e).ok());  // the upkeep moves the stored count on by one
    QCOMPARE(w.onFileCount()->text(), QString("200001"));
    // The slip count moves only if the new recipient gets a slip, which its print flag tells: from
    // 199999 to 200000, or not at all.
    QCOMPARE(w.slipsCount()->text(), QString(e.PRINT_T4E ? "200000" : "199999"));
    // The recount ignores the stored counters and goes through the recipients in steps of 100
    // until step() returns true. store() then writes the result: 3 seeded and 2 inserted make 5.
    TotalsRun recount(other, payer);
    QVERIFY(recount.start().ok());
    while (!recount.step(100)) {
    }
    QVERIFY(recount.store().ok());
    QCOMPARE(w.onFileCount()->text(), QString("5"));
  }

  void historyKeyRecallsTheLastPayerSaved() {
    UiScratch dir;
    ensureCodeTables();
    defaultsOfTheSettings();
    BrowsePayers w;
    w.show();
    whenDialogOpens<UpdatePayer>([](UpdatePayer* f) {
      activate(f);
      QTest::keyClicks(f->identifierEdit(), "ACME01");
      QTest::keyClicks(f->nameEdit(1), "Acme");
      QTest::keyClicks(f->cityEdit(), "Regina");
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QString id, city, name;
    whenDialogOpens<UpdatePayer>([&](UpdatePayer* f) {
      activate(f);
      f->identifierEdit()->setFocus();
      QTest::keyClick(f->identifierEdit(), Qt::Key_Apostrophe, Qt::ControlModifier);
      f->cityEdit()->setFocus();
      QTest::keyClick(f->cityEdit(), Qt::Key_Apostrophe, Qt::ControlModifier);
      id = f->identifierEdit()->text();
      city = f->cityEdit()->text();
      name = f->nameEdit(1)->text();
      f->nameEdit(1)->setFocus();
      QTest::keyClicks(f->nameEdit(1), "Beta");
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QCOMPARE(id, QString("ACME01"));
    QCOMPARE(city, QString("Regina"));
    // The name stays empty because the recall key was pressed just in the identifier and the city.
    QCOMPARE(name, QString());
    QCOMPARE(shown(w)->SLIPCITY.str(), QString("Regina"));
    QCOMPARE(shown(w)->SLIPNAME_01.str(), QString("Beta"));
  }
};

QTEST_MAIN(PayersTest)
#include "payers_uitest.moc"
