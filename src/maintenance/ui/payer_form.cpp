/*
 * Edits one payer in a modal dialog that works on a single record buffer, rec_. The constructor
 * opens the files, fills rec_, builds the tabs, binds the widgets to rec_ and then keeps original_
 * as the state to compare with on cancel. Entries write their values into rec_ as they are
 * accepted; save() accepts them all again, checks the address and stores the record. The caller
 * must look at openStatus() before running the dialog, because the widgets are built even when
 * opening or reading failed.
 */
#include "maintenance/ui/payer_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "maintenance/payer_rules.h"
#include "maintenance/ui/amount_entry.h"
#include "maintenance/ui/identifier_messages.h"
#include "maintenance/ui/payer_status.h"
#include "shell/formats.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/status_report.h"

// The form's texts exist in English only: they are not translated.
namespace t4e::ui {

namespace {

// Allows four dialog units a character plus 8 for the frame, so 30 characters ask for 128 units.
// This is a minimum width and puts no limit on the length typed.
QLineEdit* lineEdit(QWidget* parent, int chars) {
  auto* e = new QLineEdit(parent);
  e->setMinimumWidth(dialogUnits(parent, 4 * chars + 8, 0).width());
  return e;
}

// Without a focus policy the Tab key and the mouse pass over the count, so the operator goes
// straight to entries that can be changed.
QLineEdit* countEdit(QWidget* parent) {
  auto* e = lineEdit(parent, 6);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// A read-only count: shown, never taken from the form (the counters are kept by
// the recipient upkeep and the totals view).
FormEntry countEntry(QLineEdit* e, int32_t Payer::*member) {
  // Accepting takes nothing and succeeds, so the OK pass goes on past it; the last value turns the
  // history key off.
  return {e, [e, member](const void* r) { e->setText(QString::number(static_cast<const Payer*>(r)->*member)); },
          [] { return true; }, false};
}

// The code table's own items come first; the built-in text is used when the table has none for the
// topic. "Paper|Magnetic|Done" then gives three items at positions 0, 1 and 2. Their order
// matters, because the lists are bound to the record by position.
QComboBox* dropList(QWidget* parent, CodeTable& codes, int32_t topic, const QString& builtIn) {
  auto* list = new QComboBox(parent);
  QStringList items = codes.dropListItems(topic);
  if (items.isEmpty()) items = builtIn.split('|');
  list->addItems(items);
  return list;
}

// Shows the entry from the stored number. Accepting does not write to the record here: the values
// arrive through the chosen signal, which the constructor connects to rec_.
FormEntry codedEntry(CodedEntry* entry, int32_t Payer::*pdl) {
  return {entry, [entry, pdl](const void* r) { entry->showNumber(static_cast<const Payer*>(r)->*pdl); },
          [entry] { return entry->accept(); }, false};
}
}  // namespace

UpdatePayer::UpdatePayer(Session& session, Request request, int32_t number, QWidget* parent)
    : ProcedureDialog("UpdatePayer", "UpdatePayer.htm", parent), request_(request), store_(session),
      codes_(session) {
  setWindowTitle(request == Insert ? QStringLiteral("Adding a Payer")
                 : request == Change ? QStringLiteral("Changing Payer Data")
                                     : QStringLiteral("View Record"));
  // The steps share openStatus_, so the first failure is the one the caller sees, and the payer is
  // read only when both files are open.
  openStatus_ = store_.open();
  if (openStatus_.ok()) openStatus_ = codes_.open();
  if (openStatus_.ok()) {
    // A new payer starts from the defaults that newPayer() takes from the global values; number is
    // used only for an existing payer.
    if (request == Insert) rec_ = newPayer(G());
    else openStatus_ = store_.read(number, &rec_);
  }

  // Built after codes_ is opened, since the drop lists ask it for their items while the tabs are
  // made.
  tabs_ = new QTabWidget(this);
  tabs_->addTab(buildNameTab(), QStringLiteral("  &Name"));
  tabs_->addTab(buildMiscTab(), QStringLiteral("  &Misc"));
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  ok_->setDefault(true);
  QHBoxLayout* buttons = formButtonRow({ok_, cancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);

  // Needs the province and country entries, which buildNameTab() has just created.
  address_ = new AddressEntries(province_, country_, codes_);
  // The abbreviation and the number are set together, so that both name the same table entry.
  connect(province_, &CodedEntry::chosen, this, [this](const Lookup& e) {
    rec_.SLIPPROV = e.ABBREVIATION.str();
    rec_.PDL_SLIPPROV = e.AUTOINC;
  });
  // The country is kept as the same kind of pair; save() refreshes both from the number before
  // storing.
  connect(country_, &CodedEntry::chosen, this, [this](const Lookup& e) {
    rec_.SLIPCOUNTRY_CODE = e.ABBREVIATION.str();
    rec_.PDL_SLIPCOUNTRY = e.AUTOINC;
  });
  // The widgets must exist by now, and rec_ must be filled before showAll() copies it into them.
  bindEntries();
  fields_->showAll();
  // A new payer's country follows the default province, as when a province is chosen.
  if (request == Insert) address_->deriveCountry();
  else address_->lockByProvince();
  // Taken after the country has been derived, so that adding a payer and cancelling at once does
  // not count the form's own defaults as changes.
  original_ = rec_;
  // Only the tabs are disabled. OK and Cancel lie outside them and stay usable without being named
  // as exceptions.
  if (request == View) makeViewOnly(tabs_);

  // The payer on the form is the current payer while it is open. A payer being
  // added has no number yet: the current payer changes once it is saved.
  if (openStatus_.ok() && request != Insert) showPayerOnForm(rec_);
  connect(ok_, &QPushButton::clicked, this, &UpdatePayer::save);
  connect(cancel_, &QPushButton::clicked, this, &UpdatePayer::reject);
  identifier_->setFocus();
}

// Creates the widgets and their layout only; bindEntries() ties them to the record later.
QWidget* UpdatePayer::buildNameTab() {
  auto* tab = new QWidget(this);
  auto* slips = new QGroupBox(QStringLiteral("&Slips"), tab);
  auto* grid = new QGridLayout(slips);
  identifier_ = lineEdit(slips, 8);
  identifier_->setToolTip(QStringLiteral("Your internal identifier"));
  name1_ = lineEdit(slips, 30);
  name2_ = lineEdit(slips, 30);
  addr1_ = lineEdit(slips, 30);
  addr2_ = lineEdit(slips, 30);
  city_ = lineEdit(slips, 26);
  province_ = new CodedEntry(CodedEntry::Province, codes_, slips);
  postal_ = lineEdit(slips, 10);
  country_ = new CodedEntry(CodedEntry::Country, codes_, slips);
  auto* idRow = new QHBoxLayout;
  idRow->addWidget(identifier_);
  idRow->addWidget(new QLabel(QStringLiteral("Internal only"), slips));
  idRow->addStretch();
  // A caption uses the current row and the field beside it moves on to the next. The identifier
  // takes row 0, the two name lines rows 1 and 2, and the Address caption lands on row 3.
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("Identifier"), slips), row, 0);
  grid->addLayout(idRow, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Payer"), slips), row, 0);
  grid->addWidget(name1_, row++, 1);
  grid->addWidget(name2_, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Address"), slips), row, 0);
  grid->addWidget(addr1_, row++, 1);
  grid->addWidget(addr2_, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("City"), slips), row, 0);
  grid->addWidget(city_, row++, 1);
  auto* provRow = new QHBoxLayout;
  provRow->addWidget(province_);
  provRow->addSpacing(12);
  provRow->addWidget(new QLabel(QStringLiteral("Postal Code"), slips));
  provRow->addWidget(postal_);
  provRow->addStretch();
  grid->addWidget(new QLabel(QStringLiteral("Prov/State"), slips), row, 0);
  grid->addLayout(provRow, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Country"), slips), row, 0);
  grid->addWidget(country_, row++, 1);

  auto* typeCaption = new QLabel(QStringLiteral("ALL of the recipient data is of type"), tab);
  QFont bold = typeCaption->font();
  bold.setBold(true);
  typeCaption->setFont(bold);
  auto* typeBox = new QGroupBox(QStringLiteral("1-3, Org, amended, cancel"), tab);
  dataTypeBox_ = typeBox;
  auto* typeLayout = new QHBoxLayout(typeBox);
  dataType_ = new QButtonGroup(typeBox);
  const char* types[] = {"Original", "Amended", "Cancelled"};
  // Each button carries a code from its place, "1" for Original to "3" for Cancelled, so the order
  // of the names above decides which code goes with which.
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QString::fromLatin1(types[i]), typeBox);
    b->setProperty("code", QString::number(i + 1));
    dataType_->addButton(b);
    typeLayout->addWidget(b);
  }

