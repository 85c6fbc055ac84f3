/*
 * Lists the operators by user name and lets them be added, changed, deleted or made current. The
 * list reads through users_, which also carries out deletions, while inserts and changes go
 * through a modal UpdateOperator form in the same session. A finished form or a confirmed deletion
 * refreshes the list and calls showContact(), which fills the contact labels and enables the
 * buttons that need a highlighted operator. Selecting writes the operator's number to the shared
 * globals.
 */
#include "maintenance/ui/browse_operators.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "maintenance/operator_rules.h"
#include "maintenance/ui/update_operator.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {
namespace {
// The message number removeHighlighted() passes to reportStatus(); there the call is a question,
// and a false result means no deletion.
constexpr int kConfirmDelete = 11;  // "Confirm Delete"
const User& userOf(const void* r) { return *static_cast<const User*>(r); }
}  // namespace

BrowseOperators::BrowseOperators(QWidget* parent)
    : ProcedureWindow("BrowseOperators", "Operators.htm", parent), users_(session(), kUsersFile) {
  setWindowTitle(tr("Browse the Operators"));
  list_ = new BrowseList(this);
  list_->setColumns({{tr("Operator"), 35, [](const void* r, int role) {
                        return role == Qt::DisplayRole ? QVariant(userOf(r).USERNAME.str()) : QVariant();
                      }}});

  auto* group = new QGroupBox(tr("Summary contact"), this);
  auto* groupLayout = new QVBoxLayout(group);
  contactName_ = new QLabel(group);
  contactPhone_ = new QLabel(group);
  contactTitle_ = new QLabel(group);
  for (QLabel* l : {contactName_, contactPhone_, contactTitle_}) {
    // Plain text keeps characters such as < in a stored name from being read as markup.
    l->setTextFormat(Qt::PlainText);
    // Room for about 35 characters, at four horizontal dialog units to an average character: 4 *
    // 35 = 140.
    l->setMinimumWidth(dialogUnits(this, 4 * 35, 0).width());
    groupLayout->addWidget(l);
  }

  insert_ = new QPushButton(tr("&Insert"), this);
  change_ = new QPushButton(tr("&Change"), this);
  delete_ = new QPushButton(tr("&Delete"), this);
  select_ = new QPushButton(tr("&Select"), this);
  close_ = new QPushButton(tr("Close"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {insert_, change_, delete_, select_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(group);
  layout->addLayout(buttons);
  resize(dialogUnits(this, 200, 190));

  connect(list_, &BrowseList::currentChanged, this, &BrowseOperators::showContact);
  connect(list_, &BrowseList::activated, this, [this] { edit(false); });
  connect(insert_, &QPushButton::clicked, this, [this] { edit(true); });
  connect(change_, &QPushButton::clicked, this, [this] { edit(false); });
  connect(delete_, &QPushButton::clicked, this, &BrowseOperators::removeHighlighted);
  connect(select_, &QPushButton::clicked, this, &BrowseOperators::selectHighlighted);
  connect(close_, &QPushButton::clicked, this, &ProcedureWindow::closeWindow);

  // Nothing below runs when the open fails, so the list is not given a closed file.
  if (const Status s = users_.open(); !s.ok()) {
    reportStatus(s, this);
    return;
  }
  list_->setFile(&users_);
  list_->setOrder(usersLayout().keyIndex("USR:KeyUserName"));
  // Opens on the current operator when there is one. Number 0 means none, and a number whose
  // record cannot be fetched leaves the highlight where setOrder() put it.
  if (const int32_t current = G().user; current != 0 && users_.fetchByAutoNumber(current).ok())
    list_->showRecord(users_.snapshot(), users_.rowId());
  // Called directly, so that labels and buttons are right even when no operator is highlighted.
  showContact();
  list_->setFocus();
}

const User* BrowseOperators::highlighted() const {
  const void* r = list_->current();
  return r ? &userOf(r) : nullptr;
}

void BrowseOperators::showContact() {
  const User* u = highlighted();
  const OperatorContact c = u ? operatorContact(*u) : OperatorContact{};
  contactName_->setText(c.name);
  contactPhone_->setText(c.telephone);
  contactTitle_->setText(c.title);
  for (QPushButton* b : {change_, delete_, select_}) b->setEnabled(u != nullptr);
}

void BrowseOperators::edit(bool insert) {
  const User* u = highlighted();
  if (!insert && !u) return;
  // An insert goes ahead on an empty list and then passes 0; with a highlighted operator its
  // number is passed for inserts too.
  UpdateOperator form(session(), insert ? UpdateOperator::Insert : UpdateOperator::Change,
                      u ? u->AUTOINC : 0, this);
  if (!form.openStatus().ok()) {
    reportStatus(form.openStatus(), this);
    list_->reload();
    return;
  }
  // An accepted form supplies its record and row, so the list can go to the operator wherever the
  // name now sorts; after a cancel the page is just reread.
  if (form.exec() == QDialog::Accepted) list_->showRecord(form.snapshot(), form.rowId());
  else list_->reload();
  showContact();
}

void BrowseOperators::removeHighlighted() {
  const User* u = highlighted();
  if (!u) return;
  Status ask;
  ask.message = kConfirmDelete;
  if (!reportStatus(ask, this)) return;
  // Only the operator record goes: tags stored under its number stay on file.
  Status s = users_.fetchByAutoNumber(u->AUTOINC);
  // remove() acts on the record just fetched, so it is tried only when the fetch succeeded.
  if (s.ok()) s = users_.remove();
  if (!s.ok()) reportStatus(s, this);
  list_->reload();
  showContact();
}

void BrowseOperators::selectHighlighted() {
  if (const User* u = highlighted()) {
    // The number is copied out so that the update works on a plain value and not on the list's
    // record.
    const int32_t number = u->AUTOINC;
    globals().update([number](GlobalValues& g) { g.user = number; });
  }
}

bool BrowseOperators::canClose() {
  // The closing rules work on the operator file, so they are skipped when it is not open. They
  // have no say in whether the window closes.
  if (users_.isOpen()) applyOperatorClosingRules(users_);
  return true;
}

// The page is read for the list's height once the window has its size.
void BrowseOperators::showEvent(QShowEvent* event) {
  ProcedureWindow::showEvent(event);
  QTimer::singleShot(0, list_, [this] { list_->reload(); });
}

}  // namespace t4e::ui
