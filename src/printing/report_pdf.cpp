/*
 * Opens the target file, lets a report draw into it through the canvas, and puts it in place on
 * commit() if no step has noted a problem.
 */
#include "printing/report_pdf.h"

#include "shell/output_rule.h"

namespace t4e::report {

PdfOutput::PdfOutput(const QString& path) : file_(path) {
  if (const OutputCheck rule = checkOutputFile(path); !rule.ok())
    problem_ = rule.message();
  else if (!file_.openForWriting())
    problem_ = writerText("The file %1 could not be created: %2.", "Le fichier %1 n'a pu être créé : %2.")
                   .arg(path, file_.problem());
  // Made even after a problem, so canvas() can be used and the failure comes out at commit().
  canvas_ = std::make_unique<PdfCanvas>(&file_);
}

PdfOutput::~PdfOutput() {
  // The canvas holds a pointer to file_, so it goes first.
  canvas_.reset();
  file_.discard();
}

bool PdfOutput::commit() {
  canvas_->endDocument();
  // The first problem is kept, as later ones may just follow from it.
  if (problem_.isEmpty() && !canvas_->problem().isEmpty()) problem_ = canvas_->problem();
  if (problem_.isEmpty() && canvas_->pages() == 0)
    problem_ = writerText("The report has no page to write.", "Le rapport n'a aucune page à écrire.");
  if (!problem_.isEmpty()) {
    file_.discard();
    return false;
  }
  if (!file_.commit()) {
    problem_ = writerText("The file %1 could not be written: %2.", "Le fichier %1 n'a pu être écrit : %2.")
                   .arg(file_.path(), file_.problem());
    return false;
  }
  return true;
}

}  // namespace t4e::report
