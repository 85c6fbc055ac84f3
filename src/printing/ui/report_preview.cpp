/*
 * Shows a recorded report in a window of its own and sends its pages on when the operator asks.
 * previewReport() opens a ReportPreview, whose view draws by replaying the shared recording on the
 * printer object it is handed. Print and Save as PDF pass that same recording to the output
 * functions and come back through output(), which either frees the buttons again or accepts the
 * dialog. Closing goes through done(), which emits ended() and so reaches the caller's callback.
 */
#include "printing/ui/report_preview.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "maintenance/ui/csv_save.h"
#include "printing/ui/nonblocking_message.h"
#include "shell/ui/dialog_units.h"

namespace t4e::ui {

using report::writerText;

ReportPreview::ReportPreview(const Pages& pages, const QString& title, const PrinterChoice& choice, QWidget* parent,
                             ReportCsv csv)
    : ProcedureDialog("ReportPreview", helpTopicOf(parent), parent), pages_(pages), choice_(choice), csv_(std::move(csv)) {
  setWindowTitle(title);
  // The window frees itself once closed, so previewReport() keeps no pointer to it and the output
  // callbacks hold a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::NonModal);
  setSizeGripEnabled(true);

  // The preview lays out letter pages from the paper's corner, as every output does.
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // As a PDF writer this object needs no installed printer, and the layout does not depend on one.
  // The caller's choice_ comes into play only in printPages().
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setFullPage(true);
  printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
  printer_->setDocName(pages_->jobName());
  view_ = new QPrintPreviewWidget(printer_.get(), this);
  view_->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // The view can ask for its pages more than once, and each time the whole recording is replayed.
  // pages_ shares ownership, so the recording lives at least as long as the window.
  connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    report::PainterCanvas canvas(printer);
    pages_->replay(canvas);
  });
  connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPageText);

  print_ = new QPushButton(writerText("&Print", "&Imprimer"), this);
  // P is Print's key: the save takes D.
  savePdf_ = new QPushButton(writerText("Save as P&DF…", "Enregistrer en P&DF…"), this);
  // V and t are free in this window in English and in French.
  if (csv_.write) saveCsv_ = new QPushButton(writerText("Save as CS&V…", "Enregis&trer en CSV…"), this);
  auto* zoomIn = new QPushButton(writerText("Zoom &In", "Zoom a&vant"), this);
  auto* zoomOut = new QPushButton(writerText("Zoom &Out", "Zoom a&rrière"), this);
  auto* whole = new QPushButton(writerText("&Whole Page", "Page &entière"), this);
  close_ = new QPushButton(writerText("&Close", "&Fermer"), this);
  // Page by page: the view shows the pages one under the other, these go to the
  // one before or after the page in view.
  previous_ = new QPushButton(writerText("P&revious Page", "Page pré&cédente"), this);
  next_ = new QPushButton(writerText("&Next Page", "Page &suivante"), this);
  // Page numbers start at 1. There is no bounds check here because showPageText() disables this
  // button on the first page and next_ on the last.
  connect(previous_, &QPushButton::clicked, view_, [this] { view_->setCurrentPage(view_->currentPage() - 1); });
  connect(next_, &QPushButton::clicked, view_, [this] { view_->setCurrentPage(view_->currentPage() + 1); });
  // Page Down and Page Up do the same wherever the keyboard is in the preview.
  connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, next_, &QPushButton::click);
  // click() does nothing on a disabled button, so the keys stop at the first and last page just as
  // the mouse does.
  connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, previous_, &QPushButton::click);
  // The page in view changes as the view scrolls, by these buttons or otherwise.
  if (auto* pane = view_->findChild<QAbstractScrollArea*>())
    connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::showPageText);
  pageText_ = new QLabel(this);
  print_->setDefault(true);
  connect(print_, &QPushButton::clicked, this, &ReportPreview::printPages);
  connect(savePdf_, &QPushButton::clicked, this, &ReportPreview::savePages);
  // This save goes past printing_ and output(), so it records no outcome for ended().
  if (saveCsv_)
    connect(saveCsv_, &QPushButton::clicked, this, [this] { saveListAsCsv(this, csv_.suggestedName, csv_.write); });
  connect(zoomIn, &QPushButton::clicked, view_, [this] { view_->zoomIn(); });
  connect(zoomOut, &QPushButton::clicked, view_, [this] { view_->zoomOut(); });
  connect(whole, &QPushButton::clicked, view_, &QPrintPreviewWidget::fitInView);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(print_);
  row->addWidget(savePdf_);
  if (saveCsv_) row->addWidget(saveCsv_);
  row->addSpacing(12);
  row->addWidget(zoomIn);
  row->addWidget(zoomOut);
  row->addWidget(whole);
  row->addSpacing(12);
  row->addWidget(previous_);
  row->addWidget(next_);
  row->addWidget(pageText_);
  row->addSpacing(12);
  row->addStretch();
  row->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(view_, 1);
  resize(dialogUnits(this, 400, 380));
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
ReportPreview::~ReportPreview() = default;

