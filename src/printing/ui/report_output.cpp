#include "printing/ui/report_output.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/report_pdf.h"
#include "printing/ui/nonblocking_message.h"
#include "shell/current_printer.h"
#include "shell/globals.h"
#include "records/data_directory.h"

namespace t4e::ui {

using report::writerText;

namespace {

// Passes pages through to another canvas; the document begins and ends there
// once, however many times the pages are replayed (copies).
class PassThrough : public report::Canvas {
 public:
  explicit PassThrough(report::Canvas& to) : to_(to) {}
  void beginDocument(const QString&) override {}
  bool endDocument() override { return true; }
  void beginPage() override { to_.beginPage(); }
  void endPage() override { to_.endPage(); }
  void text(const QRect& box, const QString& text, const report::FontSpec& font, report::Align align) override {
    to_.text(box, text, font, align);
  }
  void line(const QPoint& from, const QPoint& to, int thickness) override { to_.line(from, to, thickness); }
  void fill(const QRect& box, const QColor& colour) override { to_.fill(box, colour); }
  void picture(const QRect& box, const QString& svgPath) override { to_.picture(box, svgPath); }

 private:
  report::Canvas& to_;
};

QString reportName(const report::RecordingCanvas& pages) {
  return pages.jobName().isEmpty() ? writerText("report", "rapport") : pages.jobName();
}

QString choosePlaceLine() {
  return writerText("Choose where to save it.", "Choisissez où l'enregistrer.");
}

// Why the pages go to a PDF file instead of the printer.
QString noPrinterReason(const report::RecordingCanvas& pages, const PrinterChoice& choice) {
  const QString report = reportName(pages);
  const QString named = choice.name.isEmpty() ? currentPrinterName() : choice.name;
  if (QPrinterInfo::availablePrinterNames().isEmpty() || named.isEmpty())
    return writerText("No printer is installed, so the report \"%1\" is saved as a PDF file instead.",
                      "Aucune imprimante n'est installée : le rapport « %1 » est donc enregistré en fichier PDF.")
               .arg(report) + '|' + choosePlaceLine();
  return writerText("The printer \"%2\" is not installed, so the report \"%1\" is saved as a PDF file instead.",
                    "L'imprimante « %2 » n'est pas installée : le rapport « %1 » est donc enregistré en fichier PDF.")
             .arg(report, named) + '|' + choosePlaceLine();
}

QString printFailedReason(const report::RecordingCanvas& pages, const QString& printer, const QString& problem) {
  return writerText("The report \"%1\" could not be printed on \"%2\": %3",
                    "Le rapport « %1 » n'a pu être imprimé sur « %2 » : %3")
             .arg(reportName(pages), printer, problem) + '|' +
         writerText("It is saved as a PDF file instead.", "Il est donc enregistré en fichier PDF.") + ' ' +
         choosePlaceLine();
}

// Asks where to save the pages as a PDF file, saying why; saves them there. A file
// that cannot be written is told and the question comes again; Cancel outputs nothing.
void savePdfInstead(const Pages& pages, const QString& why, QWidget* parent, OutputDone done) {
  auto* dialog = new QFileDialog(parent, writerText("Save the Report as a PDF File", "Enregistrer le rapport en fichier PDF"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("SaveReportAsPdf");
  dialog->setWindowModality(Qt::NonModal);
  // Our own dialog, not the desktop's: the same everywhere, and with room for the reason.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix("pdf");
  dialog->setNameFilter(writerText("PDF files (*.pdf)", "Fichiers PDF (*.pdf)"));
  const QString folder = G().dataPath.isEmpty() ? QDir::currentPath() : outputFolder();
  dialog->setDirectory(folder);
  dialog->selectFile(reportName(*pages) + ".pdf");
  auto* reason = new QLabel(QString(why).replace('|', '\n'), dialog);
  reason->setObjectName("reason");
  reason->setWordWrap(true);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
    grid->addWidget(reason, grid->rowCount(), 0, 1, grid->columnCount());
  QObject::connect(dialog, &QFileDialog::finished, dialog, [pages, why, dialog, done, guard = QPointer<QWidget>(parent)](int result) {
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
      done({OutputOutcome::Cancelled, {}});
      return;
    }
    const QString path = dialog->selectedFiles().front();
    const QString problem = saveReportPdf(*pages, path);
    if (problem.isEmpty()) {
      done({OutputOutcome::SavedAsPdf, path});
      return;
    }
    QWidget* parent = guard.data();
    showNonBlockingMessage(writerText("Report Not Saved", "Rapport non enregistré"),
                           problem + '|' + writerText("Choose another place.", "Choisissez un autre endroit."),
                           QMessageBox::Warning, parent,
                           [pages, why, guard, done] { savePdfInstead(pages, why, guard.data(), done); });
  });
  dialog->show();
}

}  // namespace

QString installedPrinterFor(const PrinterChoice& choice) {
  QString name = choice.name.isEmpty() ? currentPrinterName() : choice.name;
  if (name.isEmpty()) name = QPrinterInfo::defaultPrinterName();
  if (name.isEmpty() && choice.name.isEmpty()) {
    const QStringList all = QPrinterInfo::availablePrinterNames();
    if (!all.isEmpty()) name = all.front();
  }
  if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull()) return {};
  return name;
}

QString paintOnPrinter(const report::RecordingCanvas& pages, QPrinter& printer, int copies) {
  if (pages.pageCount() == 0) return writerText("The report has no page to print.", "Le rapport n'a aucune page à imprimer.");
  int passes = 1;
  if (copies > 1) {
    printer.setCopyCount(copies);
    if (!printer.supportsMultipleCopies()) passes = copies;
  }
  report::PainterCanvas canvas(&printer);
  PassThrough through(canvas);
  canvas.beginDocument(pages.jobName());
  if (printer.collateCopies()) {
    for (int c = 0; c < passes; ++c) pages.replay(through);
  } else {
    for (int p = 0; p < pages.pageCount(); ++p)
      for (int c = 0; c < passes; ++c) pages.replay(through, p, p);
  }
  canvas.endDocument();
  if (canvas.problem().isEmpty() && printer.printerState() == QPrinter::Error)
    return writerText("The printer reported an error.", "L'imprimante a signalé une erreur.");
  return canvas.problem();
}

void printReport(const Pages& pages, const PrinterChoice& choice, QWidget* parent, OutputDone done) {
  if (pages->pageCount() == 0) {
    done({OutputOutcome::NotPrinted, {}});
    return;
  }
  const QString name = installedPrinterFor(choice);
  if (name.isEmpty()) {
    savePdfInstead(pages, noPrinterReason(*pages, choice), parent, std::move(done));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(name);
  printer.setDocName(pages->jobName());
  printer.setFullPage(true);
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                    QPageLayout::Inch));
  if (choice.paperBin >= 0) printer.setPaperSource(QPrinter::PaperSource(choice.paperBin));
  const QString problem = paintOnPrinter(*pages, printer, choice.copies);
  if (!problem.isEmpty()) {
    savePdfInstead(pages, printFailedReason(*pages, name, problem), parent, std::move(done));
    return;
  }
  done({OutputOutcome::Printed, name});
}

QString saveReportPdf(const report::RecordingCanvas& pages, const QString& path) {
  report::PdfOutput pdf(path);
  pages.replay(pdf.canvas());
  return pdf.commit() ? QString() : pdf.problem();
}

}  // namespace t4e::ui
