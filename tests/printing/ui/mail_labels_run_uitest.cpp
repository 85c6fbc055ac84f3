// MailPayerLabels and MailRecipientLabels driven from the windows as an operator
// does: the selection, the printer window, test prints in a loop, the labels; what
// each leaves in section "Labels"; and the chain blocking no other window.
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "print_server.h"
#include "printing/pdf_support.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "printing/label_stock.h"
#include "printing/ui/alignment_window.h"
#include "printing/ui/mail_labels_run.h"
#include "printing/ui/select_printer_labels.h"
#include "records/storage.h"
#include "selection/ui/tag_payers.h"
#include "selection/ui/tag_recipients.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell/ui/progress_window.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// Two payers with their recipients; the operator 1 current and the first payer
// current. Payer 1 "Alpha" has 3 slips, payer 2 "Beta" 2.
void makePayers() {
  QVERIFY(ensureCodeTables().ok());
  Session s;
  File<Payer> payers(s, payerFileName);
  File<Employee> recipients(s, recipientFileName);
  QVERIFY(payers.open().ok());
  QVERIFY(recipients.open().ok());
  for (auto [name, slips] : {std::pair{"Alpha Ltd", 3}, std::pair{"Beta Inc", 2}}) {
    payers.prime();
    payers->SLIPNAME_01 = name;
    payers->SLIPADDR_01 = "1 Main St";
    payers->SLIPCITY = "Ottawa";
    payers->SLIPPROV = "ON";
    payers->SLIPPCODE = "K1A 0B1";
    payers->NUMBERSLIPST4E = int16_t(slips);
    QVERIFY(payers.insert().ok());
    for (int i = 0; i < slips; ++i) {
      recipients.prime();
      recipients->PAYERAUTOINC = payers->AUTOINC;
      recipients->GIVEN_1 = "Given";
      recipients->SURNAME_1 = QString("Person%1%2").arg(name[0]).arg(i);
      recipients->NAME_01 = recipients->SURNAME_1.str();
      recipients->ADDR_01 = "2 Elm St";
      recipients->CITY = "Hull";
      recipients->PROV = "QC";
      recipients->PCODE = "J8Y 1A1";
      recipients->PRINT_T4E = i == 0 ? 0 : 1;
      QVERIFY(recipients.insert().ok());
    }
  }
  globals().update([](GlobalValues& g) {
    g.user = 1;
    g.currentPayer = 1;
  });
}

struct Run {
  bool ended = false;
  explicit Run(MailLabelsRun::Kind kind) {
    MailLabelsRun::start(kind);
    MailLabelsRun* run = MailLabelsRun::current();
    if (run) QObject::connect(run, &MailLabelsRun::ended, [this] { ended = true; });
    else ended = true;
  }
};

// The selection with the current payer pre-tagged, confirmed.
void confirmSelection() {
  TagPayersWindow* select = waitFor<TagPayersWindow>();
  QVERIFY(select);
  QVERIFY(!QApplication::activeModalWidget());
  QTest::mouseClick(select->continueButton(), Qt::LeftButton);
}

void choosePrinterWindow(bool slips, bool onFile = false) {
  SelectPrinterLabels* w = waitFor<SelectPrinterLabels>();
  QVERIFY(w);
  QVERIFY(!QApplication::activeModalWidget());
  w->slipsCheck()->setChecked(slips);
  w->onFileCheck()->setChecked(onFile);
  QTest::mouseClick(w->continueButton(), Qt::LeftButton);
}

// One pass of the alignment window: the change in inches, then a button.
void alignment(double x, double y, bool test) {
  AlignmentWindow* w = waitFor<AlignmentWindow>();
  QVERIFY(w);
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(w->xEntry()->value(), 0.0);  // each change starts from 0
  w->xEntry()->setValue(x);
  w->yEntry()->setValue(y);
  QTest::mouseClick(test ? w->testButton() : w->dataButton(), Qt::LeftButton);
}

void cancelAlignment() {
  AlignmentWindow* w = waitFor<AlignmentWindow>();
  QVERIFY(w);
  QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
}

// No printer here: the labels go to a PDF file where the operator says, or nowhere.
void answerPdf(const QString& path) {
  QFileDialog* d = waitFor<QFileDialog>();
  QVERIFY(d);
  QVERIFY(!QApplication::activeModalWidget());
  if (path.isEmpty()) {
    QMetaObject::invokeMethod(d, "reject");
    return;
  }
  d->findChild<QLineEdit*>("fileNameEdit")->setText(path);
  QMetaObject::invokeMethod(d, "accept");
}

int stored(const char* key) { return sharedSettings().number("Labels", key, -1); }

// The left edge of the first word `text` on page 0 of a PDF, thousandths of an inch.
double leftOf(const QString& pdf, const QString& text) {
  const PdfWord* w = findWord(pdfWords(pdf), text, 0);
  return w ? w->left : -1;
}

}  // namespace

