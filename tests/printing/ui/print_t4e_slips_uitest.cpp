#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "maintenance/code_table_builder.h"
#include "maintenance/seed_data.h"
#include "print_server.h"
#include "printing/slip_settings.h"
#include "printing/ui/fn_select_printer.h"
#include "printing/ui/print_t4e_slips.h"
#include "printing/ui/report_preview.h"
#include "records/storage.h"
#include "selection/ui/tag_payers.h"
#include "shell/current_printer.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "filing/pdf_text.h"
#include "shell/ui/progress_window.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;
using printing::SlipCopy;

namespace {

// Seeded payers with their recipients; the seeded operator current, payer 1 the current payer.
void seed(int payers, int recipients) {
  seedDemonstration(payers, recipients);
  globals().update([](GlobalValues& g) { g.selectMode = 2; });
}

struct Run {
  bool ended = false;
  std::vector<SlipCopy> printed;
  Run() {
    PrintT4ESlips::start();
    PrintT4ESlips* run = PrintT4ESlips::current();
    if (!run) {
      ended = true;
      return;
    }
    QObject::connect(run, &PrintT4ESlips::ended, [this, run] {
      printed = run->printed();
      ended = true;
    });
  }
};

// Confirms the payer selection (the current payer pre-tagged), then ticks the copies
// in the printer window and continues.
void selectAndChoose(const QList<int>& copies) {
  TagPayersWindow* select = waitFor<TagPayersWindow>(20000, true);
  QVERIFY(select);
  QVERIFY(select->isTagged(1));
  QVERIFY(!QApplication::activeModalWidget());
  QTest::mouseClick(select->continueButton(), Qt::LeftButton);
  FnSelectPrinter* choose = waitFor<FnSelectPrinter>(20000, true);
  QVERIFY(choose);
  QVERIFY(!QApplication::activeModalWidget());
  // From the keyboard: clicks in a row would read as a double click.
  for (int c : copies) {
    choose->copyCheck(c)->setFocus();
    QTest::keyClick(choose->copyCheck(c), Qt::Key_Space);
    QVERIFY(choose->copyCheck(c)->isChecked());
  }
  QTest::mouseClick(choose->continueButton(), Qt::LeftButton);
}

void setPreview(bool on) {
  IniFile ini = sharedSettings();
  QVERIFY(ini.write("Global", "PreviewFormsT4E", on ? 1 : 0));
}

}  // namespace

