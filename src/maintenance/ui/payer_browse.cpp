/*
 * Shows the stored payers as a list in one of two key orders, with the address, counts and notes
 * of the highlighted one below it. payers_ feeds the list, store_ carries out deletions and codes_
 * supplies country names; the constructor opens all three in turn and stops at the first that
 * fails. Inserting and changing go through a modal UpdatePayer form. After an edit or a delete the
 * list is brought up to date first and the panel second, because the panel is filled from the
 * list's current record.
 */
#include "maintenance/ui/payer_browse.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "maintenance/payer_rules.h"
#include "maintenance/stored_changes.h"
#include "maintenance/ui/payer_form.h"
#include "maintenance/ui/payer_status.h"
#include "maintenance/csv_export.h"
#include "maintenance/ui/csv_save.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/message_box.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {

namespace {
// Put into a Status by confirmDelete(), so that reportStatus() asks the question and its result
// serves as the answer.
constexpr int kConfirmDelete = 11;  // "Confirm Delete"
// The list hands its columns untyped record pointers; the cast holds because the list's file is
// payers_.
const Payer& payerOf(const void* r) { return *static_cast<const Payer*>(r); }

// Answers the display role alone; an empty QVariant for the other roles (font, colour, alignment)
// leaves those to the view's defaults.
QVariant text(const QString& s, int role) { return role == Qt::DisplayRole ? QVariant(s) : QVariant(); }

// Plain text format keeps a name or note holding < or & from being read as markup. The width is
// four dialog units a character, so 35 characters ask for 140 units.
QLabel* plainLabel(QWidget* parent, int chars) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  l->setMinimumWidth(dialogUnits(parent, 4 * chars, 0).width());
  return l;
}
}  // namespace

