#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "shell/ui/child_window.h"
#include "transfer/prior_import.h"
#include "transfer/ui/directory_entry.h"

// GetOldTfrDirs, "Transfer Prior Year's Data": the three options (all ticked), the
// From directory (last year's edition's data directory, "DataPathSLX11") and the
// To directory, shown only: the import always writes to the data directory.
// Continue checks last year's files and closes with Accepted. It blocks no other
// window.
namespace t4e::ui {

class PriorDirsDialog : public ProcedureDialog {
  Q_OBJECT
 public:
  explicit PriorDirsDialog(QWidget* parent = nullptr);

  QCheckBox* taxYearBox() const { return taxYear_; }
  QCheckBox* amountsBox() const { return amounts_; }
  QCheckBox* emptyBox() const { return empty_; }
  DirectoryEntry* fromEntry() const { return from_; }
  QLineEdit* toEntry() const { return to_; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* cancelButton() const { return cancel_; }

  PriorOptions options() const;
  QString fromDir() const;

 private:
  void pressContinue();

  QCheckBox* taxYear_;
  QCheckBox* amounts_;
  QCheckBox* empty_;
  DirectoryEntry* from_;
  QLineEdit* to_;
  QPushButton* continue_;
  QPushButton* cancel_;
};

}  // namespace t4e::ui
