/*
 * Edits the transmitter directly in the file buffer file_.rec, on two tabs. The constructor opens
 * the file and the code table, reads or prepares the record and builds both tabs; only if all of
 * that succeeded does bindFields() tie the entries to the record. save() accepts the entries and
 * writes, and on a conflict reloads the form with the stored version. canClose() compares the
 * record with original_, which is therefore taken again whenever the form itself, and not the
 * operator, has changed the record.
 */
#include "maintenance/ui/update_transmitter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "build_settings.h"
#include "maintenance/transmitter_rules.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {
namespace {

// The look of the controls that show a value without letting it change.
void makeReadOnly(QWidget* w) {
  // Neither Tab nor a click gives the control focus, so the keyboard cannot change it.
  w->setFocusPolicy(Qt::NoFocus);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(225, 255, 255); }"));
  } else {
    // Controls such as a combo box have no read-only mode. Letting the mouse pass through blocks
    // clicks while the control stays enabled, so its value is not greyed out.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
      p.setColor(role, QColor(225, 255, 255));
    w->setPalette(p);
    // The Window colour is painted only if the widget fills its own background.
    w->setAutoFillBackground(true);
  }
}

QLineEdit* lineEdit(QWidget* parent, int chars) {
  auto* e = new QLineEdit(parent);
  // Four units a character and eight for the margin, with the length capped at 30: 4 characters
  // give 24 units, 30 and more give 128.
  e->setMinimumWidth(dialogUnits(parent, 4 * std::min(chars, 30) + 8, 0).width());
  // Short entries may grow to twice their minimum and no further. row() recognises them by this
  // limit.
  if (chars <= 13) e->setMaximumWidth(e->minimumWidth() * 2);
  return e;
}

// A prompt and its control on the next row of a grid.
QLabel* row(QGridLayout* g, const QString& prompt, QWidget* control, int column = 0, int span = 1) {
  // The row count is the index of the next free row. An empty grid already counts one row, so row
  // 0 stays unused.
  const int r = g->rowCount();
  auto* label = new QLabel(prompt);
  label->setBuddy(control);
  g->addWidget(label, r, column);
  // A narrow entry keeps to the left of its cell.
  const bool narrow = control->maximumWidth() < QWIDGETSIZE_MAX;
  // An empty alignment lets the control fill its cells. A 13-character entry has a maximum width
  // and is set to the left; a 22-character one has none and stretches.
  g->addWidget(control, r, column + 1, 1, span, narrow ? Qt::AlignLeft : Qt::Alignment());
  return label;
}

}  // namespace

