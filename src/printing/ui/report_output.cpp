#include "printing/ui/report_output.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <algorithm>
#include <optional>

#include "printing/paper_bins.h"
#include "printing/report_pdf.h"
#include "shell/output_rule.h"
#include "printing/ui/nonblocking_message.h"
#include "printing/ui/print_job.h"
#include "printing/ui/printer_pick.h"
#include "shell/current_printer.h"
#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "records/data_directory.h"

namespace t4e::ui {

using report::writerText;

namespace {

QString reportName(const QString& jobName) { return jobName.isEmpty() ? writerText("report", "rapport") : jobName; }

QString choosePlaceLine() {
  return writerText("Choose where to save it.", "Choisissez où l'enregistrer.");
}

// Why the pages go to a PDF file instead of the printer.
QString noPrinterReason(const QString& jobName, const PrinterChoice& choice) {
  const QString report = reportName(jobName);
  const QString named = choice.name.isEmpty() ? currentPrinterName() : choice.name;
  if (QPrinterInfo::availablePrinterNames().isEmpty() || named.isEmpty())
    return writerText("No printer is installed, so the report \"%1\" is saved as a PDF file instead.",
                      "Aucune imprimante n'est installée : le rapport « %1 » est donc enregistré en fichier PDF.")
               .arg(report) + '|' + choosePlaceLine();
  return writerText("The printer \"%2\" is not installed, so the report \"%1\" is saved as a PDF file instead.",
                    "L'imprimante « %2 » n'est pas installée : le rapport « %1 » est donc enregistré en fichier PDF.")
             .arg(report, named) + '|' + choosePlaceLine();
}

// Whether the pages go to a PDF file the operator names (the destination "PDF file").
bool toPdfFile(const PrinterChoice& choice) {
  return (choice.name.isEmpty() ? currentPrinterName() : choice.name) == QLatin1String(kPdfFilePrinter);
}

QString pdfFileReason(const QString& jobName) {
  return writerText("The report \"%1\" goes to a PDF file (File > Print Setup).",
                    "Le rapport « %1 » va dans un fichier PDF (Fichier > Configurer imprimante).")
             .arg(reportName(jobName)) + '|' + choosePlaceLine();
}

QString printFailedReason(const QString& jobName, const QString& printer, const QString& problem) {
  return writerText("The report \"%1\" could not be printed on \"%2\": %3",
                    "Le rapport « %1 » n'a pu être imprimé sur « %2 » : %3")
             .arg(reportName(jobName), printer, problem) + '|' +
         writerText("It is saved as a PDF file instead.", "Il est donc enregistré en fichier PDF.") + ' ' +
         choosePlaceLine();
}

// Saves a report as a PDF file at the path given, then tells the problem (empty
// when saved, none when the report was abandoned meanwhile); it may take its time
// (a report produced again) and tell later.
using PdfSaved = std::function<void(const std::optional<QString>& problem)>;
using SaveAsPdf = std::function<void(const QString& path, PdfSaved saved)>;

// Asks where to save a report as a PDF file, saying why; saves it there. A file
// that cannot be written is told and the question comes again; Cancel outputs nothing.
void savePdfInstead(const QString& jobName, const QString& why, QWidget* parent, SaveAsPdf save, OutputDone done) {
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
  dialog->selectFile(reportName(jobName) + ".pdf");
  auto* reason = new QLabel(QString(why).replace('|', '\n'), dialog);
  reason->setObjectName("reason");
  reason->setWordWrap(true);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
    grid->addWidget(reason, grid->rowCount(), 0, 1, grid->columnCount());
  QObject::connect(dialog, &QFileDialog::finished, dialog,
                   [jobName, why, dialog, save, done, guard = QPointer<QWidget>(parent)](int result) {
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
      done({OutputOutcome::Cancelled, {}});
      return;
    }
    const QString path = dialog->selectedFiles().front();
    // The output rule before the report is produced: a name refused is told and
    // the question comes again, nothing touched.
    if (const OutputCheck rule = checkOutputFile(path); !rule.ok()) {
      showNonBlockingMessage(writerText("Report Not Saved", "Rapport non enregistré"),
                             rule.message() + '|' + writerText("Choose another place.", "Choisissez un autre endroit."),
                             QMessageBox::Warning, guard.data(),
                             [jobName, why, guard, save, done] { savePdfInstead(jobName, why, guard.data(), save, done); });
      return;
    }
    save(path, [jobName, why, path, save, done, guard](const std::optional<QString>& problem) {
      if (!problem) {
        done({OutputOutcome::NotPrinted, {}});
        return;
      }
      if (problem->isEmpty()) {
        done({OutputOutcome::SavedAsPdf, path});
        return;
      }
      showNonBlockingMessage(writerText("Report Not Saved", "Rapport non enregistré"),
                             *problem + '|' + writerText("Choose another place.", "Choisissez un autre endroit."),
                             QMessageBox::Warning, guard.data(),
                             [jobName, why, guard, save, done] { savePdfInstead(jobName, why, guard.data(), save, done); });
    });
  });
  dialog->show();
}

void savePdfInstead(const Pages& pages, const QString& why, QWidget* parent, OutputDone done) {
  savePdfInstead(pages->title(), why, parent,
                 [pages](const QString& path, PdfSaved saved) { saved(saveReportPdf(*pages, path)); },
                 std::move(done));
}

// The toolkit hands a finished job to the print server without telling whether the
// server took it; the server's answer to that last request says so.
QString printServerRefusal(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat || cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  return writerText("the print server refused the job (%1).", "le serveur d'impression a refusé le travail (%1).")
      .arg(QString::fromUtf8(cupsLastErrorString()));
}

// Tells the frame's status bar what became of the pages, then `done`.
OutputDone announced(OutputDone done) {
  return [done = std::move(done)](const OutputOutcome& o) {
    if (MainFrame* frame = MainFrame::instance(); frame && o.output()) frame->showRunOutcome(outcomeText(o));
    if (done) done(o);
  };
}

}  // namespace

