/*
 * Declares the dialog that edits one payer, and hands its widgets and its result to the caller.
 * The form works on its own record, rec_, held beside a second one, original_, and reaches storage
 * through store_, whose file also answers for the row id and the snapshot. The request and the
 * payer number are fixed at construction. openStatus() reports the status the form keeps about
 * opening, apart from the result of the dialog itself.
 */
#pragma once
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "maintenance/code_table.h"
#include "maintenance/payer_store.h"
#include "maintenance/ui/address_entries.h"
#include "maintenance/ui/coded_entry.h"
#include "maintenance/ui/form_entries.h"
#include "maintenance/ui/form_fields.h"
#include "records/records.h"
#include "shell/ui/child_window.h"

// UpdatePayer: the form of one payer, modal to the payers list, on the list's
// session. OK accepts every entry again (the remittance number's check digit
// among them), applies the address rule, refreshes the country code and writes
// the payer, which becomes the current payer.
namespace t4e::ui {

class UpdatePayer : public ProcedureDialog {
  Q_OBJECT
 public:
  enum Request { Insert, Change, View };
  // number: the payer to change or view (ignored on insert).
  UpdatePayer(Session& session, Request request, int32_t number, QWidget* parent = nullptr);

  // The reference points into the dialog, so it is good only while the dialog lives; copy the
  // record to keep it longer.
  const Payer& payer() const { return rec_; }
  // Asked of the store's file at each call and not kept in the form, so the answer follows the
  // state of that file at that moment.
  int64_t rowId() const { return store_.file().rowId(); }
  std::shared_ptr<void> snapshot() const { return store_.file().snapshot(); }
  const Status& openStatus() const { return openStatus_; }

  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* identifierEdit() const { return identifier_; }
  // Only 1 selects the first line. Any other number gives the second, so nameEdit(2) and
  // nameEdit(0) both return name2_; addressEdit() follows the same rule.
  QLineEdit* nameEdit(int line) const { return line == 1 ? name1_ : name2_; }
  QLineEdit* addressEdit(int line) const { return line == 1 ? addr1_ : addr2_; }
  QLineEdit* cityEdit() const { return city_; }
  CodedEntry* provinceEntry() const { return province_; }
  QLineEdit* postalCodeEdit() const { return postal_; }
  CodedEntry* countryEntry() const { return country_; }
  QButtonGroup* dataTypeRadios() const { return dataType_; }
  QLineEdit* slipsCount() const { return slips_; }
  QLineEdit* onFileCount() const { return onFile_; }
  QButtonGroup* yearRadios() const { return year_; }
  QPlainTextEdit* memoEdit() const { return memo_; }
  QLineEdit* remittancesEdit() const { return remittances_; }
  PatternEdit* remittanceNumberEdit() const { return number_; }
  QComboBox* languageList() const { return language_; }
  QComboBox* filingMethodList() const { return filing_; }
  QComboBox* summaryTypeList() const { return summary_; }
  QCheckBox* contactDefaultBox() const { return contactDefault_; }
  QLineEdit* contactNameEdit() const { return contactName_; }
  PatternEdit* contactPhoneEdit() const { return phone_; }
  QLineEdit* extensionEdit() const { return extension_; }
  QCheckBox* certifyDateBox() const { return certifyDate_; }
  QCheckBox* certifyDefaultBox() const { return certifyDefault_; }
  QLineEdit* titleEdit() const { return title_; }
  QLineEdit* mailContactEdit() const { return mailContact_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // Escape and the window's close box reach a QDialog's reject() too, so this override covers more
  // than the Cancel button.
  void reject() override;

 private:
  QWidget* buildNameTab();
  QWidget* buildMiscTab();
  void bindEntries();
  void save();

  Request request_;
  PayerStore store_;
  CodeTable codes_;
  Payer rec_;
  // A full record by value, so later changes to rec_ do not reach it.
  Payer original_;
  Status openStatus_;
  // None of the widget pointers from here on has an initialiser. Each is indeterminate until the
  // constructor has set it, so no accessor may be used before that.
  QTabWidget* tabs_;
  QLineEdit *identifier_, *name1_, *name2_, *addr1_, *addr2_, *city_, *postal_;
  CodedEntry *province_, *country_;
  AddressEntries* address_;
  QButtonGroup* dataType_;
  // A QButtonGroup is not a widget and cannot be laid out, hidden or disabled as a whole; a
  // separate QWidget can.
  QWidget* dataTypeBox_;
  QLineEdit *slips_, *onFile_;
  QButtonGroup* year_;
  QWidget* yearBox_;
  QPlainTextEdit* memo_;
  QLineEdit* remittances_;
  PatternEdit* number_;
  QComboBox *language_, *filing_, *summary_;
  QCheckBox* contactDefault_;
  QLineEdit* contactName_;
  PatternEdit* phone_;
  QLineEdit* extension_;
  QCheckBox *certifyDate_, *certifyDefault_;
  QLineEdit *title_, *mailContact_;
  QPushButton *ok_, *cancel_;
  FormFields* fields_;
};

}  // namespace t4e::ui
