/*
 * Drives the recipient list, the recipient form and the totals view, and compares them with the
 * recipient file and with the two counters kept in the payer record. The list belongs to the payer
 * that is current when it is built, so each test sets the current payer first. Two tests damage
 * the stored data to see that the list reports it once per move and still behaves. Expected rows
 * come from recipientsByName, read through a separate session in the same name order, and are
 * compared by record number.
 */
#include <sqlite3.h>

#include <QApplication>
#include <QFileInfo>
#include <QTableView>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "maintenance/seed_data.h"
#include "maintenance/ui/employee_browse.h"
#include "maintenance/ui/employee_form.h"
#include "maintenance/ui/form_fields.h"
#include "maintenance/ui/totals_view.h"
#include "shell/formats.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "pg_server.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// A payer of its own, made current, with the settings' defaults in force.
int32_t currentPayer() {
  // The code tables come first and the defaults second, so that both are there when the payer is
  // made and stored.
  ensureCodeTables();
  globals().update([](GlobalValues& g) {
    g.defaultProvPDL = kLookupBritishColumbia;
    g.defaultCountry = "CAN";
    g.defaultCountryPDL = kLookupCanada;
  });
  const Payer p = storeNewPayer("Acme");
  makeCurrentPayer(p);
  return p.AUTOINC;
}

// Reads the payer through a new session, so the result is what is stored and not what a window
// shows. The pair holds the recipients on file first and those with a slip second.
std::pair<int, int> counters(int32_t payer) {
  Session s;
  PayerStore store(s);
  store.open();
  Payer p;
  store.read(payer, &p);
  return {p.NUMBERONFILE, p.NUMBERSLIPST4E};
}

const Employee* shown(BrowseT4Edata& w) { return w.highlighted(); }

// The recipients of a payer in the list's name order.
std::vector<Employee> recipientsByName(int32_t payer) {
  Session s;
  File<Employee> e(s, recipientFileName);
  std::vector<Employee> out;
  if (!e.open().ok()) return out;
  // The key value limits the order to one payer, and the key itself sorts its recipients by name.
  // If the file can't be opened the result is empty, which callers notice by its size.
  e.setOrder(employeeLayout().keyIndex("EMP:KeyName"), {KeyValue(payer)});
  while (e.next().ok()) out.push_back(e.rec);
  return out;
}

// True when the rows the list shows are, top to bottom, expected[from], expected[from + 1], ...
bool showsInOrder(BrowseList* list, const std::vector<Employee>& expected, size_t from) {
  // An empty list counts as a mismatch, so a check can't pass because nothing was shown. The
  // second condition keeps the index below within expected: 10 rows from place 55 of 60 would need
  // 65 and give false.
  if (list->rowsShown() == 0 || from + size_t(list->rowsShown()) > expected.size()) return false;
  for (int i = 0; i < list->rowsShown(); ++i)
    if (static_cast<const Employee*>(list->rowAt(i))->AUTOINC != expected[from + size_t(i)].AUTOINC) return false;
  return true;
}

// Where the first row shown stands in `expected`, or -1.
int placeOfTopRow(BrowseList* list, const std::vector<Employee>& expected) {
  if (list->rowsShown() == 0) return -1;
  const int32_t top = static_cast<const Employee*>(list->rowAt(0))->AUTOINC;
  // Found by record number, since names can occur twice. A top row that is not in expected, such
  // as a recipient that should have been left out, gives -1 as well.
  for (size_t i = 0; i < expected.size(); ++i)
    if (expected[i].AUTOINC == top) return int(i);
  return -1;
}

}  // namespace

class RecipientsTest : public QObject {
  Q_OBJECT

 private slots:
  // The language is set here too because a failing check returns from its test at once and skips
  // the applyLanguage(0) at the end.
  void init() {
    FormFields::forgetHistory();
    applyLanguage(0);
  }

