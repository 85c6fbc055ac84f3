/*
 * Drives reports end to end through the print code into a private print server, then reads the
 * arriving jobs back to check name, queue, tray, copies, paper and page texts. Reports take two
 * routes: recorded pages replayed by printReport, and pages painted while streamReport runs. Two
 * helpers turn each callback-style call into a blocking one by spinning the event loop. The tests
 * share one server whose job list keeps growing, so most count jobs before printing and expect
 * exactly one more. Queues told to refuse jobs are not restored, and the last test stops the
 * server, so the order matters.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <optional>

#include "print_server.h"
#include "printing/paper_bins.h"
#include "printing/slip_settings.h"
#include "printing/ui/fn_select_printer.h"
#include "printing/ui/printer_pick.h"
#include "printing/ui/report_output.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

// Reports printed through a real print server: the job arrives under the report's
// name, on the printer named, with the paper bin and the copies, and its pages read
// back with their texts.
class PrintServerTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs these slots in the order they are declared. A new test that prints must stand
  // before the last one, and one that uses Office_Copier must stand before the test that makes
  // this queue refuse jobs.
  void initTestCase();
  void jobArrivesWithNameBinCopiesAndPages();
  void binsOfTheTableReachTheServer_data();
  void binsOfTheTableReachTheServer();
  void refusingQueueFallsBackToPdf();
  void printerDialogHandsBackTheChosenPrinter();
  void trayPickedInThePrinterOptionsIsShownAndSaved_data();
  void trayPickedInThePrinterOptionsIsShownAndSaved();
  void streamedReportStraightToTheServer();
  void everyJobIsOnLetterWhateverTheDefaultPaper();
  void streamedReportRefusedOrServerDownGoesToPdf();

 private:
  // Created once in initTestCase and kept for the whole run, so queues, refusals and finished jobs
  // carry over from one test to the next.
  std::unique_ptr<test::PrintServer> server_;
};

namespace {
// Records the pages without printing them. Each page has one text that tells its number and its
// job, such as "Page3 of Refused", so a test can tell from the server's copy which page of which
// report arrived.
Pages reportOf(int pages, const QString& job) {
  auto canvas = std::make_shared<report::RecordingCanvas>();
  canvas->beginDocument(job);
  for (int p = 1; p <= pages; ++p) {
    canvas->beginPage();
    canvas->text(QRect(1000, 1000, 0, 0), QString("Page%1 of %2").arg(p).arg(job), {}, report::Align::Left);
    canvas->endPage();
  }
  return canvas;
}

// Blocks until the callback has delivered the outcome, handling events meanwhile so that dialogs
// and timers still work. After 20 seconds it only warns and returns a default outcome, leaving the
// caller's comparisons to judge it.
OutputOutcome printAndWait(const Pages& pages, const PrinterChoice& choice) {
  bool called = false;
  OutputOutcome outcome;
  printReport(pages, choice, nullptr, [&](const OutputOutcome& o) {
    called = true;
    outcome = o;
  });
  if (!QTest::qWaitFor([&] { return called; }, 20000)) qWarning("printReport never ended");
  return outcome;
}
}  // namespace

void PrintServerTest::initTestCase() {
  server_ = std::make_unique<test::PrintServer>();
  // A skip in initTestCase skips every test of the class, so a machine without a print server
  // reports skips, not failures.
  if (!server_->running()) QSKIP(qPrintable("no print server: " + server_->skipReason()));
  QVERIFY2(server_->addQueue("Slips_Laser"), qPrintable(server_->skipReason()));
  QVERIFY2(server_->addQueue("Office_Copier"), qPrintable(server_->skipReason()));
  // A queue whose own paper is A4, as the system's default is in many places.
  QVERIFY2(server_->addQueue("Front_Desk", "A4"), qPrintable(server_->skipReason()));
  // Checks that Qt itself lists the new queue, since a printer Qt does not know would send the
  // later tests down another path.
  QVERIFY(QPrinterInfo::availablePrinterNames().contains("Slips_Laser"));
}

void PrintServerTest::jobArrivesWithNameBinCopiesAndPages() {
  const OutputOutcome o = printAndWait(reportOf(3, "FormT4ESlip3UpPlain"), {"Office_Copier", 1, 2});
  QCOMPARE(o.result, OutputOutcome::Printed);
  QCOMPARE(o.where, QString("Office_Copier"));
  // An absolute count works here because this is the first test to print. Later tests must add to
  // the number of jobs already there.
  const auto jobs = server_->waitForJobs(1);
  QCOMPARE(int(jobs.size()), 1);
  const test::PrintedJob& job = jobs.back();
  QCOMPARE(job.queue, QString("Office_Copier"));
  QCOMPARE(job.name, QString("FormT4ESlip3UpPlain"));
  QCOMPARE(job.copies, 2);
  QCOMPARE(job.mediaSource, QString("top"));
  QCOMPARE(job.state, 9);
  const QString text = test::PrintServer::documentText(job);
  // The document travels once, with the copies as a number beside it: three pages give three form
  // feeds here, while the finished output below has 3 x 2 = 6.
  QCOMPARE(text.count('\f'), 3);
  QVERIFY(text.contains("Page3 of FormT4ESlip3UpPlain"));
  // Through the server's filters into the queue's output file, the copies made by
  // the server (its fonts come out without their letters' names, so only the pages count).
  QCOMPARE(server_->outputText("Office_Copier").count('\f'), 6);
}

void PrintServerTest::binsOfTheTableReachTheServer_data() {
  QTest::addColumn<int>("bin");
  QTest::addColumn<QString>("media");
  QTest::newRow("lower tray") << 2 << "bottom";
  QTest::newRow("manual feed") << 4 << "manual";
  QTest::newRow("large bin") << 11 << "large-capacity";
  // Both this bin and the unknown 300 must reach the server with no media source at all, so the
  // empty text is the expected value and not a gap in the table.
  QTest::newRow("auto select: the printer's choice") << 265 << "";
  QTest::newRow("a bin not in the table") << 300 << "";
}

void PrintServerTest::binsOfTheTableReachTheServer() {
  QFETCH(int, bin);
  QFETCH(QString, media);
  const int before = int(server_->jobs().size());
  const QString name = QString("Bin%1").arg(bin);
  QCOMPARE(printAndWait(reportOf(1, name), {"Slips_Laser", bin, 1}).result, OutputOutcome::Printed);
  const auto jobs = server_->waitForJobs(before + 1);
  // The exact count also catches a report sent twice, which looking at the last job alone would
  // miss.
  QCOMPARE(int(jobs.size()), before + 1);
  QCOMPARE(jobs.back().name, name);
  QCOMPARE(jobs.back().mediaSource, media);
}

void PrintServerTest::refusingQueueFallsBackToPdf() {
  QVERIFY(server_->refuseJobs("Office_Copier"));
  const int before = int(server_->jobs().size());
  QString reason;
  // Set up before printing, because printAndWait does not return until the fallback dialog has
  // been answered. The reason is copied out while the dialog still exists, and rejecting it gives
  // the Cancelled outcome.
  whenDialogOpens<QDialog>([&](QDialog* d) {
    if (auto* l = d->findChild<QLabel*>("reason")) reason = l->text();
    d->reject();
  });
  const OutputOutcome o = printAndWait(reportOf(1, "Refused"), {"Office_Copier", -1, 1});
  QCOMPARE(o.result, OutputOutcome::Cancelled);
  QVERIFY2(reason.contains("could not be printed on \"Office_Copier\""), qPrintable(reason));
  QCOMPARE(int(server_->jobs().size()), before);
}

void PrintServerTest::printerDialogHandsBackTheChosenPrinter() {
  QWidget frame;
  // Owned by the frame, so it goes when the frame leaves the stack.
  auto* opener = new QDialog(&frame);
  opener->show();
  std::optional<PickedPrinter> picked;
  QPrintDialog* dialog = pickPrinter("Office_Copier", opener, [&](const PickedPrinter& p) { picked = p; });
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  // Only the window that opened it waits; the frame stays usable.
  QVERIFY(!opener->isEnabled());
  QVERIFY(frame.isEnabled());
  QCOMPARE(dialog->windowModality(), Qt::NonModal);
  auto* printers = dialog->findChild<QComboBox*>("printers");
  QVERIFY(printers);
  QCOMPARE(printers->currentText(), QString("Office_Copier"));
  printers->setCurrentIndex(printers->findText("Slips_Laser"));
  dialog->accept();
  QVERIFY(QTest::qWaitFor([&] { return picked.has_value(); }, 5000));
  QCOMPARE(picked->name, QString("Slips_Laser"));
  // No tray was touched in the dialog, so the pick carries 265, the same bin the table above calls
  // auto select.
  QCOMPARE(picked->paperBin, 265);
  QVERIFY(opener->isEnabled());

  // Cancelled: nothing is chosen.
  picked.reset();
  dialog = pickPrinter({}, opener, [&](const PickedPrinter& p) { picked = p; });
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  dialog->reject();
  // Gives a callback that wrongly comes late the time to arrive before its absence is checked.
  QTest::qWait(50);
  QVERIFY(!picked);
  QVERIFY(opener->isEnabled());
}

namespace {
// The list of a printer option in the toolkit's printer properties, known by one of its choices.
QComboBox* optionOffering(QWidget* dialog, const QString& choice) {
  // Returns the first list holding exactly this text, case included, or null when none does. Going
  // by a choice avoids relying on the object names inside Qt's own dialog.
  for (auto* list : dialog->findChildren<QComboBox*>())
    if (list->findText(choice) >= 0) return list;
  return nullptr;
}
}  // namespace

void PrintServerTest::trayPickedInThePrinterOptionsIsShownAndSaved_data() {
  // The queue's PPD offers its trays as "Printer Default", "Cassette" (Upper) and "Manual Feed".
  QTest::addColumn<QString>("choice");
  QTest::addColumn<QString>("tray");
  QTest::addColumn<QString>("saved");
  QTest::newRow("upper") << "Cassette" << "Upper tray" << "1";
  QTest::newRow("manual") << "Manual Feed" << "Manual feed" << "4";
  QTest::newRow("the printer's default") << "Printer Default" << "Auto select" << "265";
}

// "&Select a Different One" of the slips' printer window: the tray the operator picks
// in the dialog's printer options is the bin the window shows and Continue saves.
void PrintServerTest::trayPickedInThePrinterOptionsIsShownAndSaved() {
  QFETCH(QString, choice);
  QFETCH(QString, tray);
  QFETCH(QString, saved);
  UiScratch dir;
  applyLanguage(0);
  {
    IniFile ini = sharedSettings();
    // Starts from tray 2, which none of the rows expects to be saved (1, 4 or 265), so a pick that
    // changes nothing cannot pass.
    QVERIFY(ini.write(printing::kSlipSection, {{"Rcpt", "1"}, {"PaperTray", "2"}, {"Printer", "Slips_Laser"}}));
  }
  FnSelectPrinter w;
  w.show();
  QCOMPARE(w.trayField()->text(), QString("Lower tray"));
  QTest::mouseClick(w.selectPrinterButton(), Qt::LeftButton);
  QPrintDialog* dialog = nullptr;
  QVERIFY(QTest::qWaitFor([&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "PrinterPick" && top->isVisible()) dialog = qobject_cast<QPrintDialog*>(top);
    return dialog != nullptr;
  }, 5000));
  QCOMPARE(dialog->findChild<QComboBox*>("printers")->currentText(), QString("Slips_Laser"));
  auto* properties = dialog->findChild<QPushButton*>("properties");
  QVERIFY(properties);

  // The printer's properties open over the dialog and wait; pick the tray there.
  bool picked = false;
  // The timer must run before the properties button is clicked: that click returns only after the
  // options dialog has closed, so the tray has to be picked from inside its event loop.
  auto* finder = new QTimer(&w);
  connect(finder, &QTimer::timeout, [&, finder] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* options = qobject_cast<QDialog*>(top);
      if (!options || options == dialog || !options->isVisible()) continue;
      if (QComboBox* trays = optionOffering(options, "Manual Feed")) {
        // Stopped first, so that no further tick handles the dialog again while it is closing.
        finder->stop();
        trays->setCurrentIndex(trays->findText(choice));
        picked = true;
        options->accept();
        return;
      }
    }
  });
  finder->start(20);
  // A way out when no tray list turns up: after 10 seconds the other open dialogs are rejected,
  // the click returns, and the check on picked fails instead of the test hanging. With the finder
  // as context, the shot is dropped once the window and its timer are gone.
  QTimer::singleShot(10000, finder, [finder] {
    finder->stop();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible() && d->objectName() != "PrinterPick" &&
                                                 d->objectName() != "FnSelectPrinter")
        d->reject();
  });
  QTest::mouseClick(properties, Qt::LeftButton);
  QVERIFY2(picked, "the printer's options offer no tray list");
  dialog->accept();

  QCOMPARE(w.printerField()->text(), QString("Slips_Laser"));
  QCOMPARE(w.trayField()->text(), tray);
  QTest::mouseClick(w.continueButton(), Qt::LeftButton);
  QCOMPARE(w.result(), 1);
  // Reads the settings afresh; the "(absent)" default makes a missing key differ from every
  // expected value.
  QCOMPARE(sharedSettings().text(printing::kSlipSection, "PaperTray", "(absent)"), saved);
}

namespace {
// A report of `pages` pages painted straight onto its canvas.
ProduceReport paintPages(int pages, const QString& job) {
  // Unlike reportOf, this ends the document itself and passes on whether that succeeded, because
  // the canvas is the live output and the receiver waits for produced.
  return [pages, job](report::Canvas& canvas, std::function<void(bool)> produced) {
    canvas.beginDocument(job);
    for (int p = 1; p <= pages; ++p) {
      canvas.beginPage();
      canvas.text(QRect(1000, 1000, 0, 0), QString("Streamed%1").arg(p), {}, report::Align::Left);
      canvas.endPage();
    }
    produced(canvas.endDocument());
  };
}

// The streaming twin of printAndWait, with the same 20 second limit and the same default outcome
// when time runs out.
OutputOutcome streamAndWait(ProduceReport produce, const QString& job, const PrinterChoice& choice) {
  bool called = false;
  OutputOutcome outcome;
  streamReport(job, std::move(produce), choice, nullptr, [&](const OutputOutcome& o) {
    called = true;
    outcome = o;
  });
  if (!QTest::qWaitFor([&] { return called; }, 20000)) qWarning("streamReport never ended");
  return outcome;
}
}  // namespace

void PrintServerTest::streamedReportStraightToTheServer() {
  const int before = int(server_->jobs().size());
  QCOMPARE(streamAndWait(paintPages(2, "Streamed"), "Streamed", {"Slips_Laser", 3, 1}).result, OutputOutcome::Printed);
  const auto jobs = server_->waitForJobs(before + 1);
  QCOMPARE(int(jobs.size()), before + 1);
  QCOMPARE(jobs.back().name, QString("Streamed"));
  QCOMPARE(jobs.back().mediaSource, QString("middle"));
  const QString text = test::PrintServer::documentText(jobs.back());
  QCOMPARE(text.count('\f'), 2);
  QVERIFY(text.contains("Streamed2"));

  // A report abandoned while it is produced sends nothing.
  const ProduceReport abandoned = [](report::Canvas& canvas, std::function<void(bool)> produced) {
    canvas.beginDocument("Abandoned");
    canvas.beginPage();
    canvas.text(QRect(1000, 1000, 0, 0), "Half", {}, report::Align::Left);
    // Abandoned with a page still open; the document is then ended and failure reported, which
    // must come back as NotPrinted.
    canvas.abandon();
    canvas.endDocument();
    produced(false);
  };
  QCOMPARE(streamAndWait(abandoned, "Abandoned", {"Slips_Laser", -1, 1}).result, OutputOutcome::NotPrinted);
  // Leaves time for a stray job to show up before the count is compared.
  QTest::qWait(500);
  QCOMPARE(int(server_->jobs().size()), before + 1);
}

void PrintServerTest::everyJobIsOnLetterWhateverTheDefaultPaper() {
  // The forms are drawn for Letter: the pages are 612 by 792 points and the job
  // asks the server for Letter, on a queue whose default paper is A4 and on the others.
  for (const char* queue : {"Front_Desk", "Slips_Laser"}) {
    // Two queues by two routes make four jobs, each with a name of its own, such as
    // LetterFront_DeskStreamed, by which it is found again.
    for (bool streamed : {false, true}) {
      const QString name = QString("Letter%1%2").arg(queue).arg(streamed ? "Streamed" : "Recorded");
      const OutputOutcome o = streamed ? streamAndWait(paintPages(2, name), name, {queue, -1, 1})
                                       : printAndWait(reportOf(2, name), {queue, -1, 1});
      QCOMPARE(o.result, OutputOutcome::Printed);
      QCOMPARE(o.pages, 2);
      // This job once the server is done with it, whatever the others do meanwhile.
      std::optional<test::PrintedJob> job;
      // Polled until the named job reaches state 7 or above. That is looser than the 9 asked for
      // in the first test, since only the paper matters here. The job is copied out because the
      // list lasts only for the loop.
      auto ended = [&] {
        for (const test::PrintedJob& j : server_->jobs())
          if (j.name == name && j.state >= 7) job = j;
        return job.has_value();
      };
      QTRY_VERIFY2_WITH_TIMEOUT(ended(), qPrintable(name), 30000);
      QVERIFY2(job->media.contains("letter", Qt::CaseInsensitive), qPrintable(name + ": " + job->media));
      QCOMPARE(test::PrintServer::documentPageSize(*job), QString("612x792"));
    }
  }
}

// Last: it stops the server.
void PrintServerTest::streamedReportRefusedOrServerDownGoesToPdf() {
  UiScratch dir;
  QVERIFY(server_->refuseJobs("Slips_Laser"));
  // One reason per round: first the queue refuses while the server still runs, then the server is
  // stopped and no printer is left to find.
  for (const char* expected : {"could not be printed on \"Slips_Laser\": the print server refused the job",
                               "No printer is installed"}) {
    QString reason;
    const QString path = dir.file(QString("fallback%1.pdf").arg(reason.size()));
    whenDialogOpens<QFileDialog>([&](QFileDialog* d) {
      if (auto* l = d->findChild<QLabel*>("reason")) reason = l->text();
      d->findChild<QLineEdit*>("fileNameEdit")->setText(path);
      // Called by name because accept is protected in QFileDialog.
      QMetaObject::invokeMethod(d, "accept");
    });
    const OutputOutcome o = streamAndWait(paintPages(3, "Fallback"), "Fallback", {"Slips_Laser", -1, 1});
    QVERIFY2(reason.contains(expected), qPrintable(QString("%1 / %2 / %3").arg(reason).arg(int(o.result)).arg(o.where)));
    QCOMPARE(o.result, OutputOutcome::SavedAsPdf);
    QCOMPARE(o.where, path);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
    // The reason is still empty when the path is built, so both rounds write fallback0.pdf;
    // removing it keeps the first round's file from passing for the second's.
    QFile::remove(path);
    server_->stop();  // the second time round the server is down
  }
}

QTEST_MAIN(PrintServerTest)
#include "print_server_uitest.moc"
