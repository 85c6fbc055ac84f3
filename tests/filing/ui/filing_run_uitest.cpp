#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "shell/ui/progress_window.h"
#include "filing/ui/revcan_file_name.h"
#include "filing/ui/revcan_filing_run.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "records/storage.h"
#include "selection/ui/tag_payers.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "shell/startup.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/internet_gateways.h"
#include "filing/pdf_text.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

QStringList xmlFiles(const UiScratch& dir) { return QDir(dir.path()).entryList({"*.xml"}, QDir::Files); }

// Watches a run from its start to its end.
struct Run {
  bool ended = false;
  Run() {
    RevCanFilingRun::start();
    RevCanFilingRun* run = RevCanFilingRun::current();
    if (run) QObject::connect(run, &RevCanFilingRun::ended, [this] { ended = true; });
    else ended = true;
  }
};

// Draws a random number and leaves the name window with OK; the short name.
QString chooseName() {
  RevCanFileName* w = nullptr;
  [&] { QTRY_VERIFY((w = visible<RevCanFileName>())); }();
  if (!w) return {};
  QTest::mouseClick(w->clickHere(), Qt::LeftButton);
  const QString name = w->shortName();
  QTest::mouseClick(w->okButton(), Qt::LeftButton);
  return name;
}

TagPayersWindow* payerSelection() {
  TagPayersWindow* w = nullptr;
  [&] { QTRY_VERIFY((w = visible<TagPayersWindow>())); }();
  if (w && !QTest::qWaitForWindowExposed(w)) return nullptr;
  return w;
}

// Answers the next "save as PDF" dialog with `path`; records the reason it gave.
void savePdfAt(const QString& path, QString* reason) {
  QFileDialog* d = nullptr;
  [&] { QTRY_VERIFY((d = visible<QFileDialog>())); }();
  if (!d) return;
  if (auto* l = d->findChild<QLabel*>("reason")) *reason = l->text();
  d->findChild<QLineEdit*>("fileNameEdit")->setText(path);
  QMetaObject::invokeMethod(d, "accept");
}

}  // namespace

class FilingRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { applyLanguage(0); }

  // The whole run from the windows: the name, the current payer pre-tagged, the
  // return in the data directory, and the two reports (as PDF files: no printer
  // here). No step blocks the other windows.
  void filesTheCurrentPayerEndToEnd() {
    UiScratch dir;
    seedDemonstration(3, 4);
    Run run;
    const QString name = chooseName();
    QVERIFY(!QApplication::activeModalWidget());
    TagPayersWindow* select = payerSelection();
    QVERIFY(select);
    QVERIFY(select->isTagged(1));
    QVERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);

    QString internalWhy, transmittalWhy;
    savePdfAt(dir.file("internal.pdf"), &internalWhy);
    QVERIFY(!QApplication::activeModalWidget());
    savePdfAt(dir.file("transmittal.pdf"), &transmittalWhy);
    QTRY_VERIFY(run.ended);
    // The question names each report by its title.
    QVERIFY2(internalWhy.startsWith("No printer is installed, so the report \"Internet File Report - T4E\""),
             qPrintable(internalWhy));
    QVERIFY2(transmittalWhy.contains("\"Transmittal - T4E\""), qPrintable(transmittalWhy));

    QCOMPARE(xmlFiles(dir), QStringList({name}));
    QProcess lint;
    lint.start("xmllint", {"--noout", dir.file(name)});
    QVERIFY(lint.waitForFinished(30000));
    QCOMPARE(lint.exitCode(), 0);
    QFile xml(dir.file(name));
    QVERIFY(xml.open(QIODevice::ReadOnly));
    QCOMPARE(xml.readAll().count("<Return>"), 1);
    QVERIFY(pdfText(dir.file("internal.pdf")).contains("1 Summaries"));
    QVERIFY(pdfText(dir.file("transmittal.pdf")).contains(name));
  }

  // At its end the frame's status bar names the return written and where the last
  // report went, in both languages.
  void theStatusBarNamesTheReturnAndItsReports_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("written");
    QTest::newRow("en") << 0 << "The return was written to %1. Saved as the PDF file %2.";
    QTest::newRow("fr") << 1 << QString::fromUtf8("La déclaration a été écrite dans %1. Enregistré dans le fichier PDF %2.");
  }
  void theStatusBarNamesTheReturnAndItsReports() {
    QFETCH(int, language);
    QFETCH(QString, written);
    UiScratch dir;
    seedDemonstration(3, 4);
    std::unique_ptr<MainFrame> frame;
    QVERIFY(startFrame(frame));
    if (language) frame->action("file.language")->trigger();
    Run run;
    const QString name = chooseName();
    TagPayersWindow* select = payerSelection();
    QVERIFY(select);
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    QString why;
    savePdfAt(dir.file("internal.pdf"), &why);
    savePdfAt(dir.file("transmittal.pdf"), &why);
    QTRY_VERIFY(run.ended);
    const QString xml = QDir(G().dataPath).filePath(name);  // the return goes to the data directory
    QVERIFY(QFile::exists(xml));
    QCOMPARE(frame->runOutcome(), written.arg(xml, dir.file("transmittal.pdf")));
  }

  // A cancel before the work files, at either window, ends the run without a word
  // and without a work file or a return.
  void cancellingTheNameOrTheSelectionEndsTheRunQuietly() {
    UiScratch dir;
    seedDemonstration(2, 2);
    {
      MessageBoxAnswers boxes({});
      Run run;
      RevCanFileName* w = nullptr;
      QTRY_VERIFY((w = visible<RevCanFileName>()));
      QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
      QTRY_VERIFY(run.ended);
      QCOMPARE(boxes.count(), 0);
    }
    {
      MessageBoxAnswers boxes({});
      Run run;
      chooseName();
      TagPayersWindow* select = payerSelection();
      QVERIFY(select);
      QTest::mouseClick(select->cancelButton(), Qt::LeftButton);
      QTRY_VERIFY(run.ended);
      QCOMPARE(boxes.count(), 0);
    }
    QCOMPARE(QDir(dir.path()).entryList({"TERCTTAX.*", "RC*T4E", "*.xml"}, QDir::Files), QStringList());
  }

  // A Cancel in the progress window ends the run: no return from a partial work
  // file, no report, and the operator is told so.
  void cancellingTheProgressWritesNoReturnAndNoReport() {
    UiScratch dir;
    seedDemonstration(1, 40000);
    MessageBoxAnswers boxes({QMessageBox::Ok});
    Run run;
    chooseName();
    TagPayersWindow* select = payerSelection();
    QVERIFY(select);
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    ProgressWindow* progress = nullptr;
    QTRY_VERIFY((progress = visible<ProgressWindow>()));
    QCOMPARE(progress->windowTitle(), QString("Processing Records"));
    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.contains("No return was written"), qPrintable(boxes.last().text));
    QVERIFY(!visible<QFileDialog>());
    QCOMPARE(xmlFiles(dir), QStringList());
    QVERIFY(!QFile::exists(dir.file("TERCTTAX.001")));
  }

  // A conversion that cannot write its file leaves nothing under the final name,
  // prints no report, and says that no return was written.
  void aFailedConversionWritesNoReturnAndNoReport() {
    UiScratch dir;
    seedDemonstration(2, 2);
    MessageBoxAnswers boxes({QMessageBox::Ok});
    Run run;
    RevCanFileName* w = nullptr;
    QTRY_VERIFY((w = visible<RevCanFileName>()));
    QTest::mouseClick(w->clickHere(), Qt::LeftButton);
    const QString name = w->shortName();
    // A folder in the way of the XML file.
    QVERIFY(QDir(dir.path()).mkpath(name + "/in-the-way"));
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    TagPayersWindow* select = payerSelection();
    QVERIFY(select);
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run.ended, 30000);
    QCOMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.endsWith("No return was written."), qPrintable(boxes.last().text));
    QVERIFY(QFileInfo(dir.file(name)).isDir());
    QVERIFY(!visible<QFileDialog>());
  }

  // From the frame's menu: the chain's windows wait for one another only; the frame
  // opens and serves other windows meanwhile. Closing the frame while the work
  // files are being made stops the work and leaves no return behind.
  void fromTheMenuTheOtherWindowsStayUsableAndClosingStopsTheWork() {
    UiScratch dir;
    seedDemonstration(1, 40000);
    std::unique_ptr<MainFrame> frame;
    QVERIFY(startFrame(frame));
    globals().update([](GlobalValues& g) { g.currentPayer = 1; });
    QVERIFY(frame->action("internet.filing")->isEnabled());
    frame->runCommand("internet.filing");
    RevCanFileName* name = nullptr;
    QTRY_VERIFY((name = visible<RevCanFileName>()));
    QCOMPARE(name->parentWidget(), frame.get());
    QVERIFY(!QApplication::activeModalWidget());
    frame->runCommand("internet.gateway");
    QTRY_VERIFY(frame->findChild<InternetGateways*>());
    QTest::mouseClick(name->clickHere(), Qt::LeftButton);
    QTest::mouseClick(name->okButton(), Qt::LeftButton);
    TagPayersWindow* select = payerSelection();
    QVERIFY(select);
    QTest::mouseClick(select->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(visible<ProgressWindow>());
    frame.reset();
    QVERIFY(!RevCanFilingRun::current());
    QCOMPARE(xmlFiles(dir), QStringList());
    QVERIFY(!QFile::exists(dir.file("TERCTTAX.001")));
  }

  // The work files are shared by every run: a second start brings the first forward.
  void oneFilingRunAtATime() {
    UiScratch dir;
    seedDemonstration(1, 1);
    Run run;
    RevCanFileName* first = nullptr;
    QTRY_VERIFY((first = visible<RevCanFileName>()));
    RevCanFilingRun::start();
    QTest::qWait(50);
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<RevCanFileName*>(w) && w->isVisible()) ++shown;
    QCOMPARE(shown, 1);
    QTest::mouseClick(first->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(run.ended);
    QTRY_VERIFY(!RevCanFilingRun::current());
  }
};

QTEST_MAIN(FilingRunTest)
#include "filing_run_uitest.moc"
