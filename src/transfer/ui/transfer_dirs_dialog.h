#pragma once
#include <QPushButton>

#include "shell/ui/child_window.h"
#include "transfer/ui/directory_entry.h"

// GetDataTfrDirs, "Transfer Data": the From and To data directories of Copy Payer
// Data, both starting with the data directory. Continue checks them (no payer file
// in From, a file or directory that cannot be used, From and To the same
// directory) and closes with Accepted; Cancel closes with Rejected. It blocks no
// other window.
namespace t4e::ui {

class TransferDirsDialog : public ProcedureDialog {
  Q_OBJECT
 public:
  explicit TransferDirsDialog(QWidget* parent = nullptr);

  DirectoryEntry* fromEntry() const { return from_; }
  DirectoryEntry* toEntry() const { return to_; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* cancelButton() const { return cancel_; }
  // After Accepted: the two directories, resolved.
  QString fromDir() const;
  QString toDir() const;

 private:
  void pressContinue();

  DirectoryEntry* from_;
  DirectoryEntry* to_;
  QPushButton* continue_;
  QPushButton* cancel_;
};

// The messages of the transfer dialogs (both languages), shown with a beep.
void showNoDataAvailable(QWidget* parent);
void showTransferNotPossible(const QString& file, const QString& reason, QWidget* parent);

}  // namespace t4e::ui