BrowsePayers::BrowsePayers(QWidget* parent)
    : ProcedureWindow("BrowsePayers", "BrowsePayers.htm", parent),
      payers_(session(), payerFileName),
      store_(session()),
      codes_(session()) {
  setWindowTitle(tr("Browse the Payers"));
  tabs_ = new QTabBar(this);
  tabs_->addTab(tr("&Name"));
  tabs_->addTab(tr("Identifie&r"));

  list_ = new BrowseList(this);
  std::vector<BrowseColumn> columns = {
      {tr("Payer name"), 35, [](const void* r, int role) { return text(payerOf(r).SLIPNAME_01.str(), role); }},
      {tr("Identifier"), 8, [](const void* r, int role) { return text(payerOf(r).USER_ID.str(), role); }}};
  // The French list has no Data Type column.
  if (!french())
    columns.push_back({QStringLiteral("Data Type"), 10, [](const void* r, int role) {
                         return text(payerDataTypeText(payerOf(r).DATAORGAMCXL.str()), role);
                       }});
  list_->setColumns(std::move(columns));

  auto* block = new QVBoxLayout;
  for (int i = 0; i < 5; ++i) {
    lines_ << plainLabel(this, 35);
    block->addWidget(lines_.back());
  }
  auto* numbers = new QGroupBox(tr("Numbers"), this);
  auto* numbersLayout = new QGridLayout(numbers);
  slips_ = plainLabel(numbers, 6);
  onFile_ = plainLabel(numbers, 6);
  slips_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  onFile_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  numbersLayout->addWidget(new QLabel(tr("T4E"), numbers), 0, 0);
  numbersLayout->addWidget(slips_, 0, 1);
  numbersLayout->addWidget(new QLabel(tr("On file"), numbers), 1, 0);
  numbersLayout->addWidget(onFile_, 1, 1);
  auto* notesGroup = new QGroupBox(tr("Notes"), this);
  auto* notesLayout = new QVBoxLayout(notesGroup);
  notes_ = plainLabel(notesGroup, 35);
  notes_->setWordWrap(true);
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notesLayout->addWidget(notes_);

  auto* facts = new QHBoxLayout;
  facts->addLayout(block, 1);
  facts->addWidget(numbers);
  insert_ = new QPushButton(tr("&Insert"), this);
  change_ = new QPushButton(tr("&Change"), this);
  delete_ = new QPushButton(tr("&Delete"), this);
  select_ = new QPushButton(tr("&Select"), this);
  csv_ = new QPushButton(tr("CSV..."), this);
  close_ = new QPushButton(tr("Close"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {insert_, change_, delete_, select_}) buttons->addWidget(b);
  buttons->addWidget(csv_);
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(list_, 1);
  layout->addLayout(facts);
  layout->addWidget(notesGroup);
  layout->addLayout(buttons);
  resize(dialogUnits(this, 260, 230));

  connect(tabs_, &QTabBar::currentChanged, this, &BrowsePayers::setOrderOfTab);
  connect(list_, &BrowseList::currentChanged, this, &BrowsePayers::showHighlighted);
  connect(list_, &BrowseList::activated, this, [this] { edit(UpdatePayer::Change); });
  connect(insert_, &QPushButton::clicked, this, [this] { edit(UpdatePayer::Insert); });
  connect(change_, &QPushButton::clicked, this, [this] { edit(UpdatePayer::Change); });
  connect(delete_, &QPushButton::clicked, this, &BrowsePayers::removeHighlighted);
  connect(select_, &QPushButton::clicked, this, &BrowsePayers::selectHighlighted);
  connect(close_, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);
  connect(csv_, &QPushButton::clicked, this, [this] {
    saveListAsCsv(this, QStringLiteral("payers.csv"), [](QIODevice& out, int64_t* rows) {
      const GlobalValues g = G();
      return exportPayersCsv({g.fileParent, g.fileChild, {}, true}, out, rows);
    });
  });

  // Each open runs only if the one before it succeeded, so s holds the first failure. In that case
  // the list is never given a file.
  Status s = payers_.open();
  if (s.ok()) s = store_.open();
  if (s.ok()) s = codes_.open();
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  list_->setFile(&payers_);
  // A payer stored by another window (its counts after recipients were added,
  // a recount of the totals view) shows here as it now is.
  connect(&StoredChanges::instance(), &StoredChanges::payerStored, this, [this] {
    // Reload before refreshing the panel, which would otherwise show the counts of the record read
    // earlier.
    list_->reload();
    showHighlighted();
  });
  // The tab bar made its first tab current while the tabs were being added, before its signal was
  // connected, so the first order has to be set by hand.
  setOrderOfTab(0);
  // Number 0 means that no payer is current. The fetch fills the buffer and row position that
  // showRecord() is given; when it finds nothing, the list stays where setting the order left it.
  if (const int32_t current = G().currentPayer; current != 0 && payers_.fetchByAutoNumber(current).ok())
    list_->showRecord(payers_.snapshot(), payers_.rowId());
  showHighlighted();
  list_->setFocus();
}

// The zero timer runs after control returns to the event loop. With list_ as its context object,
// the call is dropped if the list is destroyed first.
void BrowsePayers::showEvent(QShowEvent* event) {
  ProcedureWindow::showEvent(event);
  // The first page was read before the window had its size: fill it once laid out.
  QTimer::singleShot(0, list_, [this] {
    list_->reload();
    showHighlighted();
  });
}

// Null when no row is highlighted. The pointer leads to the list's own record, so copy what is
// needed before a reload, as removeHighlighted() does.
const Payer* BrowsePayers::highlighted() const {
  const void* r = list_->current();
  return r ? &payerOf(r) : nullptr;
}

void BrowsePayers::setOrderOfTab(int tab) {
  list_->setOrder(payerLayout().keyIndex(tab == 1 ? "PYR:KeyUser" : "PYR:KeySumName"));
  showHighlighted();
}

// Fills the panel from the highlighted payer, or blanks it when there is none, and enables the
// buttons that need a payer. Insert stays usable on an empty list.
void BrowsePayers::showHighlighted() {
  const Payer* p = highlighted();
  // Five empty strings blank the labels when there is no payer. The address block that replaces
  // them must also have at least five lines, as the loop below reads indexes 0 to 4.
  QStringList lines(5);
  if (p) {
    QString country;
    // The country name is looked up only for a payer whose province is the outside code; for the
    // others, or for an unknown country number, it stays empty.
    if (p->SLIPPROV.str() == QLatin1String(kOutsideCode))
      if (const auto c = codes_.byNumber(p->PDL_SLIPCOUNTRY)) country = c->DESC.str();
    lines = payerAddressBlock(*p, country);
  }
  for (int i = 0; i < 5; ++i) lines_[i]->setText(lines[i]);
  slips_->setText(p ? QString::number(p->NUMBERSLIPST4E) : QString());
  onFile_->setText(p ? QString::number(p->NUMBERONFILE) : QString());
  notes_->setText(p ? p->MEMO.str() : QString());
  for (QPushButton* b : {change_, delete_, select_}) b->setEnabled(p != nullptr);
}

void BrowsePayers::edit(int request) {
  const Payer* p = highlighted();
  if (request != UpdatePayer::Insert && !p) return;
  // An insert may pass the highlighted payer's number too; the form does not read it, as it starts
  // from a new record.
  UpdatePayer form(session(), UpdatePayer::Request(request), p ? p->AUTOINC : 0, this);
  // The payer may have gone since the list was read, so a failed open also reloads the list.
  if (!form.openStatus().ok()) {
    reportStatus(form.openStatus(), this);
    list_->reload();
    showHighlighted();
    return;
  }
  const bool saved = form.exec() == QDialog::Accepted;
  // The payer of the form stays current after a change, saved or cancelled, and
  // after an insert that was saved; after a cancel, as it is stored, not with the
  // form's unsaved edits.
  if (saved) makePayerCurrent(form.payer());
  else if (request == UpdatePayer::Change && payers_.fetchByAutoNumber(form.payer().AUTOINC).ok())
    makePayerCurrent(payers_.rec);
  // A saved payer is shown at its own row, which may have moved with its name or identifier; after
  // a cancel the rows are just read again.
  if (saved) list_->showRecord(form.snapshot(), form.rowId());
  else list_->reload();
  showHighlighted();
}

// Deletes by number from a copy, since clearPayerCurrent() still needs the payer after the store
// has removed it. The list is reloaded on failure as well.
void BrowsePayers::removeHighlighted() {
  const Payer* p = highlighted();
  if (!p) return;
  const Payer deleted = *p;
  if (!confirmDelete(deleted.AUTOINC)) return;
  const Status s = store_.remove(deleted.AUTOINC);
  if (!s.ok()) reportStatus(s, this);
  else clearPayerCurrent(deleted);
  list_->reload();
  showHighlighted();
}

// Counts through a File of its own, so the order and position of the browse list are left alone.
// The key value limits the count to this payer's recipients.
int64_t BrowsePayers::recipientsOf(int32_t payer) {
  File<Employee> recipients(session(), recipientFileName);
  if (!recipients.open().ok()) return 0;
  recipients.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(payer)});
  return recipients.count(true);
}

// A payer without recipients gets the standard question; otherwise the text gives the number, as
// in "has 1 recipient" or "has 3 recipients". True means go ahead.
bool BrowsePayers::confirmDelete(int32_t payer) {
  const int64_t recipients = recipientsOf(payer);
  if (recipients == 0) {
    Status ask;
    ask.message = kConfirmDelete;
    return reportStatus(ask, this);
  }
  // The recipients go with their payer: say how many, and let No be the answer
  // Enter gives.
  const QString many = recipients == 1 ? tr("This payer has 1 recipient on file.|It is deleted with the payer.")
                                       : tr("This payer has %1 recipients on file.|They are deleted with the payer.")
                                             .arg(recipients);
  return askYesNo(tr("Confirm Delete"), many + '|' + tr("Are you sure you want to delete the highlighted record?"),
                  QMessageBox::No, true, this);
}

void BrowsePayers::selectHighlighted() {
  if (const Payer* p = highlighted()) makePayerCurrent(*p);
}

}  // namespace t4e::ui
