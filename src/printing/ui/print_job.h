#pragma once
#include <QString>
#include <QTemporaryFile>
#include <memory>

#include "printing/pdf_canvas.h"

// A report printed as one PDF job: the pages are written by the PDF canvas (each
// form picture once, as a shared object) into a scratch file, which goes to the
// print server through the CUPS library when the document ends, with the job's
// options: the printer, its name, the copies, the paper bin (media-source) and
// letter paper. An abandoned document sends nothing.
namespace t4e::ui {

class PrintJobCanvas : public report::Canvas {
 public:
  PrintJobCanvas(const QString& printer, const QString& jobName, int copies, int paperBin);
  ~PrintJobCanvas() override;

  void beginDocument(const QString& jobName) override;
  void beginPage() override { pdf_->beginPage(); }
  void endPage() override { pdf_->endPage(); }
  bool endDocument() override;
  void abandon() override { abandoned_ = true; }
  void text(const QRect& box, const QString& text, const report::FontSpec& font, report::Align align) override {
    pdf_->text(box, text, font, align);
  }
  void line(const QPoint& from, const QPoint& to, int thickness) override { pdf_->line(from, to, thickness); }
  void fill(const QRect& box, const QColor& colour) override { pdf_->fill(box, colour); }
  void picture(const QRect& box, const QString& svgPath) override { pdf_->picture(box, svgPath); }

  // Why the job was not printed; empty when the server took it, or when the
  // document was abandoned.
  QString failure() const { return abandoned_ ? QString() : failure_; }
  bool abandoned() const { return abandoned_; }
  int pageCount() const { return pdf_->pages(); }

 private:
  QString printer_, jobName_;
  int copies_ = 1, paperBin_ = 0;
  QTemporaryFile file_;
  std::unique_ptr<report::PdfCanvas> pdf_;
  bool abandoned_ = false, ended_ = false;
  QString failure_;
};

}  // namespace t4e::ui
