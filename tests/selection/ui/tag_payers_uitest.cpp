/*
 * Opens the payer tagging window on scratch data files, works its widgets as a user would, and
 * checks both what the window shows and what ends up stored. The window is reached in three ways:
 * a blocking call that returns a count, a non-blocking opening that reports the count through a
 * callback, and direct construction when only the display matters. The selected operator and payer
 * and the interface language are process-wide state, so tests set them before a window is built.
 * Tags are keyed by operator and job, which is why many checks look at a second job as well.
 */
#include <signal.h>
#include <sys/wait.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "selection/ui/selection_steps.h"
#include "selection/ui/tag_payers.h"
#include "selection_ui_support.h"
#include "shell/language.h"
#include "shell/ui/main_frame.h"

using namespace t4e;
using namespace t4e::ui;
using namespace t4e::testing;

namespace {

TagPayersWindow* findWindow() { return visible<TagPayersWindow>(); }

// Loads the payer into the shared record buffer, lets the callback edit it there, and writes it
// back. A failed check returns from this helper only, so the calling test runs on although it is
// already marked as failed.
void setPayer(Files& f, int32_t number, const std::function<void(Payer&)>& change) {
  QVERIFY(f.payers.fetchByAutoNumber(number).ok());
  change(f.payers.rec);
  QVERIFY(f.payers.update().ok());
}

// Reads the tags through a reader of its own, so it sees what is stored and not what the window
// displays. QVERIFY cannot be used in a function that returns a value; a failed open therefore
// yields a text that no expected list contains.
QStringList taggedPayerNames(Files& f, int16_t job) {
  TaggedPayers tagged(f.session, kOperator, job);
  if (!tagged.open().ok()) return {"not open"};
  QStringList out;
  while (tagged.next()) out << tagged.row().SUMNAME.str();
  return out;
}

}  // namespace

class TagPayersTest : public QObject {
  Q_OBJECT

