/*
 * Lets the operator settle which copies of the slips to print, on which printer and from which
 * tray. The constructor builds the widgets, loads the stored choices into choices_ and shows them.
 * From then on choices_ holds the printer and tray, while the check boxes hold the copies until
 * Continue copies them back. Picking a printer changes choices_ in memory only. Continue refuses
 * an empty set of copies; otherwise it writes the choices and accepts with result 1.
 */
#include "printing/ui/fn_select_printer.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "printing/paper_bins.h"
#include "printing/ui/nonblocking_message.h"
#include "printing/ui/printer_pick.h"
#include "shell/current_printer.h"
#include "shell/globals.h"
#include "shell/settings.h"

namespace t4e::ui {

namespace {
// The printer current now: the one chosen in File > Print Setup, else the system's default.
QString printerCurrentNow() {
  const QString chosen = currentPrinterName();
  return chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen;
}
}  // namespace

FnSelectPrinter::FnSelectPrinter(int16_t tagNumber, QWidget* parent)
    : ProcedureDialog("FnSelectPrinter", "PrintT4ESlips.htm", parent) {
  (void)tagNumber;  // the slips (501) are the only job of this window so far
  setWindowTitle(tr("Printing T4E Slips"));
  setObjectName("FnSelectPrinter");

  auto* form = new QGroupBox(tr("Form data"));
  formType_ = new QComboBox;
  formType_->addItem(tr("Laser-Government"), printing::kFormTypeGovernment);
  formType_->addItem(tr("Laser-Plain Paper"), printing::kFormTypePlainPaper);
  formType_->setEnabled(false);
  (new QVBoxLayout(form))->addWidget(formType_);

  auto* copies = new QGroupBox(tr("Copies to print"));
  auto* copyLayout = new QVBoxLayout(copies);
  const QString copyTexts[5] = {tr("Government"), tr("Employee"), tr("Payer"), tr("Office"), tr("Extra")};
  // The order of the boxes is also the order of the flag arrays below and in continuePressed(); a
  // change to one must be made in all of them.
  for (int i = 0; i < 5; ++i) copyLayout->addWidget(copies_[i] = new QCheckBox(copyTexts[i]));

  auto* printerGroup = new QGroupBox(tr("Printer"));
  selectPrinter_ = new QPushButton(tr("&Select a Different One"));
  (new QVBoxLayout(printerGroup))->addWidget(selectPrinter_);

  auto* current = new QGroupBox(tr("Current selection"));
  auto* currentLayout = new QFormLayout(current);
  for (QLineEdit** f : {&printer_, &tray_, &paper_}) {
    *f = new QLineEdit;
    (*f)->setReadOnly(true);
    (*f)->setFocusPolicy(Qt::NoFocus);
  }
  printer_->setMinimumWidth(260);
  tellWhenNoPrinter(printer_);
  currentLayout->addRow(tr("Printer"), printer_);
  currentLayout->addRow(tr("Paper tray"), tray_);
  currentLayout->addRow(tr("Paper used is"), paper_);

  continue_ = new QPushButton(tr("&Continue"));
  cancel_ = new QPushButton(tr("Cancel"));
  continue_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(continue_);
  buttons->addWidget(cancel_);

  auto* left = new QVBoxLayout;
  left->addWidget(form);
  left->addWidget(copies);
  auto* right = new QVBoxLayout;
  right->addWidget(printerGroup);
  right->addWidget(current);
  right->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);
  auto* all = new QVBoxLayout(this);
  all->addLayout(columns);
  all->addLayout(buttons);

  // The choices of the section; for slips the run prints on plain paper whatever
  // form type was stored, so the list, which cannot be changed, shows that.
  choices_ = printing::readSlipChoices(sharedSettings(), printing::kFormTypePlainPaper, printerCurrentNow());
  choices_.formType = printing::kFormTypePlainPaper;
  previousFormType_ = choices_.formType;
  formType_->setCurrentIndex(formType_->findData(choices_.formType));
  const uint8_t flags[5] = {choices_.govt, choices_.rcpt, choices_.payer, choices_.office, choices_.extra};
  for (int i = 0; i < 5; ++i) copies_[i]->setChecked(flags[i] != 0);
  // Must follow the loop above, since it clears the Government box whatever was stored. Passing
  // false keeps the stored tray.
  applyFormTypeRules(false);

  connect(formType_, &QComboBox::activated, this, [this] { applyFormTypeRules(true); });
  connect(selectPrinter_, &QPushButton::clicked, this, [this] {
    // The picker may answer after this window is gone, so the guarded pointer is tested before
    // use.
    pickPrinter(choices_.printer, this, [guard = QPointer<FnSelectPrinter>(this)](const PickedPrinter& p) {
      if (guard) guard->usePrinter(p.name, p.paperBin);
    });
  });
  connect(continue_, &QPushButton::clicked, this, &FnSelectPrinter::continuePressed);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the widgets in the state the form type calls for: all boxes enabled, then the Government
// one cleared and locked. The tray goes back to kAutoSelectBin only when the operator's pick
// differs from the last form type, so choosing the same entry again keeps the tray.
void FnSelectPrinter::applyFormTypeRules(bool resetBin) {
  for (QCheckBox* c : copies_) c->setEnabled(true);
  paper_->setText(tr("Letter - White"));
  copies_[0]->setChecked(false);
  copies_[0]->setEnabled(false);
  const int selected = formType_->currentData().toInt();
  if (resetBin && selected != previousFormType_) choices_.paperTray = printing::kAutoSelectBin;
  previousFormType_ = selected;
  display();
}

void FnSelectPrinter::display() {
  printer_->setText(choices_.printer);
  tray_->setText(printing::trayName(choices_.paperTray, french()));
}

void FnSelectPrinter::usePrinter(const QString& name, int paperBin) {
  // Names longer than kPrinterNameChars are cut here, so the field shows the same shortened name
  // that Continue saves.
  choices_.printer = name.left(printing::kPrinterNameChars);
  choices_.paperTray = paperBin;
  display();
}

void FnSelectPrinter::continuePressed() {
  uint8_t* flags[5] = {&choices_.govt, &choices_.rcpt, &choices_.payer, &choices_.office, &choices_.extra};
  // The Government box is cleared and locked, so its flag becomes 0 here even if a 1 was stored.
  for (int i = 0; i < 5; ++i) *flags[i] = copies_[i]->isChecked() ? 1 : 0;
  if (!choices_.anyCopy()) {
    QApplication::beep();
    showNonBlockingMessage(tr("Required Information Missing"),
                           tr("In order to print forms, you must|choose at least one copy to print."),
                           QMessageBox::Warning, this);
    // The window stays open with result_ still 0, so the operator can tick a box and press
    // Continue again.
    return;
  }
  choices_.formType = formType_->currentData().toInt();
  IniFile settings = sharedSettings();
  // A failed save does not stop the run. Its message belongs to the parent, because accept() below
  // closes this window.
  if (!printing::writeSlipChoices(settings, choices_)) {
    // The run goes on with the choices made; the operator learns they were not kept.
    showNonBlockingMessage(tr("Choices Not Saved"),
                           tr("The choices could not be saved in %1.|They hold for this run only.").arg(settings.path()),
                           QMessageBox::Warning, parentWidget());
  }
  // Set before accept(), because handlers of the finished signal run inside that call and may read
  // result().
  result_ = 1;
  accept();
}

}  // namespace t4e::ui
