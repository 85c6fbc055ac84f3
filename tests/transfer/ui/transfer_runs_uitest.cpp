/*
 * Exercises the copy, prior-year and special-file runs as an operator would, from the dialogs to
 * the files they store. A run's start returns to the test, which then fetches each window with
 * waitFor, types and clicks, and waits until Ended has noted the ended signal. MessageBoxAnswers
 * closes message boxes from a timer and keeps their contents for checking, so it is created before
 * the click or call that opens them. Each test works in a UiScratch, and the program's global
 * state supplies the default directories and payer.
 */
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "pg_server.h"
#include "selection/ui/tag_payers.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "transfer/special_import.h"
#include "transfer/transfer_fixture.h"
#include "transfer/ui/prior_dirs_dialog.h"
#include "transfer/ui/transfer_dirs_dialog.h"
#include "transfer/ui/transfer_runs.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;
using namespace transfer_test;

namespace {

// Watches a run to its end.
struct Ended {
  bool ended = false;
  // The lambda captures this, so an Ended has to stay in place until its run is over. A null run,
  // as start returns when it refuses, counts as ended, so waiting on it does not hang.
  explicit Ended(TransferRun* run) {
    if (run) QObject::connect(run, &TransferRun::ended, [this] { ended = true; });
    else ended = true;
  }
};

// Saves what the operator sees, for looking at it: under $T4E_SHOTS when set.
void shot(QWidget* w, const QString& name) {
  // Does nothing when the variable is unset or empty or the widget is null. The result of save is
  // dropped, so a picture that cannot be written does not fail a test.
  const QByteArray dir = qgetenv("T4E_SHOTS");
  if (!dir.isEmpty() && w) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

void becomeOperator() { globals().update([](GlobalValues& g) { g.user = 1; }); }

}  // namespace

class TransferRunsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { applyLanguage(0); }
  void cleanup() { applyLanguage(0); }

  // File > Copy Payer Data from another directory, as an operator does it: the
  // directories, the payers tagged, the copy, the summary; the data directory of
  // the program is the same afterwards.
  void copiesTaggedPayersToAnotherDirectory() {
    UiScratch dir;
    becomeOperator();
    const QString from = dir.path() + "from", to = dir.path() + "to";
    QDir().mkpath(from);
    QDir().mkpath(to);
    // Numbers follow this order: Beta 1, Alpha 2, Gamma 3. It differs from name order, so the
    // checks below can tell sorting by name from sorting by number.
    writePayers(from + "/" + kPayerFileName, from + "/" + kEmployeeFileName, {{"Beta", 2}, {"Alpha", 3}, {"Gamma", 1}});
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    // A copy taken before the run, to show at the end that the program's own directories and payer
    // were left alone.
    const GlobalValues before = G();

    Ended run(CopyPayerRun::start());
    TransferDirsDialog* dirs = waitFor<TransferDirsDialog>(10000);
    QVERIFY(dirs);
    QCOMPARE(dirs->windowTitle(), QString("Transfer Data"));
    QCOMPARE(dirs->fromEntry()->text(), before.dataPath);
    QVERIFY(!QApplication::activeModalWidget());
    dirs->fromEntry()->edit()->clear();
    QTest::keyClicks(dirs->fromEntry()->edit(), from);  // no trailing separator
    dirs->toEntry()->edit()->clear();
    QTest::keyClicks(dirs->toEntry()->edit(), to);
    shot(dirs, "transfer_data_en");
    QTest::mouseClick(dirs->continueButton(), Qt::LeftButton);

    TagPayersWindow* select = waitFor<TagPayersWindow>(10000);
    QVERIFY(select);
    QVERIFY2(!select->isTagged(1), "From is not the data directory: nothing pre-tagged");
    // Retried because the list may fill after the window appears; row 0 must show Alpha, number 2
    // in the source.
    QTRY_COMPARE(select->numberAt(0), 2);  // Alpha first: name order
    QTest::mouseClick(select->tagAllButton(), Qt::LeftButton);
    QTRY_VERIFY(select->isTagged(1) && select->isTagged(2) && select->isTagged(3));
    shot(select, "copy_tag_payers");
    MessageBoxAnswers boxes({QMessageBox::Ok});
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    // The end is awaited before the boxes are counted, so a second box opened during the run would
    // show up in the count.
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("Transfer Complete"));
    QVERIFY2(boxes.last().text.contains("Stored 3 payers with 6 recipients."), qPrintable(boxes.last().text));

