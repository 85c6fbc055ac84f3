#pragma once
#include "shell/ui/child_window.h"

class QLineEdit;

// "Directory to Create" (CreateNewDir): one entry for the path, "&Do it" and
// "Cancel". The name is checked, every missing level is created, and the new
// directory (with its trailing "/") comes back; Cancel gives back the text the
// dialog was opened with.
namespace t4e::ui {

class CreateDirDialog : public ProcedureDialog {
  Q_OBJECT
 public:
  CreateDirDialog(const QString& current, QWidget* parent = nullptr);

  // Runs the dialog; the directory to use.
  static QString run(const QString& current, QWidget* parent = nullptr);
  QString chosen() const { return chosen_; }
  QLineEdit* entry() const { return entry_; }

 private:
  void doIt();
  QLineEdit* entry_;
  QString chosen_;
};

}  // namespace t4e::ui
