/*
 * Shows one payer's recipients in a list, with the facts and slip boxes of the highlighted one
 * below it. Reading and changing are kept apart: the list pages through recipients_, while
 * inserts, changes and deletions go through store_, both in the window's session. A moved
 * highlight, a tab change, a closed form, a confirmed deletion or a notice of stored recipients
 * ends in showHighlighted(), which rewrites the labels and sets the buttons. The payer is read
 * from the globals once, in the constructor, and stays fixed for the window's life.
 */
#include "maintenance/ui/employee_browse.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "maintenance/payer_store.h"
#include "maintenance/stored_changes.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/ui/employee_form.h"
#include "maintenance/ui/totals_view.h"
#include "shell/formats.h"
#include "maintenance/csv_export.h"
#include "maintenance/ui/csv_save.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/message_box.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {

namespace {
const Employee& recipientOf(const void* r) { return *static_cast<const Employee*>(r); }
QVariant text(const QString& s, int role) { return role == Qt::DisplayRole ? QVariant(s) : QVariant(); }
}  // namespace

BrowseT4Edata::BrowseT4Edata(QWidget* parent)
    : ProcedureWindow("BrowseT4Edata", "BrowseEmployees.htm", parent),
      payer_(G().currentPayer),
      recipients_(session(), recipientFileName),
      store_(session()) {
  setWindowTitle(tr("Browse the Employee File"));
  tabs_ = new QTabBar(this);
  tabs_->addTab(tr("&Name"));
  tabs_->addTab(tr("Identifie&r"));
  list_ = new BrowseList(this);
  list_->setColumns(
      {{tr("Name"), 30, [](const void* r, int role) { return text(recipientOf(r).NAME_01.str().left(30), role); }},
       {tr("Identifier"), 6, [](const void* r, int role) { return text(recipientOf(r).USER_ID.str(), role); }}});

  auto* facts = new QGroupBox(tr("The facts"), this);
  auto* factsLayout = new QVBoxLayout(facts);
  // Five labels, matching the five lines showHighlighted() writes by index; the two counts must
  // change together.
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(facts);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(dialogUnits(this, 4 * 45, 0).width());
    lines_ << l;
    factsLayout->addWidget(l);
  }
  // Box captions: those of boxes 07, 15, 24, 26 and 27 read the same in French.
  const QList<QPair<QString, QString>> left = {
      {"07", QStringLiteral("07 Repayment rate")}, {"14", tr("14 Total benefits")},
      {"15", QStringLiteral("15 Regular")},        {"17", tr("17 Employment")},
      {"18", tr("18 Tax exempt")},                 {"33", tr("33 Consolidated")},
      {"36", tr("36 Quebec")}};
  const QList<QPair<QString, QString>> right = {
      {"20", tr("20 Tuition - taxable")},          {"21", tr("21    \" non-taxable")},
      {"22", tr("22 Income tax")},                 {"23", tr("23 Quebec tax")},
      {"24", QStringLiteral("24 Non-resident tax")}, {"26", QStringLiteral("26 Overpayment")},
      {"27", QStringLiteral("27 Tax reversal")}};
  auto* boxes = new QGridLayout;
  // Each column of boxes takes two grid columns, caption then value: left uses 0 and 1, right uses
  // 2 and 3. The labels are also filed under the box number, which is how showHighlighted() finds
  // them.
  auto place = [&](const QList<QPair<QString, QString>>& column, int at) {
    for (int i = 0; i < column.size(); ++i) {
      auto* caption = new QLabel(column[i].second, facts);
      auto* value = new QLabel(facts);
      value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      value->setMinimumWidth(dialogUnits(this, 4 * 12, 0).width());
      captions_.insert(column[i].first, caption);
      values_.insert(column[i].first, value);
      boxes->addWidget(caption, i, at);
      boxes->addWidget(value, i, at + 1);
    }
  };
  place(left, 0);
  place(right, 2);
  boxes->setColumnMinimumWidth(2, dialogUnits(this, 12, 0).width());
  factsLayout->addLayout(boxes);

  insert_ = new QPushButton(tr("&Insert"), this);
  change_ = new QPushButton(tr("&Change"), this);
  delete_ = new QPushButton(tr("&Delete"), this);
  auto* totalsGroup = new QGroupBox(tr("Totals"), this);
  auto* totalsLayout = new QHBoxLayout(totalsGroup);
  totals_ = new QPushButton(QStringLiteral("T4E"), totalsGroup);
  totalsLayout->addWidget(totals_);
  csv_ = new QPushButton(tr("CSV..."), this);
  close_ = new QPushButton(tr("Close"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {insert_, change_, delete_}) buttons->addWidget(b);
  buttons->addWidget(csv_);
  buttons->addStretch();
  buttons->addWidget(totalsGroup);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(list_, 1);
  layout->addWidget(facts);
  layout->addLayout(buttons);
  resize(dialogUnits(this, 280, 360));

  // Connected after the tabs were added, so building them does not call setOrderOfTab() on a list
  // that has no file yet.
  connect(tabs_, &QTabBar::currentChanged, this, &BrowseT4Edata::setOrderOfTab);
  connect(list_, &BrowseList::currentChanged, this, &BrowseT4Edata::showHighlighted);
  connect(list_, &BrowseList::activated, this, [this] { edit(false); });
  connect(insert_, &QPushButton::clicked, this, [this] { edit(true); });
  connect(change_, &QPushButton::clicked, this, [this] { edit(false); });
  connect(delete_, &QPushButton::clicked, this, &BrowseT4Edata::removeHighlighted);
  connect(totals_, &QPushButton::clicked, this, &BrowseT4Edata::runTotals);
  connect(close_, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);
  connect(csv_, &QPushButton::clicked, this, [this] {
    // The payer is captured by value because this code runs later, when a file has been chosen.
    // The globals are read at that moment, so the export uses the file names then in force.
    saveListAsCsv(this, QStringLiteral("recipients.csv"), [payer = payer_](QIODevice& out, int64_t* rows) {
      const GlobalValues g = G();
      return exportRecipientsCsv({g.fileParent, g.fileChild, {payer}, false}, out, rows);
    });
  });

  Status s = recipients_.open();
  // The store is opened only if the list's file was, so the first failure is the one reported.
  if (s.ok()) s = store_.open();
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  list_->setFile(&recipients_);
  // Recipients of this payer stored by another window show here as they now are.
  connect(&StoredChanges::instance(), &StoredChanges::recipientsStored, this, [this](int32_t payer) {
    // Payer 0 passes the filter as well as this window's own. With payer_ 7, notices for 7 and 0
    // reload the list and one for 9 does not.
    if (payer != payer_ && payer != 0) return;
    list_->reload();
    showHighlighted();
  });
  // Tab 0 is already current, so no signal would come; this call sets the first order and fills
  // the labels.
  setOrderOfTab(0);
  list_->setFocus();
}