class MailLabelsRunTest : public QObject {
  Q_OBJECT
  // The print server runs from the start, without a printer until the test that
  // prints on one: the print client settles on its server at its first use.
  std::unique_ptr<test::PrintServer> server_;

 private slots:
  void initTestCase() {
    ensureGuiApp();
    server_ = std::make_unique<test::PrintServer>();
  }
  void cleanupTestCase() { server_.reset(); }

  void init() {
    ensureGuiApp();
    applyLanguage(0);
  }

  // 0.10 inch right, twice, as two test prints: the print moves 0.20 inch in all;
  // "Print Data" stores 200 and prints there. The test labels use up positions.
  void testPrintsAddUpAndPrintDataStoresTheOffsets() {
    UiScratch dir;
    makePayers();
    Run run(MailLabelsRun::Payers);
    confirmSelection();
    choosePrinterWindow(true);
    alignment(0.10, 0, true);
    answerPdf(dir.file("test1.pdf"));
    alignment(0.10, 0, true);
    answerPdf(dir.file("test2.pdf"));
    alignment(0, 0.05, false);
    answerPdf(dir.file("labels.pdf"));
    QTRY_VERIFY(run.ended);

    const report::LabelStock& stock = report::labelStock(1);
    const int textLeft = stock.origin.x() + stock.textX;
    auto xsLeft = [](const QString& pdf) {
      for (const PdfWord& w : pdfWords(pdf))
        if (w.text.startsWith("XXXX")) return w.left;
      return -1.0;
    };
    QVERIFY(qAbs(xsLeft(dir.file("test1.pdf")) - (textLeft + 100)) < 15);
    QVERIFY(qAbs(xsLeft(dir.file("test2.pdf")) - (textLeft + 200)) < 15);
    QVERIFY(qAbs(leftOf(dir.file("labels.pdf"), "Alpha") - (textLeft + 200)) < 15);
    QCOMPARE(stored("LaserXpos"), 200);
    QCOMPARE(stored("LaserYpos"), 50);
    // Two tests of one row (2 labels each), then Alpha's 3 labels.
    QCOMPARE(stored("SkipQty"), 7);
    QCOMPARE(pdfPageCount(dir.file("labels.pdf")), 1);
  }

  // A cancel after two test prints stores no offset, but the positions the tests
  // used stay counted; the next run starts after them.
  void cancellingAfterTwoTestsKeepsTheOffsets() {
    UiScratch dir;
    makePayers();
    QVERIFY(sharedSettings().write("Labels", {{"LaserXpos", "-40"}, {"LaserYpos", "30"}, {"SkipQty", "1"}}));
    Run run(MailLabelsRun::Payers);
    confirmSelection();
    choosePrinterWindow(true);
    alignment(0.25, 0, true);
    answerPdf(dir.file("test1.pdf"));
    alignment(0, -0.5, true);
    answerPdf(dir.file("test2.pdf"));
    cancelAlignment();
    QTRY_VERIFY(run.ended);
    QCOMPARE(stored("LaserXpos"), -40);
    QCOMPARE(stored("LaserYpos"), 30);
    QCOMPARE(stored("SkipQty"), 5);
    QVERIFY(!QFile::exists(dir.file("labels.pdf")));
  }

  // Labels that did not come out (the PDF dialog cancelled) leave the sheet where
  // it was; the offsets chosen with "Print Data" are stored all the same.
  void aCancelledOutputLeavesTheSheetPosition() {
    UiScratch dir;
    makePayers();
    QVERIFY(sharedSettings().write("Labels", "SkipQty", 6));
    Run run(MailLabelsRun::Payers);
    confirmSelection();
    choosePrinterWindow(true);
    alignment(0, 0, true);
    answerPdf({});
    alignment(0.5, 0, false);
    answerPdf({});
    QTRY_VERIFY(run.ended);
    QCOMPARE(stored("SkipQty"), 6);
    QCOMPARE(stored("LaserXpos"), 500);
  }

  // Recipients of the current payer's selection, "T4E slips" only: those without a
  // slip get no label. Cancelling the printer window ends the run.
  void recipientLabelsOfTheSelectedPayers() {
    UiScratch dir;
    makePayers();
    globals().update([](GlobalValues& g) { g.selectMode = 2; });
    {
      Run run(MailLabelsRun::Recipients);
      confirmSelection();
      SelectPrinterLabels* w = waitFor<SelectPrinterLabels>();
      QVERIFY(w);
      QCOMPARE(w->windowTitle(), QString("Mailing Labels - Recipient"));
      QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
      QTRY_VERIFY(run.ended);
      QVERIFY(!visible<AlignmentWindow>());
    }
    Run run(MailLabelsRun::Recipients);
    confirmSelection();
    choosePrinterWindow(true);
    alignment(0, 0, false);
    answerPdf(dir.file("recipients.pdf"));
    QTRY_VERIFY(run.ended);
    const auto words = pdfWords(dir.file("recipients.pdf"));
    QVERIFY(findWord(words, "PersonA1"));
    QVERIFY(findWord(words, "PersonA2"));
    QVERIFY(!findWord(words, "PersonA0"));
    QVERIFY(!findWord(words, "PersonB1"));
    QCOMPARE(stored("SkipQty"), 2);
  }

