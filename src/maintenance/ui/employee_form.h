#pragma once
#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

#include "maintenance/code_table.h"
#include "maintenance/recipient_store.h"
#include "maintenance/ui/address_entries.h"
#include "maintenance/ui/coded_entry.h"
#include "maintenance/ui/form_entries.h"
#include "maintenance/ui/form_fields.h"
#include "records/records.h"
#include "shell/ui/child_window.h"

// UpdateEmployee: the form of one recipient, modal to the recipient list and
// written through the list's store, so that the recipient and its payer's two
// counters are one change. The full name and boxes 14 and 30 follow their parts;
// OK checks the address, the six-of-seven limit, and sets the slip flag and the
// country code before the record is written.
namespace t4e::ui {

class UpdateEmployee : public ProcedureDialog {
  Q_OBJECT
 public:
  enum Request { Insert, Change, View };
  // number: the recipient to change or view; payer: the list's payer (insert).
  UpdateEmployee(RecipientStore& store, Request request, int32_t number, int32_t payer,
                 QWidget* parent = nullptr);

  const Employee& recipient() const { return rec_; }
  int64_t rowId() const { return store_.file().rowId(); }
  std::shared_ptr<void> snapshot() const { return store_.file().snapshot(); }
  const Status& openStatus() const { return openStatus_; }

  QCheckBox* frenchBox() const { return french_; }
  QLineEdit* identifierEdit() const { return identifier_; }
  PatternEdit* sinEdit() const { return sin_; }
  QLineEdit* givenEdit() const { return given_; }
  QLineEdit* initialEdit() const { return initial_; }
  QLineEdit* surnameEdit() const { return surname_; }
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* addressEdit(int line) const { return line == 1 ? addr1_ : addr2_; }
  QLineEdit* cityEdit() const { return city_; }
  CodedEntry* provinceEntry() const { return province_; }
  QLineEdit* postalCodeEdit() const { return postal_; }
  CodedEntry* countryEntry() const { return country_; }
  QTabWidget* boxTabs() const { return tabs_; }
  // The entry of a box: "07", "14", "15", ...
  QLineEdit* boxEdit(const QString& box) const { return boxes_.value(box); }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }
  // Whether an entry carries the red mark of a failed check.
  static bool isMarked(const QWidget* w);

  void reject() override;

 private:
  QWidget* buildIdentity();
  QWidget* buildBoxes();
  void bindEntries();
  bool deriveAndShow();
  void composeName();
  void save();

  RecipientStore& store_;
  Request request_;
  CodeTable codes_;
  Employee rec_;
  Employee original_;
  Status openStatus_;
  QCheckBox* french_;
  QLineEdit *identifier_, *given_, *initial_, *surname_, *name_, *addr1_, *addr2_, *city_, *postal_;
  PatternEdit* sin_;
  CodedEntry *province_, *country_;
  AddressEntries* address_;
  QTabWidget* tabs_;
  QMap<QString, QLineEdit*> boxes_;
  QPushButton *ok_, *cancel_;
  FormFields* fields_;
};

}  // namespace t4e::ui