QLabel* BrowseT4Edata::boxValue(const QString& box) const { return values_.value(box); }
QLabel* BrowseT4Edata::boxCaption(const QString& box) const { return captions_.value(box); }

void BrowseT4Edata::showEvent(QShowEvent* event) {
  ProcedureWindow::showEvent(event);
  // The first page was read before the window had its size: fill it once laid out.
  QTimer::singleShot(0, list_, [this] {
    list_->reload();
    // The reload may leave another record current, so the labels are written again.
    showHighlighted();
  });
}

const Employee* BrowseT4Edata::highlighted() const {
  const void* r = list_->current();
  return r ? &recipientOf(r) : nullptr;
}

void BrowseT4Edata::setOrderOfTab(int tab) {
  // The payer number leads the key values in both orders, which keeps the list to this payer
  // whichever tab is chosen. Only tab 1 gives identifier order.
  list_->setOrder(employeeLayout().keyIndex(tab == 1 ? "EMP:KeyUser" : "EMP:KeyName"), {KeyValue(payer_)});
  showHighlighted();
}

void BrowseT4Edata::showHighlighted() {
  const Employee* e = highlighted();
  // With no recipient, five empty strings blank the labels. recipientIdentityLines() must return
  // at least five lines, since the loop reads indexes 0 to 4.
  const QStringList lines = e ? recipientIdentityLines(*e) : QStringList(5);
  for (int i = 0; i < 5; ++i) lines_[i]->setText(lines[i]);
  // Box 07 is a plain number and not an amount, so it is written without amount formatting and
  // apart from the loop below.
  values_["07"]->setText(e ? QString::number(e->T4E_07_REPAYMENTRATE) : QString());
  for (const SlipBox& b : slipAmountBoxes()) {
    // A box from slipAmountBoxes() that has no label in this window gives null here and is passed
    // over.
    if (QLabel* v = values_.value(b.number)) v->setText(e ? formatAmount(boxAmount(*e, b.number)) : QString());
  }
  for (QPushButton* b : {change_, delete_}) b->setEnabled(e != nullptr);
}

void BrowseT4Edata::edit(bool insert) {
  const Employee* e = highlighted();
  // Change needs a highlighted recipient; Insert also works on an empty list and then passes 0 as
  // the number.
  if (!insert && !e) return;
  UpdateEmployee form(store_, insert ? UpdateEmployee::Insert : UpdateEmployee::Change,
                      e ? e->AUTOINC : 0, payer_, this);
  // A form that could not open is not run; the list is reread in case the record behind it has
  // changed.
  if (!form.openStatus().ok()) {
    reportStatus(form.openStatus(), this);
    list_->reload();
    showHighlighted();
    return;
  }
  // An accepted form gives its record and row, and the list goes to that recipient in the present
  // order; after a cancel the page is just reread.
  if (form.exec() == QDialog::Accepted) list_->showRecord(form.snapshot(), form.rowId());
  else list_->reload();
  showHighlighted();
}

void BrowseT4Edata::removeHighlighted() {
  const Employee* e = highlighted();
  if (!e) return;
  // The question names the recipient, and No is the answer Enter gives, as for a payer.
  const QString who = tr("Recipient: %1, identifier %2").arg(e->NAME_01.str().trimmed(), e->USER_ID.str().trimmed());
  // An answer other than Yes ends here, before the store is touched.
  if (!askYesNo(tr("Confirm Delete"), who + '|' + tr("Are you sure you want to delete the highlighted record?"),
                QMessageBox::No, true, this))
    return;
  Status s = store_.read(e->AUTOINC);
  // remove() works on the recipient the store has just read, so a failed read must skip it.
  if (s.ok()) s = store_.remove();
  if (!s.ok()) reportStatus(s, this);
  // Reread after a failure too, so that the list shows what is on file.
  list_->reload();
  showHighlighted();
}

void BrowseT4Edata::runTotals() {
  ShowTotalsT4E view(session(), payer_, this);
  view.exec();
  // The view is modal, so this runs once it has closed and picks up what is then stored.
  list_->reload();
  list_->setFocus();
  showHighlighted();
}

}  // namespace t4e::ui