  // Cancel in the progress window: no file, the sheet where it was, the run over.
  void cancellingTheProgressPrintsNothing() {
    UiScratch dir;
    seedDemonstration(1, 20000);
    globals().update([](GlobalValues& g) { g.selectMode = 2; });
    QVERIFY(sharedSettings().write("Labels", "SkipQty", 4));
    Run run(MailLabelsRun::Recipients);
    confirmSelection();
    choosePrinterWindow(false, true);
    alignment(0, 0, false);
    answerPdf(dir.file("cancelled.pdf"));
    ProgressWindow* progress = waitFor<ProgressWindow>();
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QString("Processing Records"));
    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QVERIFY(!QFile::exists(dir.file("cancelled.pdf")));
    QCOMPARE(stored("SkipQty"), 4);
  }

  // "Recipients - Select Individuals": the current payer's recipients, all tagged,
  // "On file": a label each, whether or not they get a slip.
  void recipientLabelsOfChosenIndividuals() {
    UiScratch dir;
    makePayers();
    globals().update([](GlobalValues& g) { g.selectMode = 1; });
    Run run(MailLabelsRun::Recipients);
    TagRecipientsWindow* select = waitFor<TagRecipientsWindow>();
    QVERIFY(select);
    QVERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(select->tagAllButton(), Qt::LeftButton);
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    choosePrinterWindow(false, true);
    alignment(0, 0, false);
    answerPdf(dir.file("individuals.pdf"));
    QTRY_VERIFY(run.ended);
    const auto words = pdfWords(dir.file("individuals.pdf"));
    for (const char* name : {"PersonA0", "PersonA1", "PersonA2"}) QVERIFY2(findWord(words, name), name);
    QVERIFY(!findWord(words, "PersonB0"));
    QCOMPARE(stored("SkipQty"), 3);
  }

  // One run through a real print server: the printer and tray of the window reach
  // the server with each job, a test print and the labels arrive as two jobs under
  // the run's name, and the sheet moves for both.
  void printsThroughThePrintServer() {
    UiScratch dir;
    makePayers();
    if (!server_->running()) QSKIP(qPrintable("no print server: " + server_->skipReason()));
    test::PrintServer& server = *server_;
    QVERIFY2(server.addQueue("Labels_Laser"), qPrintable(server.skipReason()));
    QVERIFY(sharedSettings().write("Labels", {{"Printer", "Labels_Laser"}, {"PaperTray", "4"}, {"FormType", "2"},
                                               {"PayerQty", "4"}, {"SkipQty", "2"}}));
    Run run(MailLabelsRun::Payers);
    confirmSelection();
    SelectPrinterLabels* w = waitFor<SelectPrinterLabels>();
    QVERIFY(w);
    QCOMPARE(w->printerField()->text(), QString("Labels_Laser"));
    QCOMPARE(w->trayField()->text(), QString("Manual feed"));
    QTest::mouseClick(w->continueButton(), Qt::LeftButton);
    alignment(0, 0, true);
    alignment(0, 0, false);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 20000);
    QVERIFY(!visible<QFileDialog>());
    const auto jobs = server.waitForJobs(2);
    QCOMPARE(int(jobs.size()), 2);
    for (const test::PrintedJob& job : jobs) {
      QCOMPARE(job.queue, QString("Labels_Laser"));
      QCOMPARE(job.name, QString("Mailing Labels - Payer"));
      QCOMPARE(job.mediaSource, QString("manual"));
      QCOMPARE(job.state, 9);
    }
    QVERIFY(test::PrintServer::documentText(jobs[0]).contains("XXXXXXXXXX"));
    const QString labels = test::PrintServer::documentText(jobs[1]);
    QCOMPARE(labels.count("Alpha Ltd"), 4);  // the extras of the current payer only
    QCOMPARE(labels.count('\f'), 1);
    // 2 used, a test row of 3, then 4 labels.
    QCOMPARE(stored("SkipQty"), 9);
  }

  // A second start while a run is under way brings that run's window forward.
  void oneLabelRunAtATime() {
    UiScratch dir;
    makePayers();
    Run run(MailLabelsRun::Payers);
    confirmSelection();
    SelectPrinterLabels* w = waitFor<SelectPrinterLabels>();
    QVERIFY(w);
    MailLabelsRun* first = MailLabelsRun::current();
    MailLabelsRun::start(MailLabelsRun::Recipients);
    QCOMPARE(MailLabelsRun::current(), first);
    const QWidgetList tops = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(tops.begin(), tops.end(),
                           [](QWidget* t) { return qobject_cast<SelectPrinterLabels*>(t) && t->isVisible(); }),
             1);
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(run.ended);
    QVERIFY(!MailLabelsRun::current());
  }
};

QTEST_MAIN(MailLabelsRunTest)
#include "mail_labels_run_uitest.moc"
