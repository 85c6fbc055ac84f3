/*
 * Collects a report's pages in a temporary PDF and, when the document ends, submits that file to
 * CUPS as one job. The first failure is kept in failure_ and stops the submission, so a caller
 * ends the document first and then reads failure().
 */
#include "printing/ui/print_job.h"

#include <QDir>
#include <cups/cups.h>

#include "printing/paper_bins.h"

namespace t4e::ui {

using report::writerText;

PrintJobCanvas::PrintJobCanvas(const QString& printer, const QString& jobName, int copies, int paperBin)
    : printer_(printer), jobName_(jobName), copies_(std::max(1, copies)), paperBin_(paperBin),
      file_(QDir::tempPath() + "/t4e-print-XXXXXX.pdf") {
  if (!file_.open())
    failure_ = writerText("The print job could not be prepared: %1.", "Le travail d'impression n'a pu être préparé : %1.")
                   .arg(file_.errorString());
  pdf_ = std::make_unique<report::PdfCanvas>(&file_);
  pdf_->beginDocument(jobName);
}

PrintJobCanvas::~PrintJobCanvas() = default;

void PrintJobCanvas::beginDocument(const QString& jobName) {
  if (!jobName.isEmpty()) jobName_ = jobName;
  pdf_->beginDocument(jobName_);
}

bool PrintJobCanvas::endDocument() {
  // A second call only repeats the outcome, so the job cannot be submitted twice.
  if (ended_) return failure().isEmpty();
  ended_ = true;
  const bool written = pdf_->endDocument();
  // The PDF is closed first even for an abandoned document; returning here skips the submission.
  if (abandoned_) return true;
  if (failure_.isEmpty() && !written) failure_ = pdf_->problem();
  if (failure_.isEmpty() && pdf_->pages() == 0)
    failure_ = writerText("The report has no page to print.", "Le rapport n'a aucune page à imprimer.");
  // CUPS opens the file by its name, so bytes still buffered in file_ would be missing from the
  // job.
  if (failure_.isEmpty() && !file_.flush())
    failure_ = writerText("The print job could not be prepared: %1.", "Le travail d'impression n'a pu être préparé : %1.")
                   .arg(file_.errorString());
  if (!failure_.isEmpty()) return false;
  cups_option_t* options = nullptr;
  int count = 0;
  // cupsAddOption may reallocate the array and returns the new count, so both are carried from
  // call to call.
  count = cupsAddOption("copies", QByteArray::number(copies_).constData(), count, &options);
  count = cupsAddOption("media", "Letter", count, &options);
  const QString source = printing::mediaSourceForBin(paperBin_);
  if (!source.isEmpty()) count = cupsAddOption("media-source", source.toUtf8().constData(), count, &options);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer_.toUtf8().constData(), file_.fileName().toLocal8Bit().constData(),
                                 jobName_.toUtf8().constData(), count, options);
  cupsFreeOptions(count, options);
  // CUPS job numbers start above zero; 0 means that no job was created.
  if (job == 0)
    failure_ = writerText("the print server refused the job (%1).", "le serveur d'impression a refusé le travail (%1).")
                   .arg(QString::fromUtf8(cupsLastErrorString()));
  return failure_.isEmpty();
}

}  // namespace t4e::ui
