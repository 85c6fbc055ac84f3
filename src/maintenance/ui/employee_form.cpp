/*
 * Presents one recipient for adding, changing or viewing. The constructor loads rec_, builds the
 * widgets and then binds them through fields_, so bindEntries must come after both builders.
 * Accepted input goes into rec_, and follow-up steps recompute the full name and boxes 14 and 30.
 * OK accepts the entries again, completes and judges the record, and writes it through store_;
 * Cancel compares rec_ with original_.
 */
#include "maintenance/ui/employee_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QVBoxLayout>

#include "maintenance/recipient_rules.h"
#include "maintenance/ui/amount_entry.h"
#include "maintenance/ui/identifier_messages.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/message_box.h"
#include "shell/ui/status_report.h"

// The form's texts exist in English only: they are not translated.
namespace t4e::ui {

namespace {

// Asks for four dialog units per character plus eight, so 12 characters give 56; this sets no
// limit on the text's length.
QLineEdit* lineEdit(QWidget* parent, int chars) {
  auto* e = new QLineEdit(parent);
  e->setMinimumWidth(dialogUnits(parent, 4 * chars + 8, 0).width());
  return e;
}

// Accepting does not write to the record here: the handlers of the chosen signal, connected in the
// constructor, do that.
FormEntry codedEntry(CodedEntry* entry, int32_t Employee::*pdl) {
  return {entry, [entry, pdl](const void* r) { entry->showNumber(static_cast<const Employee*>(r)->*pdl); },
          [entry] { return entry->accept(); }, false};
}

// A read-only entry that shows a field the form derives.
template <class F>
FormEntry derivedEntry(QLineEdit* e, F show) {
  // hookAccept passes over read-only edits, and the accept action below simply agrees, so a
  // derived entry cannot hold up acceptAll.
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return {e, [e, show](const void* r) { e->setText(show(*static_cast<const Employee*>(r))); },
          [] { return true; }, false};
}

// Runs `then` after an entry's own accept action.
FormEntry followedBy(FormEntry entry, std::function<bool()> then) {
  // The own action is copied out before entry.accept is replaced. `then` runs only if that action
  // returned true; a refusal is passed on unchanged.
  auto own = entry.accept;
  entry.accept = [own, then] { return own() && then(); };
  return entry;
}
}  // namespace

UpdateEmployee::UpdateEmployee(RecipientStore& store, Request request, int32_t number, int32_t payer,
                               QWidget* parent)
    : ProcedureDialog("UpdateEmployee", "UpdateEmployee.htm", parent), store_(store), request_(request),
      codes_(store.session()) {
  setWindowTitle(request == Insert ? QStringLiteral("Adding an Employee")
                 : request == Change ? QStringLiteral("Changing Employee Data")
                                     : QStringLiteral("View Record"));
  // A failure to open the tables or read the record is kept in openStatus_ for the caller, and the
  // form is built all the same. An insert does not use number.
  openStatus_ = codes_.open();
  if (openStatus_.ok()) {
    if (request == Insert) rec_ = newRecipient(payer, G());
    else openStatus_ = store_.read(number, &rec_);
  }
  // The full name is always composed from its parts, the second line blank.
  composeFullName(rec_);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  ok_->setDefault(true);
  QHBoxLayout* buttons = formButtonRow({ok_, cancel_});
  auto* columns = new QHBoxLayout;
  columns->addWidget(buildIdentity());
  columns->addWidget(buildBoxes(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  address_ = new AddressEntries(province_, country_, codes_);
  // Abbreviation and number are stored together because both are used: the entry is shown from
  // PDL_PROV, while the address check in save reads PROV. The country below works the same way.
  connect(province_, &CodedEntry::chosen, this, [this](const Lookup& e) {
    rec_.PROV = e.ABBREVIATION.str();
    rec_.PDL_PROV = e.AUTOINC;
  });
  connect(country_, &CodedEntry::chosen, this, [this](const Lookup& e) {
    rec_.COUNTRY_CODE = e.ABBREVIATION.str();
    rec_.PDL_COUNTRY = e.AUTOINC;
  });
  bindEntries();
  fields_->showAll();
  address_->lockByProvince();
  // Copied after composing the name and showing the entries, so that whatever those steps put into
  // rec_ does not count as the operator's change in reject.
  original_ = rec_;
  if (request == View) makeViewOnly(this, {ok_, cancel_});
  connect(ok_, &QPushButton::clicked, this, &UpdateEmployee::save);
  connect(cancel_, &QPushButton::clicked, this, &UpdateEmployee::reject);
  french_->setFocus();
}

// Qt's default tab order follows creation order, so moving a `new` changes the operator's path
// through the entries even if the grid positions stay the same.
QWidget* UpdateEmployee::buildIdentity() {
  auto* side = new QWidget(this);
  auto* ident = new QGroupBox(QStringLiteral("&Identification"), side);
  auto* identGrid = new QGridLayout(ident);
  french_ = new QCheckBox(QStringLiteral("Correspondence in French?"), ident);
  identifier_ = lineEdit(ident, 6);
  sin_ = new PatternEdit(PatternEdit::Sin, ident);
  sin_->setToolTip(QStringLiteral("Box 22 - SIN for individuals, business number for others"));
  identGrid->addWidget(french_, 0, 0, 1, 2);
  identGrid->addWidget(new QLabel(QStringLiteral("Internal identifier"), ident), 1, 0);
  identGrid->addWidget(identifier_, 1, 1, Qt::AlignLeft);
  identGrid->addWidget(new QLabel(QStringLiteral("Social insurance number"), ident), 2, 0);
  identGrid->addWidget(sin_, 2, 1, Qt::AlignLeft);

  auto* nameBox = new QGroupBox(QStringLiteral("&Name && address"), side);
  auto* grid = new QGridLayout(nameBox);
  given_ = lineEdit(nameBox, 20);
  initial_ = lineEdit(nameBox, 1);
  surname_ = lineEdit(nameBox, 30);
  name_ = lineEdit(nameBox, 45);
  // The full name is composed, never typed: read-only on light cyan.
  name_->setStyleSheet("QLineEdit { background-color: rgb(225, 255, 255); }");
  addr1_ = lineEdit(nameBox, 30);
  addr2_ = lineEdit(nameBox, 30);
  city_ = lineEdit(nameBox, 26);
  province_ = new CodedEntry(CodedEntry::Province, codes_, nameBox);
  postal_ = lineEdit(nameBox, 10);
  country_ = new CodedEntry(CodedEntry::Country, codes_, nameBox);
  auto* givenRow = new QHBoxLayout;
  givenRow->addWidget(given_);
  givenRow->addWidget(new QLabel(QStringLiteral("Initial"), nameBox));
  givenRow->addWidget(initial_);
  int row = 0;
  grid->addWidget(new QLabel(QStringLiteral("Given name"), nameBox), row, 0);
  grid->addLayout(givenRow, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Surname"), nameBox), row, 0);
  grid->addWidget(surname_, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Name"), nameBox), row, 0);
  grid->addWidget(name_, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Address"), nameBox), row, 0);
  grid->addWidget(addr1_, row++, 1);
  grid->addWidget(addr2_, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("City"), nameBox), row, 0);
  grid->addWidget(city_, row++, 1);
  grid->addWidget(new QLabel(QStringLiteral("Province"), nameBox), row, 0);
  grid->addWidget(province_, row++, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel(QStringLiteral("Postal code"), nameBox), row, 0);
  grid->addWidget(postal_, row++, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel(QStringLiteral("Country"), nameBox), row, 0);
  grid->addWidget(country_, row++, 1);

  auto* layout = new QVBoxLayout(side);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ident);
  layout->addWidget(nameBox);
  layout->addStretch();
  return side;
}

QWidget* UpdateEmployee::buildBoxes() {
  tabs_ = new QTabWidget(this);
  auto* sheet = new QWidget(tabs_);
  auto group = [&](const QString& title, const QList<QPair<QString, QString>>& rows) {
    auto* g = new QGroupBox(title, sheet);
    auto* grid = new QGridLayout(g);
    for (int i = 0; i < rows.size(); ++i) {
      QLineEdit* e = lineEdit(g, 12);
      e->setAlignment(Qt::AlignRight);
      // bindEntries and save find the edits by these keys. QMap's operator[] inserts a null
      // pointer for a missing key, so a box number must be changed in all these places together.
      boxes_.insert(rows[i].first, e);
      grid->addWidget(new QLabel(rows[i].second, g), i, 0);
      grid->addWidget(e, i, 1);
    }
    return g;
  };
  auto* benefits = group(QStringLiteral("&Benefits"), {{"15", "15 Regular & other"}, {"17", "17 Employment"},
                                                        {"18", "18 Tax exempt"}, {"33", "33 Consolidated revenue"},
                                                        {"36", "36 Quebec parental"}, {"14", "14 Total paid"}});
  auto* misc = group(QStringLiteral("Miscellaneous"), {{"07", "07 Repayment Rate"}, {"20", "20 Tuition taxable"},
                                                        {"21", "21 Tuition non-taxable"}});
  auto* tax = group(QStringLiteral("Income tax"), {{"22", "22 Income tax"}, {"23", "23 Quebec Tax"},
                                                    {"24", "24 Non-resident tax"}});
  auto* repayment = group(QStringLiteral("Repayment"), {{"26", "26 Recovered or repaid"},
                                                         {"27", "27 Tax reversal"}, {"30", "30 Total"}});
  auto* grid = new QGridLayout(sheet);
  grid->addWidget(benefits, 0, 0);
  grid->addWidget(misc, 0, 1, Qt::AlignTop);
  grid->addWidget(tax, 1, 0);
  grid->addWidget(repayment, 1, 1);
  grid->setRowStretch(2, 1);
  tabs_->addTab(sheet, QStringLiteral("       T&4E"));
  return tabs_;
}

// Handed to the amount entries as their follow-up. deriveBoxes returns nothing on success,
// otherwise the box to complain about; the message then quotes that field's width and places. On
// false, boxes 14 and 30 are not redrawn.
bool UpdateEmployee::deriveAndShow() {
  if (const auto box = deriveBoxes(rec_)) {
    const FieldDesc* f = slipBoxField(*box);
    tellAmountRefused(amountTooLarge(f->width, f->places, boxLabel(*box)), this);
    return false;
  }
  fields_->show(boxes_["14"]);
  fields_->show(boxes_["30"]);
  return true;
}

// Redraws just the full name, so text being typed in another entry is left alone.
void UpdateEmployee::composeName() {
  composeFullName(rec_);
  fields_->show(name_);
}

// acceptAll walks the entries in the order they are added here, which decides the refusal the
// operator meets first. The actions keep the address of rec_, so another record has to be assigned
// into it.
void UpdateEmployee::bindEntries() {
  Employee* r = &rec_;
  fields_ = new FormFields(this, procedure(), r);
  fields_->add(checkEntry(french_, r, &Employee::LANGUAGEISFRENCH));
  fields_->add(textEntry(identifier_, r, &Employee::USER_ID));
  // patternEntry stores the number before this check runs, so a refused one is already in rec_;
  // the false result is what stops the save. Nine digit places give at most 999999999, which fits
  // the cast to 32 bits.
  fields_->add(patternEntry(sin_, r, &Employee::SIN_1, [this](int64_t sin) {
    return FnValidSINorBN(int32_t(sin), this);
  }));
  const auto nameThen = [this] {
    composeName();
    return true;
  };
  fields_->add(followedBy(textEntry(given_, r, &Employee::GIVEN_1), nameThen));
  fields_->add(followedBy(textEntry(initial_, r, &Employee::INITIAL_1), nameThen));
  fields_->add(followedBy(textEntry(surname_, r, &Employee::SURNAME_1), nameThen));
  fields_->add(derivedEntry(name_, [](const Employee& e) { return e.NAME_01.str(); }));
  fields_->add(textEntry(addr1_, r, &Employee::ADDR_01));
  fields_->add(textEntry(addr2_, r, &Employee::ADDR_02));
  fields_->add(textEntry(city_, r, &Employee::CITY));
  fields_->add(codedEntry(province_, &Employee::PDL_PROV));
  fields_->add(textEntry(postal_, r, &Employee::PCODE));
  fields_->add(codedEntry(country_, &Employee::PDL_COUNTRY));

  const auto derive = [this] { return deriveAndShow(); };
  // Box 07 does not go through this helper: it is no amount and does not run the derive step.
  const auto box = [&](const char* number, auto member) {
    fields_->add(amountEntry(boxes_[number], r, member, boxLabel(number), {}, derive));
  };
  box("15", &Employee::T4E_15_REGULARBENEFITS);
  box("17", &Employee::T4E_17_EMPLOYMENTBENEFITS);
  box("18", &Employee::T4E_18_TAXEXEMPTBENEFITS);
  box("33", &Employee::T4E_33_CONSOLIDATEDREVENUE);
  box("36", &Employee::T4E_36_QUEPARENTAL);
  fields_->add(derivedEntry(boxes_["14"], [](const Employee& e) { return e.T4E_14_TOTALBENEFITSPAID.text(); }));
  // Box 07: a whole percentage; a value outside 0 to 100 is refused without a message.
  QLineEdit* rate = boxes_["07"];
  // This limits typing to three digits, so 150 can still be entered and is turned down on
  // accepting. Blank text reads as 0 there.
  rate->setValidator(new QIntValidator(0, 999, rate));
  rate->setMaxLength(3);
  fields_->add({rate, [rate](const void* e) { rate->setText(QString::number(static_cast<const Employee*>(e)->T4E_07_REPAYMENTRATE)); },
                [rate, r] {
                  const int v = rate->text().toInt();
                  if (!repaymentRateAccepted(v)) return false;
                  // Narrowed after the check, because 300 forced into eight bits would become 44
                  // and pass as a valid rate.
                  r->T4E_07_REPAYMENTRATE = uint8_t(v);
                  return true;
                }});
  box("20", &Employee::T4E_20_TUITIONTAXABLE);
  box("21", &Employee::T4E_21_TUITIONNONTAXABLE);
  box("22", &Employee::T4E_22_INCOMETAX);
  box("23", &Employee::T4E_23_INCOMETAXQUE);
  box("24", &Employee::T4E_24_NONRESIDENTTAX);
  box("26", &Employee::T4E_26_OVERPAYMENTREPAID);
  box("27", &Employee::T4E_27_REVERSAL_INCOMETAX);
  fields_->add(derivedEntry(boxes_["30"], [](const Employee& e) { return e.T4E_30_TOTALREPAYMENT.text(); }));
}

bool UpdateEmployee::isMarked(const QWidget* w) { return w->styleSheet() == QLatin1String(kMarkedFieldStyle); }

void UpdateEmployee::save() {
  if (request_ == View) {
    QDialog::accept();
    return;
  }
  // Enter can trigger the default button while an edit still has the focus and its text is not yet
  // in rec_, so the entries are accepted before the record is judged.
  if (!fields_->acceptAll()) return;
  // The address rule, with the hand beep on this form.
  address_->checkConsistency(rec_.PROV.str(), rec_.COUNTRY_CODE.str(), true);
  const CountryRef country = refreshCountryCode(codes_, rec_.PDL_COUNTRY);
  const RecipientVerdict v = completeRecipient(rec_, country.code, country.pdl, G().language);
  // Marking the boxes does not itself end the save; maySave decides that below. The focus is set
  // again after the message because the message box takes it while open.
  if (v.tooManyLimited) {
    boxes_["18"]->setFocus(Qt::OtherFocusReason);
    for (const char* b : {"18", "24", "26", "27", "30", "33", "36"}) boxes_[b]->setStyleSheet(kMarkedFieldStyle);
    showMessage(v.limitCaption, v.limitText, MessageIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, false, this);
    boxes_["18"]->setFocus(Qt::OtherFocusReason);
  }
  if (!v.maySave) return;
  Status s;
  if (request_ == Insert) {
    s = store_.insert(rec_);
  } else {
    // storeChange copies the operator's values before writing. If another user changed the record,
    // they go to the history, where Ctrl+H can recall them field by field.
    s = fields_->storeChange([this] { return store_.change(rec_); });
    if (s.message == msg::ChangedByOther) {
      // rec_ is the new starting point after such a conflict, so the lock and the baseline for
      // reject are both renewed from it.
      address_->lockByProvince();
      original_ = rec_;
    }
  }
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  fields_->rememberSaved();
  QDialog::accept();
}

void UpdateEmployee::reject() {
  // Both tests are needed. A surname typed just before Escape is known only from the edit's
  // modified flag; after Tab that flag is cleared and the surname shows as a difference between
  // rec_ and original_.
  if (request_ != View && (fields_->edited() || !sameRecord(employeeLayout(), &rec_, &original_))) {
    if (!askDiscardChanges(this)) return;
  }
  QDialog::reject();
}

}  // namespace t4e::ui
