#pragma once
#include <QCheckBox>
#include <QPushButton>

#include "maintenance/code_table.h"
#include "maintenance/ui/coded_entry.h"
#include "shell/ui/child_window.h"

// Preferences: the operator-wide defaults, edited in the globals directly (a
// change is in force at once). "Close" checks the default province and saves
// the settings (preferences_rules.h); the window's close box saves nothing.
namespace t4e::ui {

class Preferences : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit Preferences(QWidget* parent = nullptr);

  CodedEntry* province() const { return province_; }
  QCheckBox* greenBar() const { return greenBar_; }
  QCheckBox* previewForms() const { return previewForms_; }
  QCheckBox* previewReports() const { return previewReports_; }
  QPushButton* closeButton() const { return close_; }

 private:
  void closeAndSave();
  void refuseProvince();

  CodeTable table_;
  CodedEntry* province_;
  QCheckBox* greenBar_;
  QCheckBox* previewForms_;
  QCheckBox* previewReports_;
  QPushButton* close_;
};

}  // namespace t4e::ui
