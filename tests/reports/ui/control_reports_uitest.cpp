/*
 * Drives the control reports through their real windows: a test starts a run by its command or by
 * ControlReportRun::start, answers the windows and questions as an operator would, and checks the
 * preview and the recorded pages. Progress depends on the event loop, so the tests wait with the
 * QTRY macros, which process events until a condition holds or time runs out. slowReport gives the
 * cancel tests a report long enough to interrupt, and Watch notes when a run has ended. Runs are
 * waited out or their previews closed before the next one starts, because windows are looked up by
 * type alone.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include "maintenance/code_table_builder.h"
#include "maintenance/seed_data.h"
#include "printing/ui/control_report_run.h"
#include "printing/ui/listing_report_runs.h"
#include "printing/ui/report_preview.h"
#include "reports/recon_columns.h"
#include "reports/ui/control_report_runs.h"
#include "reports/ui/select_recon_items.h"
#include "records/status.h"
#include "records/storage.h"
#include "selection/ui/tag_payers.h"
#include "shell/globals.h"
#include "shell/ini_file.h"
#include "shell/language.h"
#include "shell/formats.h"
#include "shell/startup.h"
#include "shell/ui/commands.h"
#include "shell/ui/progress_window.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// The visible message box whose text starts so, or nullptr.
QMessageBox* question(const QString& start) {
  // Hidden boxes are skipped, so one that was answered but not yet deleted is not taken for a new
  // question.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text().startsWith(start)) return b;
  return nullptr;
}

// The text must match exactly, including the ampersand of the shortcut: "&No", not "No". With no
// such button the failure is recorded, but only this function returns.
void press(QMessageBox* box, const QString& text) {
  for (QAbstractButton* b : box->buttons())
    if (b->text() == text) return QTest::mouseClick(b, Qt::LeftButton);
  QFAIL(qPrintable("no button " + text));
}

// A slow report: one line per unit, so the operator has time to cancel.
report::ReportEnding slowReport(report::Canvas& canvas, const report::ReportContext& c, const Progress& progress,
                                bool printLines) {
  // 100000 units with a sleep of at least 200 microseconds each take 20 seconds or more, so the
  // report is still running when the tests press Cancel.
  report::ReportLayout layout;
  layout.jobName = "SlowReport";
  report::ReportPass pass(layout, canvas, c, progress);
  pass.setTotal(100000);
  report::Band line(150);
  line.add(report::textItem("n", 0, 0, 2000));
  for (int i = 0; i < 100000; ++i) {
    // Without lines nothing is printed and no page begins, which is the state cancelWithoutPreview
    // needs for its first pass.
    if (printLines) {
      line.setText("n", QString("Line %1").arg(i));
      pass.run().print(line);
    }
    QThread::usleep(200);
    // A false result tells the report to stop reading. finish is still called, since it supplies
    // the ending the run acts on.
    if (!pass.unitRead()) break;
  }
  return pass.finish();
}

// The connected lambda holds this, so a Watch must stay in place until the run has ended; the
// tests wait for ended before it goes out of scope. Create it directly after the start, before
// events are processed, or the signal may already have passed.
struct Watch {
  bool ended = false;
  ControlReportRun* run = nullptr;
  explicit Watch(ControlReportRun* r) : run(r) {
    QObject::connect(r, &ControlReportRun::ended, [this] { ended = true; });
  }
};

}  // namespace

// Qt Test runs each private slot as a test, except init. The tests that run reports each begin
// with their own UiScratch, so settings and records are not carried over from one to the next.
class ControlReportsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test, so a test that stops halfway in French does not change
  // the language of the next.
  void init() { applyLanguage(0); }

  void theFourReportsAreOffered() {
    for (const char* p : {"RptPayerStatus", "RptEmployeeList", "RptRecon", "RptAuditT4E"})
      QVERIFY2(commands().has(p), p);
  }

  // Payer status from its command: the progress window, then always the preview.
  void payerStatusGoesToThePreview() {
    UiScratch dir;
    seedDemonstration(3, 2);
    // The preview setting is switched off on purpose: the preview must appear all the same.
    globals().update([](GlobalValues& g) { g.previewReports = 0; g.selectMode = 2; });
    RptPayerStatus();
    ControlReportRun* run = ControlReportRun::latest();
    QVERIFY(run);
    Watch watch(run);
    ReportPreview* preview = nullptr;
    QTRY_VERIFY((preview = visible<ReportPreview>()));
    QCOMPARE(preview->windowTitle(), QString("Report Preview"));
    // No modal window may be active, so the preview leaves the other windows usable.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(run->pages()->jobName(), QString("RptPayerStatus"));
    QVERIFY(run->pages()->texts(0).contains("Payers"));
    QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(watch.ended);
  }

  // Cancel asks first; No and Ignore go on; Yes then Yes previews the pages so far,
  // marked incomplete. Escape is Cancel.
  void cancelQuestionsAndTheirPaths() {
    UiScratch dir;
    // The run is returned while slowReport is still working, which lets the test click in the
    // progress window in the meantime.
    ControlReportRun* run = ControlReportRun::start(
        "SlowReport", "ControlReports.htm", report::ReportContext::fromGlobals(),
        [](Session&, const report::ReportContext& c, report::Canvas& canvas, const Progress& p) {
          return slowReport(canvas, c, p, true);
        });
    Watch watch(run);
    ProgressWindow* progress = run->progressWindow();
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QString("Generating Report"));
    QTRY_VERIFY(progress->percentText()->text().endsWith("% Completed"));
    // The number is padded to three places, so "  0% Completed" and "100% Completed" are both 14
    // characters long and the text keeps its length as the report advances.
    QCOMPARE(progress->percentText()->text().size(), QString("  0% Completed").size());

    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    QMessageBox* ask = nullptr;
    QTRY_VERIFY((ask = question("Are you sure you want to CANCEL this Report?")));
    QCOMPARE(ask->windowTitle(), QString("Question"));
    QVERIFY(!QApplication::activeModalWidget());
    press(ask, "&No");
    // The button being enabled again shows that the answer has been handled; only then can Cancel
    // be pressed once more.
    QTRY_VERIFY(progress->cancelButton()->isEnabled());
    QVERIFY(progress->running());

    // The second question, about previewing, is asked only once a page has begun, so the test
    // waits for one before cancelling.
    QTRY_VERIFY(run->pagesBegun() > 0);
    QTest::keyClick(progress, Qt::Key_Escape);
    QTRY_VERIFY((ask = question("Are you sure you want to CANCEL this Report?")));
    press(ask, "&Yes");
    QTRY_VERIFY((ask = question("Report Cancellation Requested!")));
    QVERIFY(ask->text().contains("\n\nPreview Report generated so far?"));
    press(ask, "&Ignore");
    QTRY_VERIFY(progress->cancelButton()->isEnabled());

    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY((ask = question("Are you sure")));
    press(ask, "&Yes");
    QTRY_VERIFY((ask = question("Report Cancellation Requested!")));
    press(ask, "&Yes");
    ReportPreview* preview = nullptr;
    QTRY_VERIFY((preview = visible<ReportPreview>()));
    // Both the run's ending and the printed notice are checked: the notice must be on the last
    // page, after whatever lines were already printed.
    QCOMPARE(run->ending().kind, report::ReportEnding::Cancelled);
    const auto& pages = *run->pages();
    QVERIFY(pages.texts(pages.pageCount() - 1).contains("Report incomplete: cancelled by the operator."));
    QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(watch.ended);
  }

  // Yes before any page: the report ends without a preview; No at the second
  // question as well.
  void cancelWithoutPreview() {
    UiScratch dir;
    // The first pass prints nothing, so a single Yes ends the report. The second has pages, so the
    // preview question follows and is answered with No.
    for (bool printLines : {false, true}) {
      ControlReportRun* run = ControlReportRun::start(
          "SlowReport", "ControlReports.htm", report::ReportContext::fromGlobals(),
          [printLines](Session&, const report::ReportContext& c, report::Canvas& canvas, const Progress& p) {
            return slowReport(canvas, c, p, printLines);
          });
      Watch watch(run);
      // With no pages there is no count to wait for, so a short pause lets the report get under
      // way instead.
      if (printLines) QTRY_VERIFY(run->pagesBegun() > 0);
      else QTest::qWait(50);
      QTest::mouseClick(run->progressWindow()->cancelButton(), Qt::LeftButton);
      QMessageBox* ask = nullptr;
      QTRY_VERIFY((ask = question("Are you sure")));
      press(ask, "&Yes");
      if (printLines) {
        QTRY_VERIFY((ask = question("Report Cancellation Requested!")));
        press(ask, "&No");
      }
      QTRY_VERIFY(watch.ended);
      QVERIFY(!visible<ReportPreview>());
      QVERIFY(!question("Report Cancellation Requested!"));
    }
  }

  // A read error shows its message, then previews the pages so far (without the
  // report's CSV data); records that cannot be selected show theirs and end the
  // report without a preview.
  void errorsAreToldThenThePagesSoFarPreviewed() {
    UiScratch dir;
    for (const auto kind : {report::ReportEnding::ReadError, report::ReportEnding::OpenError}) {
      // Answers the error box with OK as it appears and keeps its caption and text for the checks
      // below.
      MessageBoxAnswers boxes({QMessageBox::Ok});
      ControlReportRun* run = ControlReportRun::start(
          "BrokenReport", "ControlReports.htm", report::ReportContext::fromGlobals(),
          [kind](Session&, const report::ReportContext& c, report::Canvas& canvas, const Progress& p) {
            report::ReportLayout layout;
            report::ReportPass pass(layout, canvas, c, p);
            report::Band line(150);
            line.add(report::textItem("n", 0, 0, 2000, "First line"));
            // A line is printed before either failure. The read error therefore has a page to
            // preview, and the open error shows that no preview comes even though a page exists.
            pass.run().print(line);
            Status s;
            s.message = msg::RecordNotRead;
            s.errorText = "disk I/O error";
            if (kind == report::ReportEnding::ReadError) pass.readFailed(s, "Payer");
            else pass.openFailed(s, "TagFile_");
            return pass.finish();
          },
          {"broken.csv", [](QIODevice&, int64_t*) { return Status(); }});
      Watch watch(run);
      QTRY_COMPARE(boxes.count(), 1);
      if (kind == report::ReportEnding::ReadError) {
        QCOMPARE(boxes.last().caption, QString("Record Retrieval Error"));
        QCOMPARE(boxes.last().text, QString("Error: (disk I/O error (31)) attempting to access a record from the Payer "
                                            "file.  Returning to previous window."));
        ReportPreview* preview = nullptr;
        QTRY_VERIFY((preview = visible<ReportPreview>()));
        QVERIFY(run->pages()->texts(0).contains("First line"));
        // The run was started with a CSV writer, so the missing button is due to the read error
        // and not to a report without data.
        QVERIFY2(!preview->saveCsvButton(), "the data of a report cut short is not offered");
        QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
      } else {
        QCOMPARE(boxes.last().caption, QString("View Open Error"));
        QVERIFY(boxes.last().text.endsWith("attempting to open the current VIEW.  The report ends."));
      }
      QTRY_VERIFY(watch.ended);
      QVERIFY(!visible<ReportPreview>());
    }
  }

  // The reconciliation: the current payer pre-tagged, the columns window with the
  // saved choice (an unknown number leaves its list empty), Print saves the choice
  // and the report previews with it.
  void reconChainSavesTheColumnsAndPreviews() {
    UiScratch dir;
    seedDemonstration(2, 3);
    IniFile ini(dir.sharedSettingsFile());
    // Written before the command runs, because the columns window fills its lists from these
    // settings. 506 is a known item; 999 is not.
    QVERIFY(ini.write("T4E Reconciliation", {{"Col_1", "506"}, {"Col_2", "999"}}));
    RptRecon();
    TagPayersWindow* select = nullptr;
    QTRY_VERIFY((select = visible<TagPayersWindow>()));
    // Payer 1 is tagged without any click, so Continue can be pressed straight away.
    QVERIFY(select->isTagged(1));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    SelectReconItems* columns = nullptr;
    QTRY_VERIFY((columns = visible<SelectReconItems>()));
    QCOMPARE(columns->windowTitle(), QString("Financial Data to be Reported"));
    QCOMPARE(columns->list(0)->currentText(), QString("Income tax deducted"));
    QCOMPARE(columns->list(1)->currentText(), QString());
    // Description order: the first entry after the empty one.
    QCOMPARE(columns->list(1)->itemText(1), QString("Consolidated revenue fund"));
    // Replaces the unknown 999 with item 500. The four lists without a saved choice stay empty and
    // count as 0, which gives {506, 500, 0, 0, 0, 0}.
    columns->list(1)->setCurrentIndex(columns->list(1)->findText("Total benefits paid"));
    QCOMPARE(columns->chosen(), (reports::ReconColumns{506, 500, 0, 0, 0, 0}));
    QTest::mouseClick(columns->printButton(), Qt::LeftButton);
    ReportPreview* preview = nullptr;
    QTRY_VERIFY((preview = visible<ReportPreview>()));
    // Read back from the settings rather than from the window, so this proves that Print stored
    // the choice.
    QCOMPARE(reports::loadReconColumns(), (reports::ReconColumns{506, 500, 0, 0, 0, 0}));
    const auto& pages = *ControlReportRun::latest()->pages();
    QCOMPARE(pages.jobName(), QString("RptRecon"));
    QVERIFY(pages.texts(0).contains("Tax Deducted"));
    QTest::mouseClick(preview->closeButton(), Qt::LeftButton);

    // Cancel in the columns window: nothing saved, no report.
    RptRecon();
    QTRY_VERIFY((select = visible<TagPayersWindow>()));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    QTRY_VERIFY((columns = visible<SelectReconItems>()));
    // Entry 0 is the empty one. Had Cancel saved it, the final comparison would find 0 in place of
    // 506 in the first column.
    columns->list(0)->setCurrentIndex(0);
    QTest::mouseClick(columns->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!visible<SelectReconItems>());
    // A window that must not appear cannot be waited for, so a wrongly started report gets 100 ms
    // to show itself before the check.
    QTest::qWait(100);
    QVERIFY(!visible<ReportPreview>());
    QCOMPARE(reports::loadReconColumns(), (reports::ReconColumns{506, 500, 0, 0, 0, 0}));
  }

  // The audit and the recipient list after their selections; cancelling the
  // selection produces no report and no message.
  void auditAndRecipientListAfterTheirSelections() {
    UiScratch dir;
    seedDemonstration(2, 3);
    RptAuditT4E();
    TagPayersWindow* select = nullptr;
    QTRY_VERIFY((select = visible<TagPayersWindow>()));
    QVERIFY(select->isTagged(1));
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    ReportPreview* preview = nullptr;
    QTRY_VERIFY((preview = visible<ReportPreview>()));
    QCOMPARE(ControlReportRun::latest()->pages()->jobName(), QString("RptAuditT4E"));
    QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
    // The tagging window and preview of the audit must be gone first, or the lookups by type below
    // could find the old ones.
    QTRY_VERIFY(!visible<ReportPreview>());

    // No answers are prepared, since no box is expected; the count at the end must still be 0.
    MessageBoxAnswers boxes({});
    RptEmployeeList();
    QTRY_VERIFY((select = visible<TagPayersWindow>()));
    QTest::mouseClick(select->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!visible<TagPayersWindow>());
    QTest::qWait(100);
    QVERIFY(!visible<ReportPreview>());
    QCOMPARE(boxes.count(), 0);
  }

  // The preview of a control report saves the report's data as CSV, in both
  // languages: the audit's totals line holds the figures its pages print.
  void thePreviewSavesTheReportsCsv() {
    UiScratch dir;
    seedDemonstration(2, 3);
    for (int language : {0, 1}) {
      // Set before the command, so that the windows and the report are made in this language.
      applyLanguage(uint8_t(language));
      RptAuditT4E();
      TagPayersWindow* select = nullptr;
      QTRY_VERIFY((select = visible<TagPayersWindow>()));
      QTest::mouseClick(select->continueButton(), Qt::LeftButton);
      ReportPreview* preview = nullptr;
      QTRY_VERIFY((preview = visible<ReportPreview>()));
      QVERIFY(preview->saveCsvButton());
      QCOMPARE(preview->saveCsvButton()->text(),
               QString::fromUtf8(language ? "Enregis&trer en CSV…" : "Save as CS&V…"));
      const QString path = dir.path() + QString("audit%1.csv").arg(language);
      // Prepared before the click on the save button, because the dialog opens as a result of that
      // click and must be answered while it is open.
      whenDialogOpens<QFileDialog>([path](QFileDialog* d) {
        // As the operator types it: the whole path in the file name entry.
        auto* name = d->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText(path);
        // accept is protected in QFileDialog, so it is called by name through the meta-object
        // system.
        QMetaObject::invokeMethod(d, "accept");
      });
      MessageBoxAnswer told(QMessageBox::Ok, 10000);
      QTest::mouseClick(preview->saveCsvButton(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(told.seen(), 10000);
      QVERIFY2(told.text().contains(language ? "lignes ont été écrites dans" : "lines were written to"),
               qPrintable(told.text()));
      QVERIFY(preview->isVisible());  // the CSV is beside the pages: the preview stays

      QFile csv(path);
      QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(told.text()));
      // The same English column names are expected in both languages. Reading this line also moves
      // past the header, so the loop below sees only data.
      QVERIFY(csv.readLine().startsWith("Payer number,Recipient number,Name,Box 14,"));
      QStringList total;
      while (!csv.atEnd()) {
        // value returns an empty string for a missing index, so short lines do no harm here. If
        // several lines match, the last one is kept.
        const QStringList fields = QString::fromUtf8(csv.readLine()).trimmed().split(',');
        if (fields.value(1).isEmpty() && fields.value(2) == "Total") total = fields;
      }
      // 13 fields put box 14 at index 3 and the balance at index 12, the last. The check must come
      // before those two are read.
      QVERIFY2(total.size() == 13, qPrintable(total.join(',')));
      const auto& pages = *ControlReportRun::latest()->pages();
      QStringList printed;
      for (int p = 0; p < pages.pageCount(); ++p) printed << pages.texts(p);
      // Rounding is needed to get whole cents: 1.15 * 100 is slightly below 115 in binary floating
      // point, and cutting it off would give 114.
      const int64_t box14 = std::llround(total[3].toDouble() * 100), balance = std::llround(total[12].toDouble() * 100);
      // formatAmount is called while the report's language is still in force, so its text can be
      // compared with the printed one.
      QVERIFY2(printed.contains(formatAmount(box14)), qPrintable(total[3]));
      QVERIFY2(printed.contains(formatAmount(balance)), qPrintable(total[12]));
      QTest::mouseClick(preview->closeButton(), Qt::LeftButton);
      // Otherwise the second pass could pick up this preview instead of its own.
      QTRY_VERIFY(!visible<ReportPreview>());
    }
    applyLanguage(0);
  }
};

// Supplies main with a QApplication and runs the class above. The .moc file is included because
// the Q_OBJECT class is defined in a .cpp file, not in a header.
QTEST_MAIN(ControlReportsTest)
#include "control_reports_uitest.moc"
