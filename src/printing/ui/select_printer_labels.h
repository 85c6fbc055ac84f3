#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "printing/label_settings.h"
#include "shell/ui/child_window.h"

// FnSelectPrinterLabels: the label stock, the quantities, the positions already
// used on the first sheet, and the printer with its tray, for job 17 ("Mailing
// Labels - Payer") or job 504 ("Mailing Labels - Recipient"). English only, but
// the tray names follow the interface language. "&Continue" saves the choices in
// section "Labels" and closes with 1; "Cancel" closes with 0 and saves nothing.
namespace t4e::ui {

class SelectPrinterLabels : public ProcedureDialog {
  Q_OBJECT
 public:
  explicit SelectPrinterLabels(int16_t job, QWidget* parent = nullptr);

  // 1 when confirmed (the choices are saved), 0 when cancelled.
  int32_t chosen() const { return result() == QDialog::Accepted ? 1 : 0; }
  // What the window shows now (after "&Continue": what was saved).
  report::LabelSettings choices() const;

  QComboBox* stockList() const { return stock_; }
  QCheckBox* onFileCheck() const { return onFile_; }
  QCheckBox* slipsCheck() const { return slips_; }
  QSpinBox* extrasEntry() const { return extras_; }
  QSpinBox* skipEntry() const { return skip_; }
  QPushButton* selectButton() const { return select_; }
  QLineEdit* printerField() const { return printer_; }
  QLineEdit* trayField() const { return tray_; }
  QLineEdit* paperField() const { return paper_; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void applyStockRules();
  void showTray();
  void selectDifferentPrinter();
  void continuePressed();

  report::LabelJob job_;
  report::LabelSettings loaded_;
  int previousStock_ = 0;
  int paperBin_;
  QComboBox* stock_;
  QCheckBox* onFile_;
  QCheckBox* slips_;
  QSpinBox* extras_;
  QSpinBox* skip_;
  QPushButton* select_;
  QLineEdit* printer_;
  QLineEdit* tray_;
  QLineEdit* paper_;
  QPushButton* continue_;
  QPushButton* cancel_;
};

}  // namespace t4e::ui