 private slots:
  // By default Qt quits the application when its last window closes, and these tests open and
  // close windows one after another in a single process.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  void refusesWithoutOperator() {
    UiScratch dir;
    MessageBoxAnswers answers({QMessageBox::Ok});
    QCOMPARE(TagPayers(job::Reconciliation, 1), 0);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, QString("Operator Required"));
    QVERIFY(!findWindow());
  }

  void preTagsTheCurrentPayerAndHandsBackTheTaggedPayers() {
    UiScratch dir;
    Files f;
    // Created out of name order, so the expected Alpha, Mid, Zulu proves sorting. Mid is listed
    // here despite its 0, whereas the filing job below leaves such a payer out.
    const int32_t zulu = f.payer("Zulu", 1, "Z1"), alpha = f.payer("Alpha", 1, "A9"), mid = f.payer("Mid", 0, "M5");
    selectOperatorAndPayer(mid);
    f.tag(kOperator, job::Reconciliation, zulu);  // the last selection of the job
    f.tag(kOperator, job::RecipientList, zulu);

    // -1 means the callback has not run; 0 would not do, because cancelling reports 0.
    int32_t count = -1;
    openTagPayers(job::Reconciliation, 1, [&](int32_t n) { count = n; });
    TagPayersWindow* w = findWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QString("Select for Reconciliation Report - All Payers"));
    QCOMPARE(shownTexts(*w), QStringList({"Alpha", "Mid", "Zulu"}));
    QCOMPARE(taggedTexts(*w), QStringList({"Mid"}));  // pre-tagged; the old tags went
    QCOMPARE(f.tagCount(kOperator, job::RecipientList), 1);
    w->tabs()->setCurrentIndex(1);
    QCOMPARE(shownTexts(*w), QStringList({"Alpha", "Mid", "Zulu"}));
    QCOMPARE(shownTexts(*w, 2), QStringList({"A9", "M5", "Z1"}));
    // Row 2 on the second tab is Zulu, code Z1. Together with the pre-tagged Mid that makes the 2
    // reported below.
    w->list()->setCurrentIndex(2);
    click(w->tagButton());
    click(w->continueButton());
    QTRY_COMPARE(count, 2);
    QCOMPARE(taggedPayerNames(f, job::Reconciliation), QStringList({"Mid", "Zulu"}));
    (void)alpha;
  }

  // While another process runs a selection or print run of the operator, the
  // window does not open: the operator is told, and the tags stay as they are.
  void anotherRunOfTheOperatorKeepsTheWindowClosed() {
    UiScratch dir;
    Files f;
    const int32_t zulu = f.payer("Zulu", 1, "Z1");
    selectOperatorAndPayer(zulu);
    f.tag(kOperator, job::Reconciliation, zulu);
    const int holder = forkLockHolder(QDir::current().absoluteFilePath(QString("T4EOPR%1.LCK").arg(kOperator)));
    // Stops the test if there is no child process: kill() with 0 or -1 would signal a whole group
    // of processes instead of one.
    QVERIFY(holder > 0);
    {
      MessageBoxAnswers answers({QMessageBox::Ok});
      QCOMPARE(TagPayers(job::Reconciliation, 1), 0);
      QCOMPARE(answers.count(), 1);
      QCOMPARE(answers.last().text, QString("The operator %1 is running another selection or print run").arg(kOperator));
      QVERIFY(!findWindow());
      QCOMPARE(f.tagCount(kOperator, job::Reconciliation), 1);
    }
    kill(holder, SIGKILL);
    // Waits until the child has really ended, since its lock is released only then and the next
    // opening would otherwise race with it.
    waitpid(holder, nullptr, 0);
    openTagPayers(job::Reconciliation, 1, [](int32_t) {});
    QVERIFY(findWindow());  // the lock went with its process
    findWindow()->close();
  }

  void aCurrentPayerThatIsGoneIsCleared() {
    UiScratch dir;
    Files f;
    f.payer("Kept");
    const int32_t gone = f.payer("Gone");
    selectOperatorAndPayer(gone);
    QVERIFY(f.payers.fetchByAutoNumber(gone).ok());
    QVERIFY(f.payers.remove().ok());
    MainFrame frame;
    QVERIFY(frame.initialise());
    // The deleted number is made current once the frame exists, so clearing it has to reach the
    // status bar as well as the global state.
    selectOperatorAndPayer(gone);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    int32_t count = -1;
    openTagPayers(job::PayerLabels, 1, [&](int32_t n) { count = n; });
    TagPayersWindow* w = findWindow();
    QVERIFY(w);
    QCOMPARE(G().currentPayer, 0);
    QCOMPARE(frame.statusText(StatusZone::Payer), QString("Payer = "));
    // Pre-tagging was asked for, but with the current payer cleared there is nothing to tag.
    QVERIFY(taggedTexts(*w).isEmpty());
    // A child window of the frame: nothing else is blocked while it is open.
    QVERIFY(frame.mdiArea()->subWindowList().size() == 1);
    QVERIFY(!QApplication::activeModalWidget());
    click(w->cancelButton());
    QTRY_COMPARE(count, 0);
  }

  void filingListsOnlyPayersReadyForTheTransmittersReturn() {
    UiScratch dir;
    storeTransmitter("2");
    Files f;
    const int32_t ready = f.payer("Ready"), original = f.payer("Original"), paper = f.payer("Paper");
    const int32_t noSlips = f.payer("No slips", 0);
    // Each rejected payer differs from Ready in one respect: Original has data type 1 where the
    // transmitter has 2, Paper has filing method 2 instead of 3, and No slips was created with 0.
    for (int32_t p : {ready, original, paper, noSlips})
      setPayer(f, p, [p, original, paper](Payer& r) {
        r.DATAORGAMCXL = p == original ? "1" : "2";
        r.FILINGMETHOD = p == paper ? "2" : "3";
      });
    selectOperatorAndPayer(0);
    TagPayersWindow w(job::InternetFiling, true);
    showAndWait(w);
    QCOMPARE(w.windowTitle(), QString("Select for Make RevCan T4E Diskette - All Payers"));
    QCOMPARE(shownTexts(w), QStringList({"Ready"}));
    QCOMPARE(shownTexts(w, 3), QStringList({"Amended"}));
  }

  void slipsQueueTheRecipientsOfTheTaggedPayers() {
    UiScratch dir;
    Files f;
    const int32_t a = f.payer("A"), b = f.payer("B");
    f.recipient(a, "A1");
    f.recipient(a, "A2", false);
    f.recipient(b, "B1", false);  // payer B has no slip to print
    selectOperatorAndPayer(a);
    int32_t count = -1;
    // TagPayers blocks until its window closes, so the clicks are queued first and run inside its
    // event loop. Continue must come last, or the call would not return.
    QTimer::singleShot(0, [&] {
      TagPayersWindow* w = findWindow();
      click(w->tagAllButton());
      click(w->showButton());
      // Read while only tagged payers are shown: 2 means that B is tagged too, although it adds
      // nothing to the queue.
      count = w->list()->rowsShown();
      QCOMPARE(w->windowTitle(), QString("Select for T4E Slips Tagged Payers Only"));
      click(w->continueButton());
    });
    // The result counts queued recipients, not payers: A1 is the only one with a slip, so two
    // tagged payers give 1.
    QCOMPARE(TagPayers(job::Slips, 1), 1);
    QCOMPARE(count, 2);
  }

  void thePaneShowsAddressCountsAndNotes() {
    UiScratch dir;
    // The country is stored as a number, and its name in the address comes from these tables.
    QVERIFY(ensureCodeTables().ok());
    Files f;
    const int32_t p = f.payer("Acme");
    setPayer(f, p, [](Payer& r) {
      r.SLIPADDR_01 = "1 High St";
      r.SLIPCITY = "London";
      r.SLIPPROV = "ZZ";
      r.PDL_SLIPCOUNTRY = 1078;
      r.NUMBERSLIPST4E = 12;
      r.NUMBERONFILE = 15;
      r.MEMO = "Call before filing";
    });
    selectOperatorAndPayer(p);
    TagPayersWindow w(job::TransferData, false);
    showAndWait(w);
    QStringList lines;
    for (QLabel* l : w.addressLines()) lines << l->text();
    // The province ZZ does not appear beside the city, and the unused fifth line stays blank.
    QCOMPARE(lines, QStringList({"Acme", "1 High St", "London", "United Kingdom", ""}));
    QCOMPARE(w.slipsCount()->text(), QString("12"));
    QCOMPARE(w.onFileCount()->text(), QString("15"));
    QCOMPARE(w.notes()->text(), QString("Call before filing"));
    QVERIFY(taggedTexts(w).isEmpty());  // not pre-tagged
  }

  void frenchTexts() {
    UiScratch dir;
    Files f;
    const int32_t p = f.payer("Acme");
    setPayer(f, p, [](Payer& r) { r.DATAORGAMCXL = "3"; });
    selectOperatorAndPayer(p);
    applyLanguage(1);
    {
      TagPayersWindow w(job::AuditReport, true);
      showAndWait(w);
      QCOMPARE(w.windowTitle(), QString("Sélectionner pour Rapport Vérification - T4E - Tous Payeurs"));
      QAbstractItemModel* m = w.list()->view()->model();
      QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Nom de Sommaire"));
      QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Code de Tri"));
      QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("Type de données"));
      QCOMPARE(shownTexts(w, 3), QStringList({"Annulé"}));
      QCOMPARE(w.numbersGroup()->title(), QString("Nombre"));
      click(w.showButton());
      QCOMPARE(w.windowTitle(), QString("Sélectionner pour Rapport Vérification - T4E Payeurs Choisis Seulement"));
      click(w.showButton());
      // After toggling, the title has no dash before "Tous Payeurs", unlike the title at opening.
      QCOMPARE(w.windowTitle(), QString("Sélectionner pour Rapport Vérification - T4E Tous Payeurs"));
      w.list()->setCurrentIndex(0);
      MessageBoxAnswers answers({QMessageBox::Ok});
      // The only payer is already highlighted, so no tagged row follows it and the message
      // appears.
      click(w.nextButton());
      QCOMPARE(answers.last().text, QString("Plus d'enregistrements choisis!"));
    }
    // The language outlives the test, so it is set back once the French window is destroyed.
    applyLanguage(0);
  }
};

// Supplies main() with the QApplication that widgets need. The .moc include must follow because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TagPayersTest)
#include "tag_payers_uitest.moc"