  auto* numbers = new QGroupBox(QStringLiteral("Numbers "), tab);
  auto* numbersForm = new QFormLayout(numbers);
  slips_ = countEdit(numbers);
  onFile_ = countEdit(numbers);
  numbersForm->addRow(QStringLiteral("T4E slips"), slips_);
  numbersForm->addRow(QStringLiteral("Employees on file"), onFile_);

  auto* yearBox = new QGroupBox(QStringLiteral("&Taxation year"), tab);
  yearBox_ = yearBox;
  auto* yearLayout = new QHBoxLayout(yearBox);
  year_ = new QButtonGroup(yearBox);
  // Offers the year before, the current tax year and the year after: for 2024, the buttons are
  // 2023, 2024 and 2025. The button text is itself the value that bindEntries() compares and
  // stores.
  const int thisYear = G().currentTaxYear.toInt();
  for (int y = thisYear - 1; y <= thisYear + 1; ++y) {
    auto* b = new QRadioButton(QString::number(y), yearBox);
    year_->addButton(b);
    yearLayout->addWidget(b);
  }

  auto* memoLabel = new QLabel(QStringLiteral("&Memo"), tab);
  memo_ = new QPlainTextEdit(tab);
  memo_->setToolTip(QStringLiteral("Notes to yourself"));
  // Tab leaves the notes for the next entry instead of typing a tab character into them.
  memo_->setTabChangesFocus(true);
  memo_->setMaximumHeight(dialogUnits(tab, 0, 36).height());
  // A label cannot take the focus, so its shortcut key is passed on to the notes.
  memoLabel->setBuddy(memo_);