    const auto copied = readAll(to + "/" + kPayerFileName, to + "/" + kEmployeeFileName);
    QCOMPARE(copied.size(), size_t(3));
    // Alpha was number 2 in the source and becomes 1 here, since the payers are stored in name
    // order and numbered afresh.
    QCOMPARE(copied.at(1).payer.SLIPNAME_01.str(), QString("Alpha"));  // payer-name order
    QCOMPARE(copied.at(1).recipients.size(), size_t(3));
    QCOMPARE(G().fileParent, before.fileParent);
    QCOMPARE(G().dataPath, before.dataPath);
    QCOMPARE(G().currentPayer, 1);
  }

  // The checks of Continue, in French: no data, then the same directory refused
  // with No (the default) and accepted with Yes.
  void continueChecksTheDirectoriesInFrench() {
    UiScratch dir;
    becomeOperator();
    applyLanguage(1);
    Ended run(CopyPayerRun::start());
    TransferDirsDialog* dirs = waitFor<TransferDirsDialog>(10000);
    QVERIFY(dirs);
    QCOMPARE(dirs->windowTitle(), QString::fromUtf8("Transférer données"));
    QCOMPARE(dirs->continueButton()->text(), QString("&Continuer"));
    {
      // The block limits these answers to one click; an object left alive would go on closing
      // boxes meant for the next step.
      MessageBoxAnswers boxes({QMessageBox::Ok});
      QTest::mouseClick(dirs->continueButton(), Qt::LeftButton);
      QTRY_COMPARE(boxes.count(), 1);
      QCOMPARE(boxes.last().caption, QString::fromUtf8("Aucune donnée disponible"));
      QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    }
    QVERIFY(dirs->isVisible());
    // Writing data while the dialog stays open lets the next Continue get past the no-data check
    // and reach the one for equal directories.
    writePayers(G().fileParent, G().fileChild, {{"Alpha", 1}});
    {
      MessageBoxAnswers boxes({QMessageBox::No});
      QTest::mouseClick(dirs->continueButton(), Qt::LeftButton);
      QTRY_COMPARE(boxes.count(), 1);
      QCOMPARE(boxes.last().caption, QString::fromUtf8("De = À"));
      QCOMPARE(boxes.last().defaultButton, QMessageBox::No);
    }
    QVERIFY(dirs->isVisible());
    shot(dirs, "transfer_data_fr");
    QTest::mouseClick(dirs->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(run.ended);
    // Still the one payer written above, so neither the refusals nor Cancel stored a copy.
    QCOMPARE(readAll(G().fileParent, G().fileChild).size(), size_t(1));
  }

  // File > Import 2011 Data in both languages: the texts built from the years, From
  // from last year's setting, To shown only; the import and its summary.
  void importsLastYearsData() {
    for (int language : {0, 1}) {
      // A new scratch directory per language, so the French import does not find the payer stored
      // by the English one and the size check of 1 holds.
      UiScratch dir;
      applyLanguage(uint8_t(language));
      const QString last = dir.path() + "last";
      QDir().mkpath(last);
      writePayers(last + "/" + kPayer2011FileName, last + "/" + kEmployee2011FileName, {{"Old Co", 4, "2011", 2}});
      QVERIFY(writeSetting(Setting::DataPathSLX11, last));  // without its separator
      Ended run(PriorImportRun::start());
      PriorDirsDialog* d = waitFor<PriorDirsDialog>(10000);
      QVERIFY(d);
      QCOMPARE(d->fromEntry()->text(), last + "/");
      QCOMPARE(d->toEntry()->text(), G().dataPath);
      QVERIFY(d->toEntry()->isReadOnly());
      for (QCheckBox* b : {d->taxYearBox(), d->amountsBox(), d->emptyBox()}) QVERIFY(b->isChecked());
      if (language == 0) {
        QCOMPARE(d->windowTitle(), QString("Transfer Prior Year's Data"));
        QCOMPARE(d->taxYearBox()->text(), QString("  Set tax year 2011 and prior to 2012?"));
        QCOMPARE(d->emptyBox()->text(), QString("  Delete recipients with no 2011 financial data?"));
      } else {
        QCOMPARE(d->windowTitle(), QString::fromUtf8("Transférer données de l'année précédente"));
        QCOMPARE(d->taxYearBox()->text(), QString::fromUtf8("  Régler l'année imposable 2011 et avant à 2012?"));
        QCOMPARE(d->amountsBox()->text(), QString::fromUtf8("  Régler données financières 2011 et avant à zéro?"));
      }
      shot(d, language ? "prior_fr" : "prior_en");
      // With the box left ticked, the two recipients without a slip, indexes 1 and 3, would be
      // left out and 2 stored instead of 4.
      QTest::mouseClick(d->emptyBox(), Qt::LeftButton);  // keep the recipients without a slip
      MessageBoxAnswers boxes({QMessageBox::Ok});
      QTest::mouseClick(d->continueButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
      QCOMPARE(boxes.count(), 1);
      QCOMPARE(boxes.last().caption, language ? QString::fromUtf8("Transfert terminé") : QString("Transfer Complete"));
      const auto imported = readAll(G().fileParent, G().fileChild);
      QCOMPARE(imported.size(), size_t(1));
      QCOMPARE(imported.begin()->second.payer.YEAR.str(), QString("2012"));
      QCOMPARE(imported.begin()->second.recipients.size(), size_t(4));
      // The source had two slips; the ticked amounts box sets the amounts to zero, so none is
      // left. The cast is there because QCOMPARE wants both sides of one type.
      QCOMPARE(int(imported.begin()->second.payer.NUMBERSLIPST4E), 0);
    }
  }

  // The Import window on an office that lives on a server: last year's files of a
  // folder go into its tables as into a folder's files.
  void importsLastYearsDataIntoAServerLocation() {
    UiScratch dir;
    // QSKIP returns from the test function, so without a server nothing below runs. The switch
    // comes before the run starts because the dialog takes To from the global data path.
    if (useFreshServerOffice().isEmpty()) QSKIP(qPrintable(PgTestServer::skipReason()));
    const QString last = dir.path() + "last";
    QDir().mkpath(last);
    writePayers(last + "/" + kPayer2011FileName, last + "/" + kEmployee2011FileName, {{"Old Co", 4, "2011", 2}});
    QVERIFY(writeSetting(Setting::DataPathSLX11, last));
    Ended run(PriorImportRun::start());
    PriorDirsDialog* d = waitFor<PriorDirsDialog>(10000);
    QVERIFY(d);
    QCOMPARE(d->toEntry()->text(), G().dataPath);
    QTest::mouseClick(d->emptyBox(), Qt::LeftButton);
    MessageBoxAnswers boxes({QMessageBox::Ok});
    QTest::mouseClick(d->continueButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("Transfer Complete"));
    const auto imported = readAll(G().fileParent, G().fileChild);
    QCOMPARE(imported.size(), size_t(1));
    QCOMPARE(imported.begin()->second.recipients.size(), size_t(4));
    QCOMPARE(int(imported.begin()->second.payer.NUMBERONFILE), 4);
  }

  // A From directory whose recipient file is missing is named at Continue.
  void priorImportNamesAMissingFile() {
    UiScratch dir;
    writePayers(dir.path() + kPayer2011FileName, dir.path() + kEmployee2011FileName, {{"Old Co", 1}});
    // Both files are written and one removed, so the payer file alone is present and the message
    // has to name the recipient file.
    QFile::remove(dir.path() + kEmployee2011FileName);
    QVERIFY(writeSetting(Setting::DataPathSLX11, dir.path()));
    Ended run(PriorImportRun::start());
    PriorDirsDialog* d = waitFor<PriorDirsDialog>(10000);
    QVERIFY(d);
    MessageBoxAnswers boxes({QMessageBox::Ok});
    QTest::mouseClick(d->continueButton(), Qt::LeftButton);
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("Transfer Not Possible"));
    QVERIFY(boxes.last().text.contains(dir.path() + kEmployee2011FileName));
    QVERIFY(d->isVisible());
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(run.ended);
    // The target payer file must not exist: the check stops the run before anything is created,
    // and Cancel adds nothing.
    QVERIFY(!QFile::exists(G().fileParent));
  }

  // File > Import Special Data: refused without a payer or a file; with both, the
  // lines imported and the one summary with the refused and noted lines.
  void importsTheSpecialFile() {
    UiScratch dir;
    QVERIFY(ensureCodeTables().ok());
    writePayers(G().fileParent, G().fileChild, {{"Alpha", 0}});
    {
      MessageBoxAnswers boxes({QMessageBox::Ok});
      // A refusal returns null, so there is no run to watch; the box is awaited separately through
      // the count.
      QVERIFY(!SpecialImportRun::start());
      QTRY_COMPARE(boxes.count(), 1);
      QCOMPARE(boxes.last().caption, QString("Payer Required"));
    }
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    {
      // With a payer chosen the first check passes, and the missing file is what stops the run.
      MessageBoxAnswers boxes({QMessageBox::Ok});
      QVERIFY(!SpecialImportRun::start());
      QTRY_COMPARE(boxes.count(), 1);
      QCOMPARE(boxes.last().caption, QString("Special File Missing"));
    }
    QVERIFY(QFile::copy(QStringLiteral(T4E_FIXTURES) + "/transfer/SPECIAL.prn", dir.path() + kSpecialFileName));
    // No MessageBoxAnswers lives here: it would click the summary away before its icon and text
    // could be read.
    Ended run(SpecialImportRun::start());
    // The summary, read as the operator reads it, then closed with OK.
    QMessageBox* summary = waitFor<QMessageBox>(10000);
    QVERIFY(summary);
    // The run must stay open while its summary is on screen, and ends after OK.
    QVERIFY(!run.ended);
    shot(summary, "special_summary");
    QCOMPARE(summary->icon(), QMessageBox::Warning);
    QVERIFY2(summary->text().contains("Lines read: 5; recipients stored: 3; lines refused: 2."), qPrintable(summary->text()));
    QVERIFY2(summary->text().contains("Line 6: box 17 holds \"12a\""), qPrintable(summary->text()));
    QTest::mouseClick(summary->button(QMessageBox::Ok), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QVERIFY(QFile::exists(dir.path() + "SPECIAL.log"));
    QCOMPARE(int(readAll(G().fileParent, G().fileChild).at(1).payer.NUMBERONFILE), 3);
  }
};

QTEST_MAIN(TransferRunsTest)
#include "transfer_runs_uitest.moc"