UpdateTransmitter::UpdateTransmitter(QWidget* parent)
    : ProcedureWindow("UpdateTransmitter", "Transmitter.htm", parent),
      file_(session(), kTransmitterFile),
      table_(session()) {
  // Each step runs only if the one before it succeeded, so opened keeps the first failure.
  Status opened = file_.open();
  if (opened.ok()) opened = table_.open();
  if (opened.ok()) opened = openTransmitter(file_, &onFile_);
  original_ = file_.rec;
  setWindowTitle(onFile_ ? tr("Changing the Transmitter") : tr("Adding the Transmitter"));

  // The tabs are built before opened is examined, so that a window disabled by a failure still
  // shows its form. They need table_ only to construct the coded entries; the drop lists are
  // filled later, in bindFields().
  tabs_ = new QTabWidget(this);
  tabs_->addTab(buildGeneralTab(), tr("  &General"));
  tabs_->addTab(buildFilingTab(), tr("   &Filing data"));
  ok_ = new QPushButton(tr("OK"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  ok_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(formButtonRow({ok_, cancel_}));
  connect(ok_, &QPushButton::clicked, this, &UpdateTransmitter::save);
  connect(cancel_, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);

  if (!opened.ok()) {
    // A missing code table ends the program (the file layer's fatal message); a
    // transmitter that cannot be read is told, and nothing can be saved over it.
    setEnabled(false);
    reportStatus(opened, this);
    return;
  }
  // Binding comes first, because showAll() can show only the entries that have been added.
  bindFields();
  fields_->showAll();
  if (onFile_) {
    address_->lockByProvince();
  } else {
    address_->deriveCountry();  // the country of the default province
    // Deriving the country can change the new record. Without a second copy, a form the operator
    // never touched would look edited when it is closed.
    original_ = file_.rec;
  }
  name1_->setFocus();
}

QWidget* UpdateTransmitter::buildGeneralTab() {
  auto* page = new QWidget;
  auto* org = new QGroupBox(tr("Organization"), page);
  auto* g = new QGridLayout(org);
  name1_ = lineEdit(org, 30);
  name2_ = lineEdit(org, 30);
  addr1_ = lineEdit(org, 30);
  addr2_ = lineEdit(org, 30);
  city_ = lineEdit(org, 28);
  postcode_ = lineEdit(org, 10);
  province_ = new CodedEntry(CodedEntry::Province, table_, org);
  country_ = new CodedEntry(CodedEntry::Country, table_, org);
  row(g, tr("Name"), name1_, 0, 3);
  // The second name line has no prompt and starts in column 1, right under the first; the second
  // address line does the same.
  g->addWidget(name2_, g->rowCount(), 1, 1, 3);
  row(g, tr("Address"), addr1_, 0, 3);
  g->addWidget(addr2_, g->rowCount(), 1, 1, 3);
  row(g, tr("City"), city_, 0, 3);
  // Taken before row() adds the province, so that the postal code can be put on that same row, in
  // columns 2 and 3.
  const int r = g->rowCount();
  row(g, tr("Province"), province_);
  auto* postLabel = new QLabel(tr("Postal Code"), org);
  postLabel->setBuddy(postcode_);
  g->addWidget(postLabel, r, 2);
  g->addWidget(postcode_, r, 3);
  row(g, tr("Country"), country_, 0, 3);

  auto* contacts = new QGroupBox(tr("Contacts"), page);
  auto* c = new QGridLayout(contacts);
  language_ = new QComboBox(contacts);
  fax_ = new PatternEdit(PatternEdit::Telephone, contacts);
  email_ = lineEdit(contacts, 30);
  techName_ = lineEdit(contacts, 22);
  techPhone_ = new PatternEdit(PatternEdit::Telephone, contacts);
  techExtn_ = lineEdit(contacts, 4);
  acctgName_ = lineEdit(contacts, 22);
  acctgPhone_ = new PatternEdit(PatternEdit::Telephone, contacts);
  acctgExtn_ = lineEdit(contacts, 4);
  // The two radio buttons share one container, so that the grid and later the form's field list
  // can treat them as a single control.
  salutationBox_ = new QWidget(contacts);
  auto* sl = new QHBoxLayout(salutationBox_);
  sl->setContentsMargins(0, 0, 0, 0);
  male_ = new QRadioButton(tr("Male"), salutationBox_);
  female_ = new QRadioButton(tr("Female"), salutationBox_);
  // The caption changes with the language, while this property stays the same.
  male_->setProperty("code", "M");
  female_->setProperty("code", "F");
  salutation_ = new QButtonGroup(salutationBox_);
  salutation_->addButton(male_);
  salutation_->addButton(female_);
  sl->addWidget(male_);
  sl->addWidget(female_);
  sl->addStretch();
  row(c, tr("Language"), language_);
  row(c, tr("Fax"), fax_);
  row(c, tr("E-Mail"), email_, 0, 5);
  row(c, tr("Salutation"), salutationBox_, 0, 5);
  // The row is noted before row() uses it, so that telephone and extension can follow the name on
  // one line; the accounting contact below works the same way.
  const int tech = c->rowCount();
  row(c, tr("Technical"), techName_);
  c->addWidget(new QLabel(tr("Telephone"), contacts), tech, 2);
  c->addWidget(techPhone_, tech, 3);
  c->addWidget(new QLabel(tr("Extn"), contacts), tech, 4);
  c->addWidget(techExtn_, tech, 5);
  const int acctg = c->rowCount();
  row(c, tr("Accounting"), acctgName_);
  c->addWidget(new QLabel(tr("Telephone"), contacts), acctg, 2);
  c->addWidget(acctgPhone_, acctg, 3);
  c->addWidget(new QLabel(tr("Extn"), contacts), acctg, 4);
  c->addWidget(acctgExtn_, acctg, 5);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(org);
  layout->addWidget(contacts);
  layout->addStretch();
  return page;
}

QWidget* UpdateTransmitter::buildFilingTab() {
  auto* page = new QWidget;
  // A fixed caption before an entry: "MM" before the federal number, "NP" before Quebec's.
  auto prefixed = [](QWidget* parent, const QString& prefix, QLineEdit* edit) {
    auto* box = new QWidget(parent);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(prefix, box));
    // Adding the entry to this layout moves it from the group box to the new container.
    l->addWidget(edit);
    // The container has no maximum width, so row() lets it fill the cell. The stretch takes up the
    // spare room and keeps the entry next to its caption.
    l->addStretch(1);
    return box;
  };

  auto* fed = new QGroupBox(tr("Federal"), page);
  auto* f = new QGridLayout(fed);
  fedNumber_ = lineEdit(fed, 6);
  fedDataType_ = new QComboBox(fed);
  fedType_ = new QComboBox(fed);
  row(f, tr("Number"), prefixed(fed, QStringLiteral("MM"), fedNumber_));
  row(f, tr("Data type"), fedDataType_);
  row(f, tr("Transmitter type"), fedType_);

  auto* serials = new QGroupBox(tr("RL1 serial numbers"), page);
  auto* s = new QGridLayout(serials);
  laser_ = lineEdit(serials, 13);
  internet_ = lineEdit(serials, 13);
  row(s, tr("Laser"), laser_);
  row(s, tr("Internet"), internet_);

  auto* cert = new QHBoxLayout;
  cert->addWidget(new QLabel(tr("Certification"), page));
  // This number comes from the build settings and not from the record, so bindFields() has no
  // entry for it. The text can be selected for copying.
  certification_ = new QLabel(QString::fromUtf8(T4E_CERTIFICATION_NUMBER), page);
  certification_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  cert->addWidget(certification_, 1);

  auto* que = new QGroupBox(tr("Quebec"), page);
  auto* q = new QGridLayout(que);
  queNumber_ = lineEdit(que, 6);
  queEnterprise_ = lineEdit(que, 10);
  queDataType_ = new QComboBox(que);
  queIdentifier_ = new PatternEdit(PatternEdit::QuebecIdentifier, que);
  queType_ = new QComboBox(que);
  queSource_ = new QComboBox(que);
  row(q, tr("Number"), prefixed(que, QStringLiteral("NP"), queNumber_));
  enterprisePrompt_ = row(q, tr("Enterprise number"), queEnterprise_);
  row(q, tr("Data type"), queDataType_);
  row(q, tr("Identifier"), queIdentifier_);
  row(q, tr("Transmitter type"), queType_);
  row(q, tr("Relevé source"), queSource_);
  // The list type is spelled out because the pointers are of different classes, from which no
  // common type could be deduced. These controls are still bound in bindFields(), so they show
  // what the record holds.
  for (QWidget* w : std::initializer_list<QWidget*>{laser_, internet_, queNumber_, queEnterprise_, queDataType_,
                                                    queIdentifier_, queType_, queSource_})
    makeReadOnly(w);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(fed);
  layout->addWidget(serials);
  layout->addLayout(cert);
  layout->addWidget(que);
  layout->addStretch();
  return page;
}

void UpdateTransmitter::bindFields() {
  // The handlers and entries below keep this pointer. It stays good because file_ is a member and
  // its buffer is reused when a record is read again.
  Transmitter* rec = &file_.rec;
  // Drop lists from the code table of the interface language, in code order.
  language_->addItems(table_.dropListItems(topic::Languages));
  fedDataType_->addItems(table_.dropListItems(topic::DataTypes));
  queDataType_->addItems(table_.dropListItems(topic::DataTypes));
  fedType_->addItems(table_.dropListItems(topic::FedTransmitterTypes));
  queType_->addItems(table_.dropListItems(topic::QueTransmitterTypes));
  queSource_->addItems(table_.dropListItems(topic::QueReleveSources));

  address_ = new AddressEntries(province_, country_, table_);
  connect(province_, &CodedEntry::chosen, this, [rec](const Lookup& e) {
    // The number and the two-letter code describe the same province and are set together, so that
    // they cannot drift apart. The entry is shown from the number alone.
    rec->PDL_PROV = e.AUTOINC;
    rec->PROV = e.ABBREVIATION.str().left(2);
  });
  // The transmitter has no country code: only the number is kept.
  connect(country_, &CodedEntry::chosen, this, [rec](const Lookup& e) { rec->PDL_COUNTRY = e.AUTOINC; });

  fields_ = new FormFields(this, procedure(), rec);
  fields_->add(textEntry(name1_, rec, &Transmitter::NAME01));
  fields_->add(textEntry(name2_, rec, &Transmitter::NAME02));
  fields_->add(textEntry(addr1_, rec, &Transmitter::ADDR01));
  fields_->add(textEntry(addr2_, rec, &Transmitter::ADDR02));
  fields_->add(textEntry(city_, rec, &Transmitter::CITY));
  // This entry is put together by hand. Its first function shows the record it is handed, which
  // need not be the captured one, and its second accepts the typed text; the record itself is
  // written by the chosen handler above. The country entry below follows the same pattern.
  fields_->add({province_, [this](const void* r) { province_->showNumber(static_cast<const Transmitter*>(r)->PDL_PROV); },
                [this] { return province_->accept(); }, false});
  fields_->add(textEntry(postcode_, rec, &Transmitter::POSTCODE));
  fields_->add({country_, [this](const void* r) { country_->showNumber(static_cast<const Transmitter*>(r)->PDL_COUNTRY); },
                [this] { return country_->accept(); }, false});
  fields_->add(positionEntry(language_, rec, &Transmitter::LANGUAGEISFRENCH, -1));
  fields_->add(patternEntry(fax_, rec, &Transmitter::TECHFAX));
  fields_->add(textEntry(email_, rec, &Transmitter::TECHEMAIL));
  fields_->add(radioEntry(salutationBox_, salutation_, rec, &Transmitter::TECHSEX));
  fields_->add(textEntry(techName_, rec, &Transmitter::TECHNAME));
  fields_->add(patternEntry(techPhone_, rec, &Transmitter::TECHPHONE));
  fields_->add(digitsEntry(techExtn_, rec, &Transmitter::TECHEXTENSION, 4));
  fields_->add(textEntry(acctgName_, rec, &Transmitter::ACCTGNAME));
  fields_->add(patternEntry(acctgPhone_, rec, &Transmitter::ACCTGPHONE));
  fields_->add(digitsEntry(acctgExtn_, rec, &Transmitter::ACCTGEXTENSION, 4));
  fields_->add(digitsEntry(fedNumber_, rec, &Transmitter::FEDMMNUMBER, 6));
  fields_->add(positionEntry(fedDataType_, rec, &Transmitter::FEDDATATYPE, 0));
  fields_->add(positionEntry(fedType_, rec, &Transmitter::FEDTRANSMITTERTYPE, 0));
  fields_->add(digitsEntry(laser_, rec, &Transmitter::SERIAL_R1_LASER, 13));
  fields_->add(digitsEntry(internet_, rec, &Transmitter::SERIAL_R1_MFILE, 13));
  fields_->add(digitsEntry(queNumber_, rec, &Transmitter::QUENPNUMBER, 6));
  fields_->add(textEntry(queEnterprise_, rec, &Transmitter::QUEENTERPRISENUM));
  fields_->add(positionEntry(queDataType_, rec, &Transmitter::QUEDATATYPE, 0));
  fields_->add(patternEntry(queIdentifier_, rec, &Transmitter::QUEIDENTIFIER));
  fields_->add(positionEntry(queType_, rec, &Transmitter::QUETRANSMITTERTYPE, 0));
  fields_->add(positionEntry(queSource_, rec, &Transmitter::QUERELEVESOURCE, 0));
}

void UpdateTransmitter::save() {
  // fields_ is tested first because a window whose record could not be opened has no bound
  // entries. If an entry is refused, nothing is written.
  if (!fields_ || !fields_->acceptAll()) return;
  // Taken after acceptAll(), so it includes what was just typed, and before the save, which on a
  // conflict leaves the stored version in the record.
  const RecordSnapshot mine = fields_->snapshot();
  const Status s = saveTransmitter(file_, onFile_);
  if (!s.ok()) {
    // Only a conflict reloads the form. After any other failure the operator's values stay in the
    // entries, to be corrected and saved again.
    if (s.message == msg::ChangedByOther) {
      // The stored version is shown; Ctrl+H brings the operator's values back.
      fields_->remember(mine);
      fields_->showAll();
      address_->lockByProvince();
      // The stored version becomes the one to compare with, so canClose() does not take another
      // user's changes for the operator's.
      original_ = file_.rec;
    }
    reportStatus(s, this);
    return;
  }
  // Set before closing: original_ still holds the old values, so without this flag canClose()
  // would find a difference and ask about changes that have just been saved.
  saved_ = true;
  emit saved();
  closeWindow();
}

bool UpdateTransmitter::canClose() {
  // In these three cases there is nothing to lose: the record is saved, the entries were never
  // bound, or the window was disabled after a failed open.
  if (saved_ || !fields_ || !isEnabled()) return true;
  // The entries and the record are both examined, since a refused save leaves accepted values in
  // the record that are not yet in the file.
  if (!fields_->edited() && sameRecord(transmitterLayout(), &file_.rec, &original_)) return true;
  return askDiscardChanges(this);
}

}  // namespace t4e::ui
