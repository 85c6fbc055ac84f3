#pragma once
#include <QLabel>
#include <QPushButton>

#include "maintenance/csv_export.h"
#include "printing/ui/report_output.h"
#include "shell/ui/child_window.h"

class QPrinter;
class QPrintPreviewWidget;

// The print preview: the pages of a report under a title ("Report Preview",
// "Forms Preview"), to look at page by page, then print, save as a PDF file or
// leave. Print sends the pages as printReport() does (to a PDF file where no
// printer is installed) and closes the preview; Save as PDF asks where and closes
// it once saved; leaving closes it without output. It blocks no other window.
// A report that has CSV data (the control reports) also offers Save as CSV, which
// asks where, writes the data and leaves the preview open.
namespace t4e::ui {

// The CSV data of a report: the name the save dialog suggests and what writes it.
// Without `write`, the preview has no Save as CSV.
struct ReportCsv {
  QString suggestedName;
  CsvWriting write;
};

class ReportPreview : public ProcedureDialog {
  Q_OBJECT
 public:
  ReportPreview(const Pages& pages, const QString& title, const PrinterChoice& choice, QWidget* parent = nullptr,
                ReportCsv csv = {});
  ~ReportPreview() override;

  QPushButton* printButton() const { return print_; }
  QPushButton* savePdfButton() const { return savePdf_; }
  // Null for a report without CSV data.
  QPushButton* saveCsvButton() const { return saveCsv_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* previousPageButton() const { return previous_; }
  QPushButton* nextPageButton() const { return next_; }
  QPrintPreviewWidget* view() const { return view_; }
  QLabel* pageText() const { return pageText_; }

 signals:
  // Once, when the preview ends: printed (or saved as PDF) or left.
  void ended(const t4e::ui::OutputOutcome& outcome);

 protected:
  void done(int result) override;

 private:
  void printPages();
  void savePages();
  // The end of a print or a save: the preview closes once the pages went out.
  void output(const OutputOutcome& o);
  void showPageText();

  Pages pages_;
  PrinterChoice choice_;
  std::unique_ptr<QPrinter> printer_;
  QPrintPreviewWidget* view_;
  QPushButton* print_;
  QPushButton* savePdf_;
  QPushButton* saveCsv_ = nullptr;
  ReportCsv csv_;
  QPushButton* close_;
  QPushButton* previous_;
  QPushButton* next_;
  QLabel* pageText_;
  OutputOutcome outcome_{OutputOutcome::NotPrinted, {}};
  bool printing_ = false;
};

// Opens the preview and returns at once; `done` learns how it ended. A report
// without any page shows "Nothing to Preview." instead and tells NotPrinted.
void previewReport(const Pages& pages, const QString& title, const PrinterChoice& choice, QWidget* parent,
                   OutputDone done, ReportCsv csv = {});

}  // namespace t4e::ui