  // On both engines: the payers and recipients in a folder or on the server.
  void formRulesAndTheCounters_data() {
    QTest::addColumn<bool>("onServer");
    QTest::newRow("folder") << false;
    QTest::newRow("server") << true;
  }
  void formRulesAndTheCounters() {
    QFETCH(bool, onServer);
    UiScratch dir;
    // Has to run before the payer is made, so that the payer is stored on the server. Without a
    // server the row is skipped.
    if (onServer && useFreshServerOffice().isEmpty()) QSKIP(qPrintable(PgTestServer::skipReason()));
    const int32_t payer = currentPayer();
    BrowseT4Edata w;
    w.show();
    QString name, box14, title;
    bool stoppedOnSin = false;
    QString sinCaption;
    int sinMessages = 0;
    whenDialogOpens<UpdateEmployee>([&](UpdateEmployee* f) {
      activate(f);
      title = f->windowTitle();
      retype(f->surnameEdit(), "Smith");
      retype(f->givenEdit(), "Ann");
      retype(f->initialEdit(), "B");
      retype(f->boxEdit("15"), "100");
      retype(f->boxEdit("17"), "50");
      retype(f->boxEdit("33"), "25");
      // Leaving box 33 makes the form take its amount in. Box 14 is then the sum 100 + 50 + 25 =
      // 175.00, and the full name has been put together from surname, given name and initial.
      f->boxEdit("36")->setFocus();
      name = f->nameEdit()->text();
      box14 = f->boxEdit("14")->text();
      f->sinEdit()->setFocus();
      // Under the check-digit rule of Canadian SINs the digits of 123456789 add up to 47, which is
      // not a multiple of ten; those of 123456782, typed later, add up to 40.
      QTest::keyClicks(f->sinEdit(), "123456789");
      // Two answers are ready although one message is expected. A second message would then be
      // answered and counted instead of holding up the test.
      MessageBoxAnswers ok({QMessageBox::Ok, QMessageBox::Ok});
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
      stoppedOnSin = f->isVisible();
      sinCaption = ok.count() ? ok.last().caption : QString();
      sinMessages = ok.count();  // leaving the entry and the OK pass: one message
      retype(f->sinEdit(), "123456782");
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QCOMPARE(title, QString("Adding an Employee"));
    QCOMPARE(name, QString("Smith, Ann B"));
    QCOMPARE(box14, QString("175.00"));
    QVERIFY(stoppedOnSin);
    QCOMPARE(sinCaption, QString("SIN and GST validation"));
    QCOMPARE(sinMessages, 1);
    QCOMPARE(shown(w)->NAME_01.str(), QString("Smith, Ann B"));
    QCOMPARE(shown(w)->SIN_1, 123456782);
    QCOMPARE(shown(w)->PRINT_T4E, uint8_t(1));
    QCOMPARE(w.identityLines()[0]->text(), QString("Smith, Ann B"));
    QCOMPARE(w.boxValue("14")->text(), QString("175.00"));
    // One recipient on file and one slip: insert moved both counters in the stored payer.
    QCOMPARE(counters(payer), std::make_pair(1, 1));

    // Only box 24 left: no slip. The slip counter follows, on file stays.
    whenDialogOpens<UpdateEmployee>([](UpdateEmployee* f) {
      activate(f);
      // The boxes that make up the total go back to zero, so box 14 does too, and the print flag
      // falls with it.
      retype(f->boxEdit("15"), "0");
      retype(f->boxEdit("17"), "0");
      retype(f->boxEdit("33"), "0");
      retype(f->boxEdit("24"), "12.50");
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.changeButton(), Qt::LeftButton);
    QCOMPARE(shown(w)->PRINT_T4E, uint8_t(0));
    QCOMPARE(shown(w)->T4E_14_TOTALBENEFITSPAID.scaled, int64_t(0));
    // Amounts are stored in hundredths, 12.50 as 1250.
    QCOMPARE(shown(w)->T4E_24_NONRESIDENTTAX.scaled, int64_t(1250));
    QCOMPARE(counters(payer), std::make_pair(1, 0));

    MessageBoxAnswers yes({QMessageBox::Yes});
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QVERIFY(w.list()->isEmpty());
    // The slip counter stays at 0 and does not go below it, because the deleted recipient had no
    // slip to take off.
    QCOMPARE(counters(payer), std::make_pair(0, 0));
  }

  void deleteNamesTheRecipientAndNoIsTheDefault_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("who");
    // %1 and %2 are filled in below with the chosen recipient's name and identifier, both trimmed.
    QTest::newRow("en") << 0 << "Confirm Delete" << "Recipient: %1, identifier %2";
    QTest::newRow("fr") << 1 << "Confirmer suppression" << QString::fromUtf8("Employé : %1, identificateur %2");
  }
  void deleteNamesTheRecipientAndNoIsTheDefault() {
    QFETCH(int, language);
    QFETCH(QString, caption);
    QFETCH(QString, who);
    UiScratch dir;
    seedPayers(1, 3);
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    applyLanguage(uint8_t(language));
    BrowseT4Edata w;
    showActive(w);
    QTRY_COMPARE(w.list()->rowsShown(), 3);
    // The middle one of three, so that deleting the first or the last row by mistake would show.
    w.list()->setCurrentIndex(1);
    // Copied, because the row behind the pointer goes away with the delete.
    const Employee chosen = *w.highlighted();
    {
      MessageBoxAnswers no({QMessageBox::No});
      QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
      QCOMPARE(no.count(), 1);
      QCOMPARE(no.last().caption, caption);
      QVERIFY2(no.last().text.startsWith(who.arg(chosen.NAME_01.str().trimmed(), chosen.USER_ID.str().trimmed())),
               qPrintable(no.last().text));
      QCOMPARE(no.last().defaultButton, QMessageBox::No);
      // No must leave the list as it was; the same recipient is deleted in the second round.
      QCOMPARE(w.list()->rowsShown(), 3);
    }
    MessageBoxAnswers yes({QMessageBox::Yes});
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    QTRY_COMPARE(w.list()->rowsShown(), 2);
    // The row count alone would not tell which recipient went, so the two left are checked by
    // number.
    for (int i = 0; i < 2; ++i)
      QVERIFY(static_cast<const Employee*>(w.list()->rowAt(i))->AUTOINC != chosen.AUTOINC);
  }

  void anOpenListShowsRecipientsStoredByAnotherWindow() {
    UiScratch dir;
    const int32_t payer = currentPayer();
    BrowseT4Edata w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.list()->isEmpty());
    Session other;
    RecipientStore store(other);
    QVERIFY(store.open().ok());
    Employee e = newRecipient(payer, G());
    e.NAME_01 = "Stored, Elsewhere";
    QVERIFY(store.insert(e).ok());
    // No waiting here: the open list has to show the new recipient by the time insert() returns.
    QCOMPARE(w.list()->rowsShown(), 1);
    QCOMPARE(shown(w)->NAME_01.str(), QString("Stored, Elsewhere"));
    // Another payer's recipients leave this list as it is.
    Payer p = newPayer(G());
    PayerStore payers(other);
    QVERIFY(payers.open().ok());
    QVERIFY(payers.insert(p).ok());
    Employee elsewhere = newRecipient(p.AUTOINC, G());
    QVERIFY(store.insert(elsewhere).ok());
    QCOMPARE(w.list()->rowsShown(), 1);
  }

  // One form is taken through three kinds of refusal before it saves: an amount too large for its
  // box, told on leaving the box; a rate out of range, which stops OK without a message; and more
  // than six of the limited boxes filled, told on OK. The texts are collected inside the handler
  // and compared after the form has closed.
  void limitsOfTheBoxes() {
    UiScratch dir;
    const int32_t payer = currentPayer();
    BrowseT4Edata w;
    w.show();
    QString tooLarge, kept, sixCaption, sixText;
    bool rateStopped = false, sixStopped = false, allMarked = true, focusOn18 = false;
    // Starts at a count that can't occur, because 0 is the expected result and would otherwise
    // hold even if the handler never ran.
    int messagesForRate = -1;
    whenDialogOpens<UpdateEmployee>([&](UpdateEmployee* f) {
      activate(f);
      QTest::keyClicks(f->surnameEdit(), "Lee");
      MessageBoxAnswers ok({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
      // One cent more than the box holds. The refused text has to stay in the entry so the
      // operator can correct it.
      retype(f->boxEdit("15"), "100000");
      f->boxEdit("17")->setFocus();
      QTRY_VERIFY(ok.count() == 1);
      tooLarge = ok.last().text;
      kept = f->boxEdit("15")->text();
      retype(f->boxEdit("15"), "99999.99");
      for (const char* b : {"18", "24", "26", "27", "33", "36"}) retype(f->boxEdit(b), "10");
      // Box 07 out of range: refused without a word.
      retype(f->boxEdit("07"), "101");
      // The message about box 15 is already in the count, so the silent refusal is measured from
      // here.
      const int before = ok.count();
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
      rateStopped = f->isVisible();
      messagesForRate = ok.count() - before;
      retype(f->boxEdit("07"), "100");
      // Seven of the limited boxes: 26 + 27 fill box 30 as the seventh.
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
      sixStopped = f->isVisible();
      sixCaption = ok.last().caption;
      sixText = ok.last().text;
      // All seven filled boxes are marked, not just the one too many, since the operator decides
      // which to empty. The focus goes to box 18, the first of them.
      for (const char* b : {"18", "24", "26", "27", "30", "33", "36"})
        allMarked = allMarked && UpdateEmployee::isMarked(f->boxEdit(b));
      focusOn18 = f->focusWidget() == f->boxEdit("18");
      retype(f->boxEdit("27"), "-10");  // box 30 back to zero; a negative does not count
      // Boxes 18, 24, 26, 33 and 36 are left, five of the allowed six: 27 is negative and 30 is 10
      // - 10 = 0.
      QTest::mouseClick(f->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.insertButton(), Qt::LeftButton);
    QCOMPARE(tooLarge, QString("Box 15 holds at most 99,999.99.\nEnter an amount that fits; nothing was changed."));
    QCOMPARE(kept, QString("100000"));
    QVERIFY(rateStopped);
    QCOMPARE(messagesForRate, 0);
    QVERIFY(sixStopped);
    QCOMPARE(sixCaption, QString("ERROR requiring correction"));
    QCOMPARE(sixText, QString("A maximum of six, please."));
    QVERIFY(allMarked);
    QVERIFY(focusOn18);
    // The largest amount the box holds, 99,999.99, stored in hundredths.
    QCOMPARE(shown(w)->T4E_15_REGULARBENEFITS.scaled, int64_t(9999999));
    QCOMPARE(shown(w)->T4E_07_REPAYMENTRATE, uint8_t(100));
    QCOMPARE(shown(w)->T4E_30_TOTALREPAYMENT.scaled, int64_t(0));
    QCOMPARE(counters(payer), std::make_pair(1, 1));
  }

  void listOrderAndLocatorsOnSeededData() {
    UiScratch dir;
    seedPayers(2, 300);
    globals().update([](GlobalValues& g) { g.currentPayer = 2; });
    BrowseT4Edata w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Only the recipients of the payer current when the list opened.
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    w.list()->goTop();
    QString previous;
    for (int i = 0; i < w.list()->rowsShown(); ++i) {
      const auto* e = static_cast<const Employee*>(w.list()->rowAt(i));
      // Payer 1 has become current since, but the list must go on showing the recipients of payer
      // 2.
      QCOMPARE(e->PAYERAUTOINC, 2);
      QVERIFY(previous <= e->NAME_01.str());  // case-sensitive name order
      previous = e->NAME_01.str();
    }
    // A capital letter, because this order tells capitals from small letters and "m" would sort
    // behind all the capitals.
    QTest::keyClicks(w.list()->view(), "M");
    QVERIFY(shown(w)->NAME_01.str() >= QString("M"));
    QTest::keyClick(w.list()->view(), Qt::Key_End, Qt::ControlModifier);
    const QString last = shown(w)->NAME_01.str();
    QTest::keyClick(w.list()->view(), Qt::Key_Up);
    // Not strictly smaller, because two recipients can share a name.
    QVERIFY(shown(w)->NAME_01.str() <= last);
    // The second tab sorts by identifier, so from here on identifiers are compared and not names.
    w.tabs()->setCurrentIndex(1);
    w.list()->goTop();
    const QString firstId = shown(w)->USER_ID.str();
    w.list()->lineDown();
    QVERIFY(firstId <= shown(w)->USER_ID.str());
  }

  // One recipient in the middle of the first page stored with a print flag of 2:
  // the list leaves it out, says so once with the file layer's message, and lists
  // the recipients after it, on opening, paging backwards over it and on a jump of
  // the locator to it.
  void anUnusableRecipientIsToldAndTheRowsAfterItStayListed() {
    UiScratch dir;
    seedPayers(1, 60);
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    std::vector<Employee> listed = recipientsByName(1);
    QCOMPARE(listed.size(), size_t(60));
    // The first recipient of a letter, a few rows down: the locator's letter finds it.
    size_t bad = 2;
    while (bad < 8 && listed[bad].NAME_01.str().at(0) == listed[bad - 1].NAME_01.str().at(0)) ++bad;
    // Reaching 8 means no change of letter was found in the first rows, and the test would have
    // nothing to aim the locator at.
    QVERIFY(bad < 8);
    const QChar letter = listed[bad].NAME_01.str().at(0);
    sqlite3* db = nullptr;
    // Opened directly with SQLite, so the value 2 goes into the table without passing through the
    // file layer.
    QCOMPARE(sqlite3_open(recipientFileName().toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = "UPDATE Employee SET PRINT_T4E = 2 WHERE AUTOINC = " + QByteArray::number(listed[bad].AUTOINC);
    const int done = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    const int changes = sqlite3_changes(db);
    sqlite3_close(db);
    QCOMPARE(done, SQLITE_OK);
    // Makes sure the update hit exactly one record; a number that matched nothing would also
    // return SQLITE_OK.
    QCOMPARE(changes, 1);
    // From here on listed is what the list should show, 59 recipients, and listed[bad] is the one
    // that followed the damaged recipient.
    listed.erase(listed.begin() + std::ptrdiff_t(bad));

    MessageBoxAnswers answers({});
    // True when exactly one message has been added since before and it has the right caption and
    // names both the file and the field. A repeated message fails it just as a missing one does.
    const auto toldOnce = [&](int before) {
      QTest::qWait(100);  // a second message would show by now
      if (answers.count() != before + 1) return false;
      const auto& m = answers.last();
      return m.caption == "Record Retrieval Error" && m.text.contains(QFileInfo(recipientFileName()).fileName()) &&
             m.text.contains("PRINT_T4E");
    };
    BrowseT4Edata w;
    w.show();  // the message takes the activation while it shows
    BrowseList* list = w.list();
    QTRY_VERIFY(answers.count() == 1);
    QVERIFY2(toldOnce(0), qPrintable(answers.last().text));
    // The first page must reach past the gap, or the order check after it would say nothing about
    // the rows behind the damaged recipient.
    QVERIFY(size_t(list->rowsShown()) > bad + 1);
    QVERIFY(showsInOrder(list, listed, 0));

    // To the end, then back a page at a time over the damaged recipient.
    QTest::keyClick(list->view(), Qt::Key_End, Qt::ControlModifier);
    // The jump to the end does not pass the damaged recipient, so no second message is due. The
    // last page has to start rowsShown() places before the end of listed.
    QCOMPARE(answers.count(), 1);
    QVERIFY(showsInOrder(list, listed, listed.size() - size_t(list->rowsShown())));
    // Limited to 20 pages, so a list that gets stuck ends the loop and fails the check after it
    // instead of running on.
    for (int i = 0; i < 20 && placeOfTopRow(list, listed) != 0; ++i) {
      QTest::keyClick(list->view(), Qt::Key_PageUp);
      // A top row that is not in listed gives -1. It is raised to 0, and the comparison then fails
      // on that very row.
      QVERIFY(showsInOrder(list, listed, size_t(std::max(0, placeOfTopRow(list, listed)))));
    }
    QCOMPARE(placeOfTopRow(list, listed), 0);
    // Passing the damaged recipient again on the way up is a new read of it, so one more message
    // is due.
    QVERIFY2(toldOnce(1), qPrintable(answers.last().text));
    QTest::keyClick(list->view(), Qt::Key_PageUp);  // at the top: nothing more to tell
    QTest::keyClick(list->view(), Qt::Key_PageDown);
    QCOMPARE(answers.count(), 2);

    // The locator's letter lands on the recipient after the damaged one, not at the end.
    QTest::keyClick(list->view(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(list->view(), QString(letter));
    QVERIFY2(toldOnce(2), qPrintable(answers.last().text));
    // The top row is the recipient after the damaged one, even if its name starts with a later
    // letter, and it is highlighted as well.
    QVERIFY(showsInOrder(list, listed, bad));
    QCOMPARE(shown(w)->AUTOINC, listed[bad].AUTOINC);
  }

  // The recipient file damaged under the open list: a move that cannot read says
  // so with the file layer's message, once, and does not read on past it.
  void aFileThatCannotBeReadIsToldOnEachMove() {
    UiScratch dir;
    seedPayers(1, 60);
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    MessageBoxAnswers answers({});
    BrowseT4Edata w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.list()->rowsShown() > 3);
    QCOMPARE(answers.count(), 0);
    // Done while the list has the file open, and after its first rows were read without a message,
    // so the messages below come from the moves alone.
    QVERIFY(damagePage(recipientFileName(), "Employee") && countAChange(recipientFileName()));
    // Both moves run on the same open list: having told the error for Ctrl+End must not silence it
    // for Ctrl+Home.
    for (const auto& [move, key] : {std::pair{"Ctrl+End", Qt::Key_End}, {"Ctrl+Home", Qt::Key_Home}}) {
      const int before = answers.count();
      QTest::keyClick(w.list()->view(), key, Qt::ControlModifier);
      QTRY_VERIFY2(answers.count() > before, move);
      // The first message has come; this leaves time for a second one, which would mean the list
      // read on after the failure.
      QTest::qWait(100);
      QVERIFY2(answers.count() == before + 1, move);
      QCOMPARE(answers.last().caption, QString("Record Retrieval Error"));
      // "malformed" comes from SQLite's own text for a damaged database, so the file layer has to
      // pass that text on together with the file name.
      QVERIFY2(answers.last().text.contains("malformed") &&
                   answers.last().text.contains(QFileInfo(recipientFileName()).fileName()),
               qPrintable(answers.last().text));
    }
  }

  void totalsViewRecountsAndStores() {
    UiScratch dir;
    seedPayers(1, 1500);
    // Counters made wrong on purpose.
    {
      Session s;
      File<Payer> p(s, payerFileName);
      p.open();
      p.fetchByAutoNumber(1);
      // With 1500 recipients on file a 7 can't be right, so it tells an untouched counter from a
      // recounted one.
      p->NUMBERONFILE = 7;
      p->NUMBERSLIPST4E = 7;
      p.update();
    }
    int64_t onFile = 0, slips = 0, box15 = 0;
    {
      Session s;
      File<Employee> e(s, recipientFileName);
      e.open();
      e.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(1)});
      // Works out the expected totals without the view. Every recipient counts as on file, but its
      // box 15 goes into the total only if it has a slip. The sum is kept in hundredths, so
      // nothing is rounded.
      while (e.next().ok()) {
        ++onFile;
        if (e->PRINT_T4E) {
          ++slips;
          box15 += e->T4E_15_REGULARBENEFITS.scaled;
        }
      }
    }
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    BrowseT4Edata w;
    w.show();
    // Cancel at once: nothing is written.
    whenDialogOpens<ShowTotalsT4E>([](ShowTotalsT4E* t) { QTest::mouseClick(t->cancelButton(), Qt::LeftButton); });
    QTest::mouseClick(w.totalsButton(), Qt::LeftButton);
    QCOMPARE(counters(1), std::make_pair(7, 7));

    QString title, percent, onFileText, slipsText, box15Text;
    bool closeFocused = false;
    whenDialogOpens<ShowTotalsT4E>([&](ShowTotalsT4E* t) {
      title = t->windowTitle();
      // The recount goes on while the dialog is open, so the texts are read only once it has
      // finished, with up to 20 seconds allowed, and before the click that closes the dialog.
      QTRY_VERIFY_WITH_TIMEOUT(t->finished(), 20000);
      percent = t->percentText()->text();
      onFileText = t->onFileValue()->text();
      slipsText = t->slipsValue()->text();
      box15Text = t->boxTotal("15")->text();
      closeFocused = t->closeButton()->hasFocus();
      QTest::mouseClick(t->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.totalsButton(), Qt::LeftButton);
    QCOMPARE(title, QString("Processing Records"));
    QCOMPARE(percent, QString("100% Complete"));
    QCOMPARE(onFileText, QString::number(onFile));
    QCOMPARE(slipsText, QString::number(slips));
    QCOMPARE(box15Text, formatAmount(box15));
    QVERIFY(closeFocused);
    // The stored counters now agree with the test's own count, so the recount has replaced both
    // sevens.
    QCOMPARE(counters(1), std::make_pair(int(onFile), int(slips)));
  }

  void frenchCaptions() {
    UiScratch dir;
    currentPayer();
    applyLanguage(1);
    BrowseT4Edata w;
    QCOMPARE(w.windowTitle(), QString("Parcourir les Employés"));
    QCOMPARE(w.boxCaption("15")->text(), QString("15 Regular"));
    QCOMPARE(w.boxCaption("21")->text(), QString("21    \" non imposable"));
    QCOMPARE(w.closeButton()->text(), QString("&Fermer"));
    applyLanguage(0);
    // A newly built list has to be English again, which shows that the texts follow the language
    // in force when a window is built.
    QCOMPARE(BrowseT4Edata().boxCaption("21")->text(), QString("21    \" non-taxable"));
  }
};

QTEST_MAIN(RecipientsTest)
#include "recipients_uitest.moc"
