/*
 * Fits the shared selection window for choosing payers. The constructor hands build() a payer
 * listing, the columns and a finished pane; openFiles() and afterClearing() are the steps filled
 * in here for that start-up. From then on the highlighted record goes to showHighlighted(), which
 * rewrites the whole pane, and confirm() turns the tags into the count handed back.
 */
#include "selection/ui/tag_payers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maintenance/payer_rules.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "selection/selection_opening.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/main_frame.h"

namespace t4e::ui {

namespace {

constexpr int kLineWidth = 35;
constexpr int kCountWidth = 6;
// The list passes its rows as untyped pointers; the cast holds because the window is built on a
// PayerListing.
const Payer& payerOf(const void* r) { return *static_cast<const Payer*>(r); }
// An invalid QVariant for every other role leaves font, colour and alignment to the view's
// defaults.
QVariant text(const QString& s, int role) { return role == Qt::DisplayRole ? QVariant(s) : QVariant(); }

}  // namespace

TagPayersWindow::TagPayersWindow(int16_t job, bool preTagCurrent, const QString& payerFile)
    : SelectionWindow("TagPayers", job), jobName_(job::jobName(job)), preTag_(preTagCurrent), payerFile_(payerFile),
      codes_(session()) {
  // The mark column passes the role on to tagMark(), whereas the text columns answer the display
  // role alone.
  std::vector<BrowseColumn> columns = {
      {QString(), 2, [this](const void* r, int role) { return tagMark(r, role); }},
      {tr("Payer name"), 35, [](const void* r, int role) { return text(payerOf(r).SLIPNAME_01.str(), role); }},
      {tr("Identifier"), 8, [](const void* r, int role) { return text(payerOf(r).USER_ID.str(), role); }},
      {tr("Data Type"), 10, [](const void* r, int role) {
         return text(payerDataTypeText(payerOf(r).DATAORGAMCXL.str()), role);
       }}};
  // makePane() runs as an argument, before the body of build(), so the labels exist by the time
  // the first rows are shown and showHighlighted() writes to them.
  build(std::make_unique<PayerListing>(session(), job, payerFile), std::move(columns), makePane());
  resize(dialogUnits(this, 300, 300));
}

QWidget* TagPayersWindow::makePane() {
  auto* pane = new QWidget(this);
  auto* address = new QVBoxLayout;
  for (int i = 0; i < 5; ++i) {
    lines_ << paneLine(pane, kLineWidth);
    address->addWidget(lines_.back());
  }
  numbers_ = new QGroupBox(tr("Numbers"), pane);
  auto* counts = new QGridLayout(numbers_);
  slips_ = paneLine(numbers_, kCountWidth);
  onFile_ = paneLine(numbers_, kCountWidth);
  counts->addWidget(new QLabel(tr("T4E"), numbers_), 0, 0);
  counts->addWidget(slips_, 0, 1);
  counts->addWidget(new QLabel(tr("On file"), numbers_), 1, 0);
  counts->addWidget(onFile_, 1, 1);
  for (QLabel* l : {slips_, onFile_}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* notesGroup = new QGroupBox(tr("Notes"), pane);
  auto* notesLayout = new QVBoxLayout(notesGroup);
  notes_ = paneLine(notesGroup, kLineWidth);
  notes_->setWordWrap(true);
  notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  notesLayout->addWidget(notes_);

  auto* top = new QHBoxLayout;
  top->addLayout(address, 1);
  top->addWidget(numbers_);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(notesGroup);
  return pane;
}

Status TagPayersWindow::openFiles() {
  // Without the code table the pane only lacks the country names.
  codesOpen_ = codes_.open().ok();
  // The outcome of opening the code table stays in codesOpen_ and is not returned, so a failure
  // there does not stop the window.
  return {};
}

void TagPayersWindow::afterClearing() {
  // Pre-tagging has to wait until the earlier tags are cleared, or the new tag would go with them.
  // Any result but PayerGone ends here; that one goes on to reset the payer shown in the status
  // bar.
  if (!preTag_ || preTagCurrentPayer(store(), job()) != PreTag::PayerGone) return;
  if (MainFrame* frame = MainFrame::instance()) frame->setStatusText(StatusZone::Payer, [] { return payerStatusText(QString()); });
}

QString TagPayersWindow::openingTitle() const { return tr("Select for %1 - All Payers").arg(jobName_); }
QString TagPayersWindow::allTitle() const { return tr("Select for %1 All Payers").arg(jobName_); }
QString TagPayersWindow::taggedTitle() const { return tr("Select for %1 Tagged Payers Only").arg(jobName_); }
QString TagPayersWindow::noMoreTagged() const { return tr("There are no more tagged records!"); }

int32_t TagPayersWindow::confirm() { return confirmPayerSelection(store(), job(), payerFile_); }

void TagPayersWindow::showHighlighted(const void* record) {
  const Payer* p = record ? &payerOf(record) : nullptr;
  QStringList lines(5);
  if (p) {
    QString country;
    // The country is looked up only for a province equal to kOutsideCode, and only when the table
    // opened; a number not found leaves it empty.
    if (codesOpen_ && p->SLIPPROV.str() == QLatin1String(kOutsideCode))
      if (const auto c = codes_.byNumber(p->PDL_SLIPCOUNTRY)) country = c->DESC.str();
    lines = payerAddressBlock(*p, country);
  }
  // value(i) gives an empty string past the end, so a shorter address block also wipes what the
  // previous payer left in the lower lines.
  for (int i = 0; i < 5; ++i) lines_[i]->setText(lines.value(i).left(kLineWidth));
  slips_->setText(p ? QString::number(p->NUMBERSLIPST4E) : QString());
  onFile_->setText(p ? QString::number(p->NUMBERONFILE) : QString());
  notes_->setText(p ? p->MEMO.str() : QString());
}

}  // namespace t4e::ui