  auto* side = new QVBoxLayout;
  side->addWidget(numbers);
  side->addWidget(yearBox);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(slips, 1);
  top->addLayout(side);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(top);
  layout->addWidget(typeCaption);
  layout->addWidget(typeBox);
  layout->addWidget(memoLabel);
  layout->addWidget(memo_);
  return tab;
}

// Creates the entries of the second tab. The three drop lists are filled here, which is why codes_
// has to be open first.
QWidget* UpdatePayer::buildMiscTab() {
  auto* tab = new QWidget(this);
  auto* summary = new QGroupBox(QStringLiteral("&Summary"), tab);
  auto* summaryForm = new QFormLayout(summary);
  remittances_ = lineEdit(summary, 13);
  remittances_->setToolTip(QStringLiteral("Summary box 32"));
  number_ = new PatternEdit(PatternEdit::BusinessNumber, summary);
  number_->setToolTip(QStringLiteral("Payroll remittance number"));
  number_->setMinimumWidth(dialogUnits(summary, 4 * 18 + 8, 0).width());
  language_ = dropList(summary, codes_, topic::Languages, QStringLiteral("English|French"));
  filing_ = dropList(summary, codes_, topic::FilingMethods, QStringLiteral("Paper|Magnetic|Done"));
  summary_ = dropList(summary, codes_, topic::SummaryTypes, QStringLiteral("Original|Additional|Amended"));
  summaryForm->addRow(QStringLiteral("Remittances"), remittances_);
  summaryForm->addRow(QStringLiteral("Remittance number"), number_);
  summaryForm->addRow(QStringLiteral("Language"), language_);
  summaryForm->addRow(QStringLiteral("Filing method"), filing_);
  summaryForm->addRow(QStringLiteral("Summary type"), summary_);

  auto* contact = new QGroupBox(QStringLiteral("&Contact"), tab);
  auto* contactForm = new QFormLayout(contact);
  contactDefault_ = new QCheckBox(QStringLiteral("Use default name?"), contact);
  contactName_ = lineEdit(contact, 22);
  phone_ = new PatternEdit(PatternEdit::Telephone, contact);
  phone_->setMinimumWidth(dialogUnits(contact, 4 * 15 + 8, 0).width());
  extension_ = lineEdit(contact, 4);
  // The upper limit stops the layout from stretching the extension beside the telephone: it lies
  // between 24 units (four characters plus 8) and 32 (six plus 8).
  extension_->setMaximumWidth(dialogUnits(contact, 4 * 6 + 8, 0).width());
  auto* phoneRow = new QHBoxLayout;
  phoneRow->addWidget(phone_);
  phoneRow->addWidget(extension_);
  phoneRow->addStretch();
  contactForm->addRow(contactDefault_);
  contactForm->addRow(QStringLiteral("Name"), contactName_);
  contactForm->addRow(QStringLiteral("Telephone & extension"), phoneRow);

  auto* certification = new QGroupBox(QStringLiteral("C&ertification"), tab);
  auto* certForm = new QFormLayout(certification);
  certifyDate_ = new QCheckBox(QStringLiteral("Print date?"), certification);
  certifyDefault_ = new QCheckBox(QStringLiteral("Use default title?"), certification);
  title_ = lineEdit(certification, 22);
  certForm->addRow(certifyDate_);
  certForm->addRow(certifyDefault_);
  certForm->addRow(QStringLiteral("Title"), title_);

  auto* t619 = new QGroupBox(QStringLiteral("&T619 disk filing"), tab);
  auto* t619Form = new QFormLayout(t619);
  mailContact_ = lineEdit(t619, 30);
  t619Form->addRow(QStringLiteral("Mail contact"), mailContact_);

  auto* layout = new QGridLayout(tab);
  layout->addWidget(summary, 0, 0);
  layout->addWidget(contact, 0, 1);
  layout->addWidget(certification, 1, 0);
  layout->addWidget(t619, 1, 1);
  // Row 2 is empty and takes the spare height, which keeps the four groups together at the top.
  layout->setRowStretch(2, 1);
  return tab;
}

// The order of the calls is the order of the OK pass, so keep it the same as in the window. The
// entries hold a pointer to rec_, so a record read later must be assigned into rec_ and not put in
// its place.
void UpdatePayer::bindEntries() {
  Payer* r = &rec_;
  fields_ = new FormFields(this, procedure(), r);
  fields_->add(textEntry(identifier_, r, &Payer::USER_ID));
  fields_->add(textEntry(name1_, r, &Payer::SLIPNAME_01));
  fields_->add(textEntry(name2_, r, &Payer::SLIPNAME_02));
  fields_->add(textEntry(addr1_, r, &Payer::SLIPADDR_01));
  fields_->add(textEntry(addr2_, r, &Payer::SLIPADDR_02));
  fields_->add(textEntry(city_, r, &Payer::SLIPCITY));
  fields_->add(codedEntry(province_, &Payer::PDL_SLIPPROV));
  fields_->add(textEntry(postal_, r, &Payer::SLIPPCODE));
  fields_->add(codedEntry(country_, &Payer::PDL_SLIPCOUNTRY));
  fields_->add(radioEntry(dataTypeBox_, dataType_, r, &Payer::DATAORGAMCXL));
  fields_->add(countEntry(slips_, &Payer::NUMBERSLIPST4E));
  fields_->add(countEntry(onFile_, &Payer::NUMBERONFILE));
  fields_->add({yearBox_,
                [this](const void* p) {
                  // The years are matched by button text. An exclusive group does not let its
                  // checked button be cleared, so exclusivity is switched off while the buttons
                  // are set. A payer whose year is not among the three ends with none checked.
                  const QString y = static_cast<const Payer*>(p)->YEAR.str();
                  year_->setExclusive(false);
                  for (QAbstractButton* b : year_->buttons()) b->setChecked(b->text() == y);
                  year_->setExclusive(true);
                },
                [this] {
                  // With no button checked the stored year is left as it was, so a payer from an
                  // older year keeps it until the operator picks another.
                  if (QAbstractButton* b = year_->checkedButton()) rec_.YEAR = b->text();
                  return true;
                }});
  fields_->add(memoEntry(memo_, r, &Payer::MEMO));
  fields_->add(amountEntry(remittances_, r, &Payer::REMITTANCE_T4, remittancesLabel(),
                           AmountLook{true}));
  // Only the root of the number goes through the check-digit test. When the test returns false the
  // operator has already seen the message, so the entry just has to refuse the value.
  fields_->add(patternEntry(number_, r, &Payer::BUSNUMPD7A, [this](int64_t bn) {
    return FnValidSINorBN(int32_t(businessNumberRoot(bn)), this);
  }));
  FormEntry language = positionEntry(language_, r, &Payer::LANGUAGEISFRENCH, -1);
  FormEntry filing = positionEntry(filing_, r, &Payer::FILINGMETHOD, 0);
  FormEntry summary = positionEntry(summary_, r, &Payer::SUMMARYTYPE, -1);
  // add() takes the entry by value, so the history key has to be turned off before the call; a
  // later change to these variables would not reach the form.
  for (FormEntry* e : {&language, &filing, &summary}) {
    e->history = false;
    fields_->add(*e);
  }
  fields_->add(checkEntry(contactDefault_, r, &Payer::CONTACTDEFAULT));
  fields_->add(textEntry(contactName_, r, &Payer::CONTACTNAME));
  fields_->add(patternEntry(phone_, r, &Payer::CONTACTPHONE));
  fields_->add(digitsEntry(extension_, r, &Payer::CONTACTPHONEEXTN, 4));
  fields_->add(checkEntry(certifyDate_, r, &Payer::CERTIFYDATE));
  fields_->add(checkEntry(certifyDefault_, r, &Payer::CERTIFYDEFAULT));
  fields_->add(textEntry(title_, r, &Payer::CERTIFYTITLE));
  fields_->add(textEntry(mailContact_, r, &Payer::FILERNAME_03));
}

// Stores the record and closes the form only when each step succeeds; an early return leaves it
// open with the entries as they are. A viewed payer is closed without accepting or storing
// anything.
void UpdatePayer::save() {
  if (request_ == View) {
    QDialog::accept();
    return;
  }
  // Must come first, because the address check and the store both work on rec_, and an entry may
  // still hold typing that has not reached it.
  if (!fields_->acceptAll()) return;
  const bool addressOk = address_->checkConsistency(rec_.SLIPPROV.str(), rec_.SLIPCOUNTRY_CODE.str(), false);
  // The country code follows the chosen country whether or not the address passed.
  const CountryRef country = refreshCountryCode(codes_, rec_.PDL_SLIPCOUNTRY);
  rec_.SLIPCOUNTRY_CODE = country.code;
  rec_.PDL_SLIPCOUNTRY = country.pdl;
  if (!addressOk) return;
  Status s;
  if (request_ == Insert) {
    s = store_.insert(rec_);
  } else {
    // Changes go through storeChange() so that a clash with another station keeps the operator's
    // values for the history key.
    s = fields_->storeChange([this] { return store_.change(rec_); });
    // rec_ now holds the version the other station stored. Its province may differ, so the country
    // lock is set again, and original_ follows so that Cancel compares with that version. The
    // status is still a failure, so the form stays open.
    if (s.message == msg::ChangedByOther) {
      address_->lockByProvince();
      original_ = rec_;
    }
  }
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  // Comes after the store, since a payer being added gets its number there and can only then
  // become the current payer.
  showPayerOnForm(rec_);
  // Done only after a successful save, so the history key brings back values that were really
  // stored.
  fields_->rememberSaved();
  // Ends exec() with Accepted, which the browse window takes as saved.
  QDialog::accept();
}

// Reached from Cancel and from the Esc key. edited() finds typing not yet accepted, and the
// comparison with original_ finds values already in rec_; either one brings up the question, and
// staying keeps the form open. A viewed payer closes without it.
void UpdatePayer::reject() {
  if (request_ != View && (fields_->edited() || !sameRecord(payerLayout(), &rec_, &original_))) {
    if (!askDiscardChanges(this)) return;
  }
  QDialog::reject();
}

}  // namespace t4e::ui
