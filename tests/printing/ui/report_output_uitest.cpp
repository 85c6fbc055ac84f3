#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include "printing/ui/report_output.h"
#include "printing/ui/report_preview.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/current_printer.h"
#include "shell/ui/main_frame.h"
#include "shell/globals.h"
#include "shell/language.h"
#include "filing/pdf_text.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// A report of `pages` pages whose only text is "Page N".
Pages reportOf(int pages, const QString& job = "RptSample") {
  auto canvas = std::make_shared<report::RecordingCanvas>();
  canvas->beginDocument(job);
  for (int p = 1; p <= pages; ++p) {
    canvas->beginPage();
    canvas->text(QRect(1000, 1000, 0, 0), QString("Page%1").arg(p), {}, report::Align::Left);
    canvas->endPage();
  }
  return canvas;
}

// Answers the next "save as PDF" dialog: records its reason, then saves to `path`
// (or cancels when `path` is empty).
struct PdfDialogAnswer {
  QString reason, title;
  bool seen = false;
  void arm(const QString& path) {
    whenDialogOpens<QFileDialog>([this, path](QFileDialog* d) {
      seen = true;
      title = d->windowTitle();
      if (auto* l = d->findChild<QLabel*>("reason")) reason = l->text();
      if (path.isEmpty()) {
        d->reject();
        return;
      }
      // As the operator types it: the whole path in the file name entry.
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(name);
      name->setText(path);
      QMetaObject::invokeMethod(d, "accept");
    });
  }
};

struct Told {
  bool called = false;
  OutputOutcome outcome;
  OutputDone done() {
    return [this](const OutputOutcome& o) {
      called = true;
      outcome = o;
    };
  }
};

}  // namespace

class ReportOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { applyLanguage(0); }

  // This machine, like CI, has no printer: what is meant for the printer goes to a
  // PDF file where the operator says, and the dialog tells why, in both languages.
  void withoutPrinterThePagesAreSavedAsPdfWhereTheOperatorSays() {
    QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
    UiScratch dir;
    QWidget owner;
    owner.show();
    struct Case {
      int language;
      const char* title;
      const char* reason;
    };
    const Case cases[] = {
        {0, "Save the Report as a PDF File", "No printer is installed, so the report \"RptSample\" is saved as a PDF file instead."},
        {1, "Enregistrer le rapport en fichier PDF", "Aucune imprimante n'est installée : le rapport « RptSample » est donc enregistré en fichier PDF."},
    };
    for (const Case& c : cases) {
      applyLanguage(uint8_t(c.language));
      const QString path = dir.file(QString("saved%1.pdf").arg(c.language));
      PdfDialogAnswer answer;
      answer.arm(path);
      Told told;
      printReport(reportOf(2), {}, &owner, told.done());
      QTRY_VERIFY(told.called);
      QVERIFY(answer.seen);
      QCOMPARE(answer.title, QString::fromUtf8(c.title));
      QVERIFY2(answer.reason.startsWith(QString::fromUtf8(c.reason)), qPrintable(answer.reason));
      QCOMPARE(told.outcome.result, OutputOutcome::SavedAsPdf);
      QCOMPARE(told.outcome.where, path);
      const QString text = pdfText(path);
      QVERIFY2(text.contains("Page1") && text.contains("Page2"), qPrintable(text));
    }
  }

  // The question names the report by its title, as the operator knows it, and
  // starts in the data directory with the title as the file name.
  void thePdfQuestionNamesTheReportByItsTitleAndStartsInTheDataDirectory() {
    UiScratch dir;
    const QString data = dir.file("data/");
    QVERIFY(QDir().mkpath(data));
    const QString before = G().dataPath;
    globals().update([&](GlobalValues& g) { g.dataPath = data; });
    QWidget owner;
    owner.show();
    Pages pages = reportOf(1, "RevCanRptInternal");
    std::const_pointer_cast<report::RecordingCanvas>(pages)->setTitle("Internet File Report - T4E");
    QString folder, name, reason;
    whenDialogOpens<QFileDialog>([&](QFileDialog* d) {
      folder = d->directory().absolutePath();
      if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) name = edit->text();
      if (auto* l = d->findChild<QLabel*>("reason")) reason = l->text();
      d->reject();
    });
    Told told;
    printReport(pages, {}, &owner, told.done());
    QTRY_VERIFY(told.called);
    globals().update([&](GlobalValues& g) { g.dataPath = before; });
    QCOMPARE(folder, QDir(data).absolutePath());
    QCOMPARE(name, QString("Internet File Report - T4E.pdf"));
    QVERIFY2(reason.contains("\"Internet File Report - T4E\""), qPrintable(reason));
  }

  void cancellingTheFileDialogOutputsNothingAndSaysSo() {
    UiScratch dir;
    PdfDialogAnswer answer;
    answer.arm({});
    Told told;
    printReport(reportOf(1), {}, nullptr, told.done());
    QTRY_VERIFY(told.called);
    QCOMPARE(told.outcome.result, OutputOutcome::Cancelled);
    QVERIFY(!told.outcome.output());
    QVERIFY(filesOf(dir).filter(".pdf").isEmpty());
  }

  // A place that cannot be written is told, and the question comes again.
  void aFileThatCannotBeWrittenIsToldAndAskedAgain() {
    UiScratch dir;
    MessageBoxAnswers boxes({QMessageBox::Ok});
    PdfDialogAnswer first, second;
    first.arm(dir.file("no/such/folder/report.pdf"));
    Told told;
    printReport(reportOf(1), {}, nullptr, told.done());
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("Report Not Saved"));
    QVERIFY2(boxes.last().text.endsWith("Choose another place."), qPrintable(boxes.last().text));
    QVERIFY(!told.called);
    second.arm(dir.file("report.pdf"));
    QTRY_VERIFY(told.called);
    QCOMPARE(told.outcome.result, OutputOutcome::SavedAsPdf);
    QVERIFY(QFile::exists(dir.file("report.pdf")));
  }

  // The output rule holds in the question too: a data file (under any name) named
  // as the PDF file is refused before the report is
  // produced, the file stays as it was, and the question comes again.
  void aNameTheOutputRuleRefusesIsToldAndAskedAgainWithNothingTouched() {
    UiScratch dir;
    const QString data = dir.file("payers-copy.dat");
    {
      Session s;
      File<Payer> payers(s, data);
      QVERIFY(payers.open().ok());
    }
    const QByteArray before = fileBytes(data);
    struct Case {
      QString path;
      const char* says;
    };
    // Without a printer, from the preview's Save as PDF, and to the destination "PDF file".
    for (const char* way : {"no printer", "preview", "PDF file"})
    for (const Case& c : {Case{data, "it is a data file of the program"}}) {
      // The dialog's own question whether to replace the file that is there, then the refusal.
      MessageBoxAnswers boxes({QMessageBox::Yes, QMessageBox::Ok});
      PdfDialogAnswer first, second;
      first.arm(c.path);
      Told told;
      const QString how = way;
      if (how == "PDF file") setCurrentPrinterName(kPdfFilePrinter);
      if (how == "preview") {
        previewReport(reportOf(1), "Report Preview", {}, nullptr, told.done());
        ReportPreview* preview = nullptr;
        QTRY_VERIFY((preview = findPreview()));
        preview->savePdfButton()->click();
      } else {
        printReport(reportOf(1), {}, nullptr, told.done());
      }
      setCurrentPrinterName({});
      QTRY_COMPARE(boxes.count(), 2);
      QCOMPARE(boxes.last().caption, QString("Report Not Saved"));
      QVERIFY2(boxes.last().text.contains(c.path) && boxes.last().text.contains(c.says), qPrintable(boxes.last().text));
      QVERIFY(!told.called);
      second.arm(dir.file(QString("report %1.pdf").arg(how)));
      QTRY_VERIFY2(told.called, way);
      QCOMPARE(told.outcome.result, OutputOutcome::SavedAsPdf);
    }
    QCOMPARE(fileBytes(data), before);
  }

  void thePreviewTellsWhetherThePagesWerePrintedOrLeft() {
    UiScratch dir;
    // Left: nothing output.
    {
      Told told;
      previewReport(reportOf(3), "Report Preview", {}, nullptr, told.done());
      ReportPreview* preview = nullptr;
      QTRY_VERIFY((preview = findPreview()));
      QCOMPARE(preview->windowTitle(), QString("Report Preview"));
      QTRY_COMPARE(preview->view()->pageCount(), 3);
      QCOMPARE(preview->pageText()->text(), QString("3 pages"));
      preview->closeButton()->click();
      QTRY_VERIFY(told.called);
      QCOMPARE(told.outcome.result, OutputOutcome::NotPrinted);
    }
    // Print: without a printer, to the PDF file the operator names; the preview closes.
    {
      Told told;
      previewReport(reportOf(2), "Report Preview", {}, nullptr, told.done());
      ReportPreview* preview = nullptr;
      QTRY_VERIFY((preview = findPreview()));
      PdfDialogAnswer answer;
      answer.arm(dir.file("printed.pdf"));
      preview->printButton()->click();
      QTRY_VERIFY(told.called);
      QCOMPARE(told.outcome.result, OutputOutcome::SavedAsPdf);
      QTRY_VERIFY(!findPreview());
      QVERIFY(pdfText(dir.file("printed.pdf")).contains("Page2"));
    }
    // Print, then cancel the file dialog: the preview stays for another try.
    {
      Told told;
      previewReport(reportOf(1), "Report Preview", {}, nullptr, told.done());
      ReportPreview* preview = nullptr;
      QTRY_VERIFY((preview = findPreview()));
      PdfDialogAnswer answer;
      answer.arm({});
      preview->printButton()->click();
      QTRY_VERIFY(answer.seen);
      QTRY_VERIFY(preview->printButton()->isEnabled());
      QVERIFY(!told.called);
      preview->closeButton()->click();
      QTRY_VERIFY(told.called);
      QCOMPARE(told.outcome.result, OutputOutcome::NotPrinted);
    }
  }

  // Beside Print, the preview saves its pages as a PDF file, in both languages, and
  // the frame's status bar says where; so does a print run for the printer.
  void thePreviewSavesAPdfAndTheStatusBarSaysWhere() {
    UiScratch dir;
    std::unique_ptr<MainFrame> frame;
    QVERIFY(startFrame(frame));
    for (int language : {0, 1}) {
      applyLanguage(uint8_t(language));
      Told told;
      previewReport(reportOf(3), "Report Preview", {}, frame.get(), told.done());
      ReportPreview* preview = nullptr;
      QTRY_VERIFY((preview = findPreview()));
      QCOMPARE(preview->savePdfButton()->text(),
               QString::fromUtf8(language ? "Enregistrer en P&DF…" : "Save as P&DF…"));
      QVERIFY2(!preview->saveCsvButton(), "a report without CSV data offers no Save as CSV");
      const QString path = dir.file(QString("preview%1.pdf").arg(language));
      PdfDialogAnswer answer;
      answer.arm(path);
      preview->savePdfButton()->click();
      QTRY_VERIFY(told.called);
      QCOMPARE(told.outcome.result, OutputOutcome::SavedAsPdf);
      QCOMPARE(told.outcome.where, path);
      QTRY_VERIFY(!findPreview());
      const QString text = pdfText(path);
      QVERIFY2(text.contains("Page1") && text.contains("Page3"), qPrintable(text));
      QCOMPARE(frame->runOutcome(), QString::fromUtf8(language ? "Enregistré dans le fichier PDF %1."
                                                               : "Saved as the PDF file %1.").arg(path));
    }
    applyLanguage(0);
    const OutputOutcome printed{OutputOutcome::Printed, "Office_Copier", 3, 2};
    QCOMPARE(outcomeText(printed), QString("3 pages, 2 copies sent to the printer Office_Copier."));
    applyLanguage(1);
    QCOMPARE(outcomeText(printed), QString::fromUtf8("3 pages, 2 copies envoyées à l'imprimante Office_Copier."));
    applyLanguage(0);
  }

  // "PDF file" chosen in Print Setup: every output asks where to save its PDF file.
  void theDestinationPdfFileAsksWhereToSave() {
    UiScratch dir;
    setCurrentPrinterName(kPdfFilePrinter);
    for (int language : {0, 1}) {
      applyLanguage(uint8_t(language));
      const QString path = dir.file(QString("chosen%1.pdf").arg(language));
      PdfDialogAnswer answer;
      answer.arm(path);
      Told told;
      printReport(reportOf(2), {}, nullptr, told.done());
      QTRY_VERIFY(told.called);
      QVERIFY2(answer.reason.startsWith(QString::fromUtf8(language ? "Le rapport « RptSample » va dans un fichier PDF"
                                                                   : "The report \"RptSample\" goes to a PDF file")),
               qPrintable(answer.reason));
      QCOMPARE(told.outcome.result, OutputOutcome::SavedAsPdf);
      QVERIFY(pdfText(path).contains("Page2"));
    }
    setCurrentPrinterName({});
    applyLanguage(0);
  }

  void aReportWithoutPagesHasNothingToPreview() {
    UiScratch dir;
    MessageBoxAnswers boxes({QMessageBox::Ok});
    Told told;
    previewReport(reportOf(0), "Report Preview", {}, nullptr, told.done());
    QTRY_VERIFY(told.called);
    QCOMPARE(told.outcome.result, OutputOutcome::NotPrinted);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().caption, QString("NOTE..."));
    QCOMPARE(boxes.last().text, QString("Nothing to Preview."));
  }

  // Copies on a printer that does not make them itself: collated, the whole set
  // once per copy; uncollated, each page twice in a row.
  void copiesArePaintedInTheirOrder() {
    UiScratch dir;
    for (bool collate : {true, false}) {
      const QString path = dir.file(collate ? "collated.pdf" : "uncollated.pdf");
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      printer.setCollateCopies(collate);
      QVERIFY(!printer.supportsMultipleCopies());
      QCOMPARE(paintOnPrinter(*reportOf(2), printer, 2), QString());
      QStringList order;
      for (const QString& page : pdfText(path).split('\f', Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty()) order << page.trimmed();
      QCOMPARE(order, collate ? QStringList({"Page1", "Page2", "Page1", "Page2"})
                              : QStringList({"Page1", "Page1", "Page2", "Page2"}));
    }
  }

 private:
  static ReportPreview* findPreview() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible()) return p;
    return nullptr;
  }
  static QStringList filesOf(const UiScratch& dir) { return QDir(dir.path()).entryList(QDir::Files); }
};

QTEST_MAIN(ReportOutputTest)
#include "report_output_uitest.moc"
