/*
 * Lets the operator choose label stock, quantities, printer and tray for one of two label jobs,
 * and stores the choices. The constructor reads the saved settings into loaded_ and the widgets,
 * then applies the rules of the saved stock. From then on the widgets hold the state, except for
 * the tray: its number is in paperBin_ and the field shows only its name. choices() gathers both
 * into a settings object, which continuePressed() checks, writes and keeps before it accepts the
 * dialog.
 */
#include "printing/ui/select_printer_labels.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "printing/label_stock.h"
#include "printing/paper_bins.h"
#include "printing/ui/nonblocking_message.h"
#include "printing/ui/printer_pick.h"
#include "selection/job_codes.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/ui/dialog_units.h"

// The window is English only: its texts are not translated.
namespace t4e::ui {

namespace {

// A field for display only: it takes no focus, so the Tab key passes over it.
QLineEdit* shownField(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setMinimumWidth(dialogUnits(parent, 130, 0).width());
  return e;
}

// Extras and Skip start with the same range; applyStockRules() later narrows Skip to the stock in
// use.
QSpinBox* quantityEntry(QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(0, report::kMostExtras);
  s->setAlignment(Qt::AlignRight);
  // A quantity of a few digits: the entry is as wide as the largest one needs.
  s->setMaximumWidth(dialogUnits(parent, 40, 0).width());
  return s;
}

}  // namespace

// Any job other than PayerLabels is treated as recipients. The initialisers build on each other:
// job_ selects the settings to read and loaded_ supplies the tray, so the header must keep
// declaring job_, loaded_ and paperBin_ in that order.
SelectPrinterLabels::SelectPrinterLabels(int16_t job, QWidget* parent)
    : ProcedureDialog("FnSelectPrinterLabels", "MailingLabels.htm", parent),
      job_(job == job::PayerLabels ? report::LabelJob::Payers : report::LabelJob::Recipients),
      loaded_(report::readLabelSettings(job_)), paperBin_(loaded_.paperTray) {
  setWindowTitle(job_ == report::LabelJob::Payers ? QStringLiteral("Mailing Labels - Payer")
                                                 : QStringLiteral("Mailing Labels - Recipient"));

  auto* formData = new QGroupBox(QStringLiteral("Form data"), this);
  stock_ = new QComboBox(this);
  // The position in this list is the form type less one: the first entry is form type 1. The other
  // methods convert with the same offset, so the entries must stay in the order of labelStocks().
  for (const report::LabelStock& s : report::labelStocks()) stock_->addItem(s.entryText);
  auto* formGrid = new QFormLayout(formData);
  formGrid->addRow(QStringLiteral("Labels"), stock_);

  auto* toPrint = new QGroupBox(QStringLiteral("Labels to print"), this);
  onFile_ = new QCheckBox(QStringLiteral("On file"), this);
  slips_ = new QCheckBox(QStringLiteral("T4E slips"), this);
  extras_ = quantityEntry(this);
  skip_ = quantityEntry(this);
  // The ticks on one row, the quantities on the next: read (and tabbed through)
  // row by row, On file, T4E slips, Extras, Skip.
  auto* printGrid = new QGridLayout(toPrint);
  printGrid->addWidget(onFile_, 0, 0, 1, 2);
  printGrid->addWidget(slips_, 0, 2, 1, 2);
  auto* extrasLabel = new QLabel(QStringLiteral("Extras"), this);
  extrasLabel->setBuddy(extras_);
  auto* skipLabel = new QLabel(QStringLiteral("Skip"), this);
  skipLabel->setBuddy(skip_);
  printGrid->addWidget(extrasLabel, 1, 0);
  printGrid->addWidget(extras_, 1, 1, Qt::AlignLeft);
  printGrid->addWidget(skipLabel, 1, 2);
  printGrid->addWidget(skip_, 1, 3, Qt::AlignLeft);
  printGrid->setColumnStretch(1, 1);
  printGrid->setColumnStretch(3, 1);

  auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
  select_ = new QPushButton(QStringLiteral("&Select a Different One"), this);
  (new QHBoxLayout(printerBox))->addWidget(select_);

  auto* current = new QGroupBox(QStringLiteral("Current selection"), this);
  printer_ = shownField(this);
  tellWhenNoPrinter(printer_);
  tray_ = shownField(this);
  paper_ = shownField(this);
  auto* currentGrid = new QFormLayout(current);
  currentGrid->addRow(QStringLiteral("Printer"), printer_);
  currentGrid->addRow(QStringLiteral("Paper tray"), tray_);
  currentGrid->addRow(QStringLiteral("Paper used is"), paper_);

  continue_ = new QPushButton(QStringLiteral("&Continue"), this);
  continue_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(continue_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(formData);
  layout->addWidget(toPrint);
  layout->addWidget(printerBox);
  layout->addWidget(current);
  layout->addLayout(buttons);

  onFile_->setChecked(loaded_.onFile);
  slips_->setChecked(loaded_.slips);
  extras_->setValue(loaded_.extras);
  // Without a saved printer the system's default is shown, and choices() then returns that name as
  // if it had been picked.
  printer_->setText(loaded_.printer.isEmpty() ? QPrinterInfo::defaultPrinterName() : loaded_.printer);
  stock_->setCurrentIndex(loaded_.formType - 1);
  // Set before applyStockRules() runs. Were it still 0, the saved stock would look like a change
  // and the saved tray would be replaced by the automatic one.
  previousStock_ = loaded_.formType;
  applyStockRules();
  // Filled in once the stock's limit is in place, so the spin box caps a saved skip that is too
  // large for the sheet.
  skip_->setValue(loaded_.skip);

  // activated fires only when the operator picks an entry, so setting the index from code does not
  // run the rules. It also fires when the same entry is picked again, which previousStock_
  // recognises as no change.
  connect(stock_, &QComboBox::activated, this, &SelectPrinterLabels::applyStockRules);
  connect(select_, &QPushButton::clicked, this, &SelectPrinterLabels::selectDifferentPrinter);
  connect(continue_, &QPushButton::clicked, this, &SelectPrinterLabels::continuePressed);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  stock_->setFocus();
}

// Starts from loaded_, so a setting this window does not show keeps the value it was read with.
report::LabelSettings SelectPrinterLabels::choices() const {
  report::LabelSettings s = loaded_;
  s.onFile = onFile_->isChecked();
  s.slips = slips_->isChecked();
  s.extras = job_ == report::LabelJob::Payers ? extras_->value() : 0;
  s.formType = stock_->currentIndex() + 1;
  // Needs the form type from the line above, since the limit depends on the stock.
  s.skip = report::skipWithinSheet(skip_->value(), s.formType);
  s.printer = printer_->text();
  s.paperTray = paperBin_;
  return s;
}

// The paper is labels; recipients get no extras; the skip stays below one sheet of
// the stock; a change of stock leaves the tray to the printer again.
void SelectPrinterLabels::applyStockRules() {
  paper_->setText(QStringLiteral("Labels"));
  if (job_ == report::LabelJob::Recipients) {
    extras_->setValue(0);
    extras_->setEnabled(false);
  }
  const int stock = stock_->currentIndex() + 1;
  // At least one label of the first sheet must remain: with 30 labels per sheet, Skip runs from 0
  // to 29. A larger value already entered is lowered to the new maximum.
  skip_->setMaximum(report::labelStock(stock).perSheet() - 1);
  // Compared with the last stock seen, so a tray chosen by hand survives until the stock really
  // changes.
  if (stock != previousStock_) paperBin_ = printing::kAutoSelectBin;
  previousStock_ = stock;
  showTray();
}

void SelectPrinterLabels::showTray() { tray_->setText(printing::trayName(paperBin_, G().french())); }

// Printer and tray are replaced together from the answer. previousStock_ is left alone, so the
// picked tray holds for the current stock. The answer comes through a callback, and the guard
// covers a window that is gone by then.
void SelectPrinterLabels::selectDifferentPrinter() {
  pickPrinter(printer_->text(), this, [guard = QPointer<SelectPrinterLabels>(this)](const PickedPrinter& p) {
    if (!guard) return;
    guard->printer_->setText(p.name);
    guard->paperBin_ = p.paperBin;
    guard->showTray();
  });
}

void SelectPrinterLabels::continuePressed() {
  // Text still being typed becomes a value here, before choices() reads the entries.
  extras_->interpretText();
  skip_->interpretText();
  const report::LabelSettings s = choices();
  if (!s.anyQuantity()) {
    QApplication::beep();
    // The window stays disabled until the message is answered, so Continue cannot be pressed again
    // meanwhile. The callback must enable it before it sets the focus, as a disabled widget cannot
    // take it.
    setEnabled(false);
    showNonBlockingMessage(QStringLiteral("Required Information Missing"),
                           QStringLiteral("In order to print forms, you must|choose at least one copy to print."),
                           QMessageBox::Warning, parentWidget(), [guard = QPointer<SelectPrinterLabels>(this)] {
                             if (!guard) return;
                             // The keyboard comes back where the choice is made.
                             guard->setEnabled(true);
                             guard->activateWindow();
                             guard->onFile_->setFocus(Qt::OtherFocusReason);
                           });
    return;
  }
  // The message belongs to the parent window and is not waited for, because accept() closes this
  // one right after.
  if (!report::writeLabelChoices(job_, s)) {
    // The run goes on with what the window shows; the operator learns the choices
    // will not come back next time.
    showNonBlockingMessage(QStringLiteral("Settings Not Saved"),
                           QStringLiteral("The label choices could not be saved in|%1.|This run uses them all the same.")
                               .arg(sharedSettingsPath()),
                           QMessageBox::Warning, parentWidget());
  }
  // Kept even when the write failed, so loaded_ matches what this run uses.
  loaded_ = s;
  accept();
}

}  // namespace t4e::ui
