/*
 * Edits one operator directly in the file buffer users_.rec, which is primed for an insert or
 * fetched for a change. FormFields ties each entry to a member of that record and shows the
 * values. save() accepts the entries, checks the record and writes it, and closes the form only on
 * success. reject() compares the record with original_, the copy taken at opening, to decide
 * whether to ask before changes are lost.
 */
#include "maintenance/ui/update_operator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maintenance/operator_rules.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {

UpdateOperator::UpdateOperator(Session& session, Action action, int32_t number, QWidget* parent)
    : ProcedureDialog("UpdateOperator", "Operators.htm", parent), action_(action), users_(session, kUsersFile) {
  setWindowTitle(action == Insert ? tr("Adding An Operator") : tr("Changing Operator Data"));
  // A failed open or fetch does not stop the constructor: the form is still built, and the caller
  // learns of it from openStatus().
  openStatus_ = users_.open();
  if (openStatus_.ok()) {
    if (action == Insert) primeOperator(users_);
    else openStatus_ = users_.fetchByAutoNumber(number);
  }
  // Copied after priming, so the values a new operator starts with do not count as changes.
  original_ = users_.rec;

  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  title_ = new QLineEdit(this);
  form->addRow(tr("&Operator"), name_);
  form->addRow(tr("Certification title"), title_);
  auto* contact = new QGroupBox(tr("&Contact"), this);
  auto* contactForm = new QFormLayout(contact);
  given_ = new QLineEdit(contact);
  surname_ = new QLineEdit(contact);
  phone_ = new PatternEdit(PatternEdit::Telephone, contact);
  contactForm->addRow(tr("Given name"), given_);
  contactForm->addRow(tr("Surname"), surname_);
  contactForm->addRow(tr("Telephone"), phone_);
  const int chars = dialogUnits(this, 4, 0).width();
  for (QLineEdit* e : {name_, title_}) e->setMinimumWidth(chars * 24);

  ok_ = new QPushButton(tr("&OK"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  ok_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(contact);
  layout->addLayout(formButtonRow({ok_, cancel_}));

  // The entries keep working on this one buffer, which is a member and lives as long as the form.
  User* rec = &users_.rec;
  fields_ = new FormFields(this, procedure(), rec);
  fields_->add(textEntry(name_, rec, &User::USERNAME, 22));
  fields_->add(textEntry(title_, rec, &User::CERTIFYTITLE));
  fields_->add(textEntry(given_, rec, &User::CONTACTGIVENNAME));
  fields_->add(textEntry(surname_, rec, &User::CONTACTSURNAME));
  fields_->add(patternEntry(phone_, rec, &User::CONTACTPHONE));
  fields_->showAll();

  connect(ok_, &QPushButton::clicked, this, &UpdateOperator::save);
  connect(cancel_, &QPushButton::clicked, this, &UpdateOperator::reject);
  name_->setFocus();
}

void UpdateOperator::save() {
  if (!fields_->acceptAll()) return;
  Status s = users_.checkValues();
  if (s.ok()) {
    if (action_ == Insert) {
      s = users_.insert();
    } else {
      // Taken before update(), because after a conflict the record holds the stored version and
      // the operator's values would be gone.
      const RecordSnapshot mine = fields_->snapshot();
      s = users_.update();
      if (s.message == msg::ChangedByOther) {
        // The stored version is shown; the history key brings the operator's values back.
        fields_->remember(mine);
        fields_->showAll();
        // From here reject() compares with the version now stored, not with the one first read.
        original_ = users_.rec;
      }
    }
  }
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  fields_->rememberSaved();
  QDialog::accept();
}

void UpdateOperator::reject() {
  // Both tests are needed. A refused save has already moved the entries into the record, so only
  // the comparison with original_ still shows the change; edited() asks the entries themselves.
  if ((fields_->edited() || !sameRecord(usersLayout(), &users_.rec, &original_)) && !askDiscardChanges(this))
    return;
  QDialog::reject();
}

}  // namespace t4e::ui
