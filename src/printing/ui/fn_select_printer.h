#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "printing/slip_settings.h"
#include "shell/ui/child_window.h"

// FnSelectPrinter for the slips (job 501), "Printing T4E Slips": the form type (shown,
// not changeable), the copies to print, the printer and its paper tray, with the
// choices of "Vemba.ini" section "T4E slips". "&Continue" with at least one copy
// saves them and closes with the result 1; Cancel closes with 0 and saves nothing.
// "&Select a Different One" opens the printer dialog; neither it nor this window
// blocks any other window.
namespace t4e::ui {

class FnSelectPrinter : public ProcedureDialog {
  Q_OBJECT
 public:
  explicit FnSelectPrinter(int16_t tagNumber = 501, QWidget* parent = nullptr);

  // 1 after "&Continue", 0 otherwise.
  int32_t result() const { return result_; }
  // The choices as saved by "&Continue".
  const printing::SlipChoices& choices() const { return choices_; }

  QComboBox* formTypeList() const { return formType_; }
  QCheckBox* copyCheck(int index) const { return copies_[index]; }  // Govt, Rcpt, Payer, Office, Extra
  QPushButton* selectPrinterButton() const { return selectPrinter_; }
  QLineEdit* printerField() const { return printer_; }
  QLineEdit* trayField() const { return tray_; }
  QLineEdit* paperField() const { return paper_; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* cancelButton() const { return cancel_; }
  // Takes a printer and paper bin as the printer dialog hands them back.
  void usePrinter(const QString& name, int paperBin);

 private:
  void applyFormTypeRules(bool resetBin);
  void display();
  void continuePressed();

  printing::SlipChoices choices_;
  int previousFormType_;
  int32_t result_ = 0;
  QComboBox* formType_;
  QCheckBox* copies_[5];
  QPushButton* selectPrinter_;
  QLineEdit* printer_;
  QLineEdit* tray_;
  QLineEdit* paper_;
  QPushButton* continue_;
  QPushButton* cancel_;
};

}  // namespace t4e::ui
