#pragma once
#include <QLineEdit>
#include <QPushButton>

#include "maintenance/ui/form_entries.h"
#include "maintenance/ui/form_fields.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/ui/child_window.h"

// UpdateOperator: the form of one operator, modal to the operators list. OK
// writes the record (a name another operator has is refused with the duplicate
// message and the form stays open); every entry takes the history key.
namespace t4e::ui {

class UpdateOperator : public ProcedureDialog {
  Q_OBJECT
 public:
  enum Action { Insert, Change };
  // number: the operator to change (ignored on insert).
  UpdateOperator(Session& session, Action action, int32_t number, QWidget* parent = nullptr);

  // The record as saved (valid after the dialog was accepted).
  const User& record() const { return users_.rec; }
  int64_t rowId() const { return users_.rowId(); }
  std::shared_ptr<void> snapshot() const { return users_.snapshot(); }
  // Whether the record could be read for a change.
  const Status& openStatus() const { return openStatus_; }

  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* titleEdit() const { return title_; }
  QLineEdit* givenEdit() const { return given_; }
  QLineEdit* surnameEdit() const { return surname_; }
  PatternEdit* phoneEdit() const { return phone_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  void reject() override;

 private:
  void save();

  Action action_;
  File<User> users_;
  User original_;
  Status openStatus_;
  QLineEdit* name_;
  QLineEdit* title_;
  QLineEdit* given_;
  QLineEdit* surname_;
  PatternEdit* phone_;
  QPushButton* ok_;
  QPushButton* cancel_;
  FormFields* fields_;
};

}  // namespace t4e::ui