QString outcomeText(const OutputOutcome& o) {
  if (o.result == OutputOutcome::SavedAsPdf)
    return writerText("Saved as the PDF file %1.", "Enregistré dans le fichier PDF %1.").arg(QDir::toNativeSeparators(o.where));
  if (o.result != OutputOutcome::Printed) return {};
  const QString pages = o.pages == 1 ? writerText("1 page", "1 page") : writerText("%1 pages", "%1 pages").arg(o.pages);
  const QString copies = o.copies <= 1 ? writerText("1 copy", "1 copie") : writerText("%1 copies", "%1 copies").arg(o.copies);
  return writerText("%1, %2 sent to the printer %3.", "%1, %2 envoyées à l'imprimante %3.").arg(pages, copies, o.where);
}

void usePaperBin(QPrinter& printer, int bin) {
  if (const auto source = printing::qtPaperSourceForBin(bin)) printer.setPaperSource(QPrinter::PaperSource(*source));
  // The toolkit does not hand the paper source to the print server itself: the job
  // carries it as the server's media-source option.
  const QString media = printing::mediaSourceForBin(bin);
  if (!media.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
    printer.printEngine()->setProperty(kCupsOptions, QStringList{QStringLiteral("media-source"), media});
}

void setUpPrinter(QPrinter& printer, const QString& name, const QString& jobName, int paperBin) {
  printer.setPrinterName(name);
  printer.setDocName(jobName);
  printer.setFullPage(true);
  // The forms are drawn for Letter, whatever paper the system or the queue has by
  // default. The paper is set on its own: a whole layout with margins narrower than
  // the printer's own is refused by the print engine, which then keeps the paper it
  // was made with (the system's default, A4 in many places).
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  usePaperBin(printer, paperBin);
}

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
  report::ContinuedDocument through(canvas);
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
  if (canvas.problem().isEmpty()) return printServerRefusal(printer);
  return canvas.problem();
}

void printReport(const Pages& pages, const PrinterChoice& choice, QWidget* parent, OutputDone done) {
  done = announced(std::move(done));
  if (pages->pageCount() == 0) {
    done({OutputOutcome::NotPrinted, {}});
    return;
  }
  if (toPdfFile(choice)) {
    savePdfInstead(pages, pdfFileReason(pages->title()), parent, std::move(done));
    return;
  }
  const QString name = installedPrinterFor(choice);
  if (name.isEmpty()) {
    savePdfInstead(pages, noPrinterReason(pages->title(), choice), parent, std::move(done));
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinter(printer, name, pages->jobName(), choice.paperBin);
  const QString problem = paintOnPrinter(*pages, printer, choice.copies);
  if (!problem.isEmpty()) {
    savePdfInstead(pages, printFailedReason(pages->title(), name, problem), parent, std::move(done));
    return;
  }
  done({OutputOutcome::Printed, name, pages->pageCount(), std::max(1, choice.copies)});
}

void streamReport(const QString& jobName, ProduceReport produce, const PrinterChoice& choice, QWidget* parent,
                  OutputDone done) {
  done = announced(std::move(done));
  // Without the printer, or when it fails, the report is produced again into a PDF file.
  SaveAsPdf toPdf = [produce](const QString& path, PdfSaved saved) {
    auto pdf = std::make_shared<report::PdfOutput>(path);
    produce(pdf->canvas(), [pdf, saved](bool completed) {
      // Abandoned: the unfinished file goes with `pdf`, nothing is left at the path.
      if (!completed) return saved(std::nullopt);
      saved(pdf->commit() ? QString() : pdf->problem());
    });
  };
  if (toPdfFile(choice)) {
    savePdfInstead(jobName, pdfFileReason(jobName), parent, toPdf, std::move(done));
    return;
  }
  const QString name = installedPrinterFor(choice);
  if (name.isEmpty()) {
    savePdfInstead(jobName, noPrinterReason(jobName, choice), parent, toPdf, std::move(done));
    return;
  }
  // The pages become one PDF job, sent to the print server when the report ends.
  auto canvas = std::make_shared<PrintJobCanvas>(name, jobName, choice.copies, choice.paperBin);
  produce(*canvas, [canvas, name, jobName, toPdf, done, copies = std::max(1, choice.copies),
                    guard = QPointer<QWidget>(parent)](bool completed) {
    if (!completed && !canvas->abandoned() && canvas->failure().isEmpty()) canvas->abandon();
    canvas->endDocument();  // when the report has not ended it itself
    // Cancelled, or failed for a reason of its own: the job is dropped, nothing prints.
    if (canvas->abandoned()) {
      done({OutputOutcome::NotPrinted, {}});
      return;
    }
    // The report was produced but the printer or the server did not take it.
    const QString problem = canvas->failure();
    if (problem.isEmpty()) {
      done({OutputOutcome::Printed, name, canvas->pageCount(), copies});
      return;
    }
    savePdfInstead(jobName, printFailedReason(jobName, name, problem), guard.data(), toPdf, done);
  });
}

void saveReportAsPdf(const Pages& pages, QWidget* parent, OutputDone done) {
  savePdfInstead(pages, choosePlaceLine(), parent, announced(std::move(done)));
}

QString saveReportPdf(const report::RecordingCanvas& pages, const QString& path) {
  report::PdfOutput pdf(path);
  pages.replay(pdf.canvas());
  return pdf.commit() ? QString() : pdf.problem();
}

}  // namespace t4e::ui