class PrintT4ESlipsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    server_ = std::make_unique<test::PrintServer>();
    if (server_->running()) {
      QVERIFY2(server_->addQueue("Slips_Laser"), qPrintable(server_->skipReason()));
    }
  }
  void init() {
    applyLanguage(0);
    setCurrentPrinterName({});
  }

  // Employee and Office with the preview on, through the real print server: the
  // Employee copies are previewed and printed from the preview; the Office copy then
  // prints without one. Each arrives as a job of its own, under its name, on the
  // printer and tray of the settings, with the pages and texts of the slips.
  void employeeAndOfficeCopiesThroughThePrintServer() {
    if (!server_->running()) QSKIP(qPrintable("no print server: " + server_->skipReason()));
    UiScratch dir;
    seed(2, 3);
    setPreview(true);
    IniFile ini = sharedSettings();
    QVERIFY(ini.write(printing::kSlipSection, {{"Printer", "Slips_Laser"}, {"PaperTray", "1"}}));
    const int before = int(server_->jobs().size());
    Run run;
    selectAndChoose({1, 3});
    ReportPreview* preview = waitFor<ReportPreview>(20000, true);
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QString("Forms Preview"));
    QVERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(preview->printButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QVERIFY(!visible<ReportPreview>());
    QCOMPARE(run.printed, (std::vector<SlipCopy>{SlipCopy::Employee, SlipCopy::Office}));

    const auto jobs = server_->waitForJobs(before + 2);
    QCOMPARE(int(jobs.size()), before + 2);
    const test::PrintedJob& employee = jobs[before];
    const test::PrintedJob& office = jobs[before + 1];
    QCOMPARE(employee.name, QString("FormT4ESlip2upPlain"));
    QCOMPARE(office.name, QString("FormT4ESlip3UpPlain"));
    for (const test::PrintedJob* j : {&employee, &office}) {
      QCOMPARE(j->queue, QString("Slips_Laser"));
      QCOMPARE(j->mediaSource, QString("top"));
      QCOMPARE(j->state, 9);
    }
    const QString employeeText = test::PrintServer::documentText(employee);
    const QString officeText = test::PrintServer::documentText(office);
    QCOMPARE(employeeText.count('\f'), 3);  // one page per recipient
    QCOMPARE(officeText.count('\f'), 1);    // three slips a page
    QVERIFY(employeeText.contains("Notes to recipient") || employeeText.contains("Notes au bénéficiaire"));
    QVERIFY(officeText.contains("Statement of Employment Insurance and Other Benefits"));
    // Each recipient's SIN, once per slip.
    QCOMPARE(officeText.count(QRegularExpression("\\d{3}-\\d{3}-\\d{3}")), 3);
    QCOMPARE(employeeText.count(QRegularExpression("\\d{3}-\\d{3}-\\d{3}")), 6);
  }

  // Leaving the preview with Escape prints nothing, and no copy after it.
  void leavingThePreviewStopsTheCopiesToCome() {
    UiScratch dir;
    seed(1, 2);
    setPreview(true);
    const int before = server_->running() ? int(server_->jobs().size()) : 0;
    MessageBoxAnswers boxes({});
    Run run;
    selectAndChoose({1, 2, 3, 4});
    ReportPreview* preview = waitFor<ReportPreview>(20000, true);
    QVERIFY(preview);
    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(run.ended);
    QVERIFY(run.printed.empty());
    QCOMPARE(boxes.count(), 0);
    if (server_->running()) {
      QTest::qWait(500);
      QCOMPARE(int(server_->jobs().size()), before);
    }
    // The next run previews again.
    Run again;
    selectAndChoose({});
    QVERIFY(waitFor<ReportPreview>(20000, true));
    QTest::keyClick(visible<ReportPreview>(), Qt::Key_Escape);
    QTRY_VERIFY(again.ended);
  }

  // Without preview and without the printer named: the copies are produced straight
  // into the PDF file the operator names, each after the reason.
  void aPrinterNotInstalledGivesAPdfOfEachCopy() {
    UiScratch dir;
    seed(1, 4);
    setPreview(false);
    IniFile ini = sharedSettings();
    QVERIFY(ini.write(printing::kSlipSection, {{"Printer", "Gone_Printer"}}));
    Run run;
    selectAndChoose({2, 4});
    for (const char* file : {"payer.pdf", "extra.pdf"}) {
      QFileDialog* d = waitFor<QFileDialog>(20000, true);
      QVERIFY(d);
      const QString reason = d->findChild<QLabel*>("reason")->text();
      QVERIFY2(reason.contains("The printer \"Gone_Printer\" is not installed"), qPrintable(reason));
      d->findChild<QLineEdit*>("fileNameEdit")->setText(dir.file(file));
      QMetaObject::invokeMethod(d, "accept");
      QTRY_VERIFY(!d->isVisible() || visible<QFileDialog>() != d);
    }
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QCOMPARE(run.printed, (std::vector<SlipCopy>{SlipCopy::Payer, SlipCopy::Extra}));
    for (const char* file : {"payer.pdf", "extra.pdf"}) {
      const QString text = pdfText(dir.file(file));
      QCOMPARE(text.count('\f'), 2);  // four slips, three a page
      QCOMPARE(text.count(QRegularExpression("\\d{3}-\\d{3}-\\d{3}")), 4);
    }
  }

  // Cancel in the progress window ends the report, prints none of it and no copy after it.
  // Enough recipients that the pages (a tenth of a millisecond each) are still being
  // made when the click comes, on a busy machine too.
  void cancelInTheProgressWindowStopsTheRun() {
    UiScratch dir;
    seed(1, 5000);
    setPreview(false);
    IniFile ini = sharedSettings();
    QVERIFY(ini.write(printing::kSlipSection, {{"Printer", "Gone_Printer"}}));
    MessageBoxAnswers boxes({});
    Run run;
    selectAndChoose({1, 2});
    QFileDialog* d = waitFor<QFileDialog>(20000, true);
    QVERIFY(d);
    d->findChild<QLineEdit*>("fileNameEdit")->setText(dir.file("employee.pdf"));
    QMetaObject::invokeMethod(d, "accept");
    ProgressWindow* progress = waitFor<ProgressWindow>(20000, true);
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QString("Progress..."));
    QVERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QVERIFY(run.printed.empty());
    QVERIFY(!QFileInfo::exists(dir.file("employee.pdf")));
    QVERIFY(!visible<QFileDialog>());
    QCOMPARE(boxes.count(), 0);
  }

  // A cancelled selection ends the run without a word; Cancel in the printer window too.
  void cancelsEndTheRunQuietly() {
    UiScratch dir;
    seed(1, 1);
    MessageBoxAnswers boxes({});
    {
      Run run;
      TagPayersWindow* select = waitFor<TagPayersWindow>(20000, true);
      QVERIFY(select);
      QTest::mouseClick(select->cancelButton(), Qt::LeftButton);
      QTRY_VERIFY(run.ended);
    }
    {
      Run run;
      QTest::mouseClick(waitFor<TagPayersWindow>(20000, true)->continueButton(), Qt::LeftButton);
      FnSelectPrinter* choose = waitFor<FnSelectPrinter>(20000, true);
      QVERIFY(choose);
      QTest::mouseClick(choose->cancelButton(), Qt::LeftButton);
      QTRY_VERIFY(run.ended);
      QVERIFY(run.printed.empty());
    }
    QCOMPARE(boxes.count(), 0);
  }

 private:
  std::unique_ptr<test::PrintServer> server_;
};

QTEST_MAIN(PrintT4ESlipsTest)
#include "print_t4e_slips_uitest.moc"
