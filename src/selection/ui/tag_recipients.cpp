/*
 * Fits the shared selection window for choosing recipients of the current payer. canOpen() comes
 * first, since the constructor takes the payer number from the globals for its listing. makePane()
 * files a value label under each box number, and showHighlighted() finds the labels again by those
 * numbers, reading the amounts through a table of member pointers. confirm() passes the tags on
 * and returns the resulting count.
 */
#include "selection/ui/tag_recipients.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "maintenance/recipient_rules.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "shell/formats.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

namespace {

constexpr int kLineWidth = 40;
constexpr int kAmountWidth = 13;
const Employee& recipientOf(const void* r) { return *static_cast<const Employee*>(r); }
QVariant text(const QString& s, int role) { return role == Qt::DisplayRole ? QVariant(s) : QVariant(); }

// The amount boxes of the pane, with the field each shows.
struct AmountBox {
  // Also the key of the value label in values_.
  const char* box;
  // Exactly one of the two pointers is set in each entry. Two are needed because Decimal<9, 2> and
  // Decimal<7, 2> are different types, which one member pointer cannot cover.
  const Decimal<9, 2> Employee::*wide;
  const Decimal<7, 2> Employee::*narrow;
};
// Every box named here must also be in the list in makePane(): values_[...] on an unknown key
// would insert a null label, which showHighlighted() would then use.
const AmountBox kAmounts[] = {
    {"14", &Employee::T4E_14_TOTALBENEFITSPAID, nullptr},
    {"15", nullptr, &Employee::T4E_15_REGULARBENEFITS},
    {"17", nullptr, &Employee::T4E_17_EMPLOYMENTBENEFITS},
    {"18", nullptr, &Employee::T4E_18_TAXEXEMPTBENEFITS},
    {"33", &Employee::T4E_33_CONSOLIDATEDREVENUE, nullptr},
    {"36", &Employee::T4E_36_QUEPARENTAL, nullptr},
    {"20", nullptr, &Employee::T4E_20_TUITIONTAXABLE},
    {"21", nullptr, &Employee::T4E_21_TUITIONNONTAXABLE},
    {"22", &Employee::T4E_22_INCOMETAX, nullptr},
    {"23", nullptr, &Employee::T4E_23_INCOMETAXQUE},
    {"24", nullptr, &Employee::T4E_24_NONRESIDENTTAX},
    {"26", &Employee::T4E_26_OVERPAYMENTREPAID, nullptr},
    {"27", &Employee::T4E_27_REVERSAL_INCOMETAX, nullptr},
};

// Both widths carry two decimals, so the integers can be formatted alike: 123456 stands for
// 1,234.56 whichever field it came from.
int64_t scaledAmount(const Employee& e, const AmountBox& a) {
  return a.wide ? (e.*a.wide).scaled : (e.*a.narrow).scaled;
}

}  // namespace

bool TagRecipientsWindow::canOpen(QWidget* parent) {
  // The operator is checked first, so when both are lacking only the operator's message appears.
  if (!operatorSelected(parent)) return false;
  // Payer number 0 means that none is selected.
  if (G().currentPayer != 0) return true;
  showMessage(tr("Payer Required"),
              tr("Before you can proceed,|you must select the payer.|See menu item  Browse -- Payers."),
              MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, true, parent);
  return false;
}

TagRecipientsWindow::TagRecipientsWindow(int16_t job)
    : SelectionWindow("TagRecipients", job), jobName_(job::jobName(job)) {
  std::vector<BrowseColumn> columns = {
      {QString(), 2, [this](const void* r, int role) { return tagMark(r, role); }},
      {tr("Name"), 30, [](const void* r, int role) { return text(recipientOf(r).NAME_01.str().left(30), role); }},
      {tr("Identifier"), 6, [](const void* r, int role) { return text(recipientOf(r).USER_ID.str(), role); }}};
  // The pane is complete before build() starts, which matters because showing the first rows fills
  // the labels held in lines_ and values_.
  build(std::make_unique<RecipientListing>(session(), job, G().currentPayer), std::move(columns), makePane());
  resize(dialogUnits(this, 300, 330));
}

QWidget* TagRecipientsWindow::makePane() {
  facts_ = new QGroupBox(tr("The facts"), this);
  auto* layout = new QVBoxLayout(facts_);
  for (int i = 0; i < 5; ++i) {
    lines_ << paneLine(facts_, kLineWidth);
    layout->addWidget(lines_.back());
  }
  // Box 07 and the amounts, in two columns as on the recipient list.
  const QList<QPair<QString, QString>> boxes = {
      {"07", tr("07 Repayment rate")},    {"20", tr("20 Tuition - taxable")},
      {"14", tr("14 Total benefits")},    {"21", tr("21    \"  non-taxable")},
      {"15", tr("15 Regular")},           {"22", tr("22 Income tax")},
      {"17", tr("17 Employment")},        {"23", tr("23 Quebec tax")},
      {"18", tr("18 Tax exempt")},        {"24", tr("24 Non-resident tax")},
      {"33", tr("33 Consolidated")},      {"26", tr("26 Overpayment")},
      {"36", tr("36 Quebec")},            {"27", tr("27 Tax reversal")}};
  auto* grid = new QGridLayout;
  // The list alternates left and right, so its order decides the layout, while the hashes keep the
  // lookup by box number independent of it.
  for (int i = 0; i < boxes.size(); ++i) {
    auto* caption = new QLabel(boxes[i].second, facts_);
    QLabel* value = paneLine(facts_, kAmountWidth);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions_.insert(boxes[i].first, caption);
    values_.insert(boxes[i].first, value);
    // Each pair takes two grid columns. Entry 3, box 21, lands in row 3 / 2 = 1 with its caption
    // in column 2 and its value in column 3.
    const int column = (i % 2) * 2;
    grid->addWidget(caption, i / 2, column);
    grid->addWidget(value, i / 2, column + 1);
  }
  grid->setColumnMinimumWidth(2, dialogUnits(this, 60, 0).width());
  layout->addLayout(grid);
  return facts_;
}

QString TagRecipientsWindow::openingTitle() const { return tr("Select for %1 - All Employees").arg(jobName_); }
QString TagRecipientsWindow::allTitle() const { return tr("Select for %1 All Employees").arg(jobName_); }
QString TagRecipientsWindow::taggedTitle() const { return tr("Select for %1 Tagged Employees Only").arg(jobName_); }
QString TagRecipientsWindow::noMoreTagged() const { return tr("There are no more tagged records!"); }

int32_t TagRecipientsWindow::confirm() { return confirmRecipientSelection(store(), job()); }

void TagRecipientsWindow::showHighlighted(const void* record) {
  const Employee* e = record ? &recipientOf(record) : nullptr;
  // Without a record, five empty strings clear the lines in the same loop that fills them.
  const QStringList lines = e ? recipientIdentityLines(*e) : QStringList(5);
  for (int i = 0; i < 5; ++i) lines_[i]->setText(lines.value(i).left(kLineWidth));
  // Box 07 is set apart from the amounts because it is a rate and is shown as a plain number,
  // without the two decimals and separators of formatAmount().
  values_["07"]->setText(e ? QString::number(e->T4E_07_REPAYMENTRATE) : QString());
  // A zero amount still shows, as 0.00, because the default style does not blank it. Padding
  // brings a text up to 13 characters, so 1,234.56 gets five blanks in front; a longer one is not
  // cut.
  for (const AmountBox& a : kAmounts)
    values_[a.box]->setText(e ? formatAmount(scaledAmount(*e, a)).rightJustified(kAmountWidth) : QString());
}

}  // namespace t4e::ui
