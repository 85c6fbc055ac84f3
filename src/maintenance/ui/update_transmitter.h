/*
 * Keeps one Transmitter record, the controls that show it and the state of its editing together in
 * a single window object. The accessors hand out the live record and the live widgets, not copies,
 * so a caller that changes a control changes what the user sees. Other code learns of a stored
 * record through saved(). adding() answers from onFile_, which starts false, so the window counts
 * as adding until that flag is set.
 */
#pragma once
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "maintenance/code_table.h"
#include "maintenance/ui/address_entries.h"
#include "maintenance/ui/coded_entry.h"
#include "maintenance/ui/form_entries.h"
#include "maintenance/ui/form_fields.h"
#include "records/records.h"
#include "shell/ui/child_window.h"

// UpdateTransmitter: the form of the one transmitter record (number 1), in a
// window of its own. The first OK adds the record, later ones change it. The
// Quebec controls and the RL-1 serial numbers are shown, not edited.
namespace t4e::ui {

class UpdateTransmitter : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit UpdateTransmitter(QWidget* parent = nullptr);

  // The reference points into file_, so it is good only while the window lives and shows whatever
  // the record holds at that moment; copy it to keep a state.
  const Transmitter& record() const { return file_.rec; }
  bool adding() const { return !onFile_; }

  // The const on these accessors protects the pointer held here, not the widget behind it: a
  // caller can still change a control's content through it.
  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* name1() const { return name1_; }
  QLineEdit* name2() const { return name2_; }
  QLineEdit* city() const { return city_; }
  CodedEntry* province() const { return province_; }
  CodedEntry* country() const { return country_; }
  QComboBox* language() const { return language_; }
  QRadioButton* male() const { return male_; }
  QRadioButton* female() const { return female_; }
  QLineEdit* techName() const { return techName_; }
  QLineEdit* techEmail() const { return email_; }
  PatternEdit* techPhone() const { return techPhone_; }
  QLineEdit* techExtension() const { return techExtn_; }
  QLineEdit* fedNumber() const { return fedNumber_; }
  QComboBox* fedDataType() const { return fedDataType_; }
  QComboBox* fedTransmitterType() const { return fedType_; }
  QComboBox* queRelevesource() const { return queSource_; }
  QLineEdit* laserSerial() const { return laser_; }
  QLineEdit* internetSerial() const { return internet_; }
  QLabel* certification() const { return certification_; }
  QLabel* enterprisePrompt() const { return enterprisePrompt_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void saved();  // the record is stored; the window closes next

 protected:
  bool canClose() override;

 private:
  QWidget* buildGeneralTab();
  QWidget* buildFilingTab();
  void bindFields();
  void save();

  // Members are built in the order declared, so file_ exists before table_ and is destroyed after
  // it, whatever order an initialiser list names.
  File<Transmitter> file_;
  CodeTable table_;
  bool onFile_ = false;
  bool saved_ = false;
  Transmitter original_;
  FormFields* fields_ = nullptr;
  AddressEntries* address_ = nullptr;
  QTabWidget* tabs_;
  QLineEdit *name1_, *name2_, *addr1_, *addr2_, *city_, *postcode_, *email_, *techName_, *acctgName_;
  CodedEntry* province_;
  CodedEntry* country_;
  QComboBox *language_, *fedDataType_, *fedType_, *queDataType_, *queType_, *queSource_;
  PatternEdit *fax_, *techPhone_, *acctgPhone_, *queIdentifier_;
  QLineEdit *techExtn_, *acctgExtn_, *fedNumber_, *queNumber_, *queEnterprise_, *laser_, *internet_;
  QRadioButton *male_, *female_;
  QButtonGroup* salutation_;
  QWidget* salutationBox_;
  QLabel* certification_;
  QLabel* enterprisePrompt_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace t4e::ui
