#pragma once
#include <QString>
#include <memory>

#include "printing/pdf_canvas.h"
#include "shell/save_file.h"

// A PDF file as the output of a report: letter pages, portrait, written by the
// PDF canvas, so the report's positions are the paper's. The file appears under its name only
// when it is complete; a failed or abandoned output leaves nothing there.
namespace t4e::report {

class PdfOutput {
 public:
  explicit PdfOutput(const QString& path);
  ~PdfOutput();
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  Canvas& canvas() { return *canvas_; }
  // Call after the report has finished. False when the file could not be written
  // (or no page was produced); the reason is in problem().
  bool commit();
  const QString& problem() const { return problem_; }
  int pages() const { return canvas_->pages(); }

 private:
  SaveFile file_;
  std::unique_ptr<PdfCanvas> canvas_;
  QString problem_;
};

}  // namespace t4e::report