// Runs after a new preview layout and as the view scrolls, since QPrintPreviewWidget has no signal
// for a change of current page. With 3 pages and page 1 in view only Next is enabled, on page 3
// only Previous, and with a single page neither.
void ReportPreview::showPageText() {
  pageText_->setText(writerText("%1 pages", "%1 pages").arg(view_->pageCount()));
  if (view_->pageCount() == 1) pageText_->setText(writerText("1 page", "1 page"));
  previous_->setEnabled(view_->currentPage() > 1);
  next_->setEnabled(view_->currentPage() < view_->pageCount());
}

// printing_ stays set until output() runs, so only one output is under way at a time, whether it
// was started here or in savePages().
void ReportPreview::printPages() {
  if (printing_) return;
  printing_ = true;
  print_->setEnabled(false);
  savePdf_->setEnabled(false);
  if (saveCsv_) saveCsv_->setEnabled(false);
  // The window can be closed before the outcome is known. The guard is then null and the late
  // outcome is dropped.
  printReport(pages_, choice_, this, [guard = QPointer<ReportPreview>(this)](const OutputOutcome& o) {
    if (guard) guard->output(o);
  });
}

// Takes the same lock and callback as printPages(), but passes no choice_, as no printer is
// involved.
void ReportPreview::savePages() {
  if (printing_) return;
  printing_ = true;
  print_->setEnabled(false);
  savePdf_->setEnabled(false);
  if (saveCsv_) saveCsv_->setEnabled(false);
  saveReportAsPdf(pages_, this, [guard = QPointer<ReportPreview>(this)](const OutputOutcome& o) {
    if (guard) guard->output(o);
  });
}

// Unlocks first, so a cancelled file dialog leaves the window ready for another try. outcome_ has
// to be set before accept(), because that leads to done(), which reads it.
void ReportPreview::output(const OutputOutcome& o) {
  printing_ = false;
  print_->setEnabled(true);
  savePdf_->setEnabled(true);
  if (saveCsv_) saveCsv_->setEnabled(true);
  if (!o.output()) return;  // the PDF file dialog was cancelled: the preview stays
  outcome_ = o;
  accept();
}

// A rejection, such as Close or Escape, reports NotPrinted; only acceptance passes outcome_ on. Qt
// defers the deletion on close, so the object still exists when ended() is emitted.
void ReportPreview::done(int result) {
  const OutputOutcome outcome = result == QDialog::Accepted ? outcome_ : OutputOutcome{OutputOutcome::NotPrinted, {}};
  ProcedureDialog::done(result);
  emit ended(outcome);
}

void previewReport(const Pages& pages, const QString& title, const PrinterChoice& choice, QWidget* parent,
                   OutputDone done, ReportCsv csv) {
  // A report without pages opens no preview, but the caller still gets its answer through the
  // note's callback.
  if (pages->pageCount() == 0) {
    // The report run's own note: English in both languages.
    showNonBlockingMessage("NOTE...", "Nothing to Preview.", QMessageBox::Information, parent,
                           [done] { done({OutputOutcome::NotPrinted, {}}); }, "&Ok");
    return;
  }
  auto* preview = new ReportPreview(pages, title, choice, parent, std::move(csv));
  QObject::connect(preview, &ReportPreview::ended, preview, [done](const OutputOutcome& o) { done(o); });
  preview->show();
}

}  // namespace t4e::ui
