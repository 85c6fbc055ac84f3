/*
 * Counts a payer's recipients without blocking the window: the constructor builds the view, starts
 * run_ and then a timer, and each tick() reads for a short slice and shows the figures so far. An
 * error ends the view through reject(). The end of the run leads to finish(), which stores the
 * result and enables Close. stored_ carries the outcome of that write to closePressed(), which
 * does not accept the dialog until a write has succeeded.
 */
#include "maintenance/ui/totals_view.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "maintenance/recipient_rules.h"
#include "shell/formats.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/status_report.h"

// The view's texts are English in both languages, apart from the final percentage.
namespace t4e::ui {

namespace {
constexpr int kTickMs = 100;       // 10 hundredths of a second
constexpr int kSliceMs = 60;       // reading per tick, so the window stays live
constexpr int kBatch = 256;        // recipients per step inside a slice

QLabel* valueLabel(QWidget* parent, int chars) {
  auto* l = new QLabel(parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  // Four units for each character and eight for the margin: 7 characters give 36 units, 15 give
  // 68.
  l->setMinimumWidth(dialogUnits(parent, 4 * chars + 8, 0).width());
  return l;
}
}  // namespace

ShowTotalsT4E::ShowTotalsT4E(Session& session, int32_t payer, QWidget* parent)
    : ProcedureDialog("ShowTotalsT4E", "ShowTotalsT4E.htm", parent), run_(session, payer) {
  setWindowTitle(QStringLiteral("Progress..."));
  auto* grid = new QGridLayout;
  onFile_ = valueLabel(this, 7);
  slips_ = valueLabel(this, 7);
  grid->addWidget(new QLabel(QStringLiteral("On file"), this), 0, 0);
  grid->addWidget(onFile_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("T4E slips"), this), 0, 2);
  grid->addWidget(slips_, 0, 3);
  // The first text of each pair is the key in boxes_ and must match a number from
  // slipAmountBoxes(): showFigures() uses operator[], which yields a null label for an unknown
  // key. The order here matters only for the layout.
  const QList<QPair<QString, QString>> left = {
      {"14", "14 Total benefits paid"}, {"15", "15 Regular benefits"},    {"17", "17 Employment benefits"},
      {"18", "18 Tax exempt benefits"}, {"20", "20 Tuition - taxable"},   {"21", "21 Tuition non-taxable"},
      {"33", "33 Consolidated revenue"}};
  const QList<QPair<QString, QString>> right = {
      {"22", "22 Income tax"},          {"23", "23 Income tax Quebec"},   {"24", "24 Non-resident tax"},
      {"26", "26 Overpayment repaid"},  {"27", "27 Income tax reversal"}, {"30", "30 Total repayment"},
      {"36", "36 Quebec parental"}};
  // Row 0 holds the two counts, so entry i goes to row i + 1. The left column has captions in 0
  // and amounts in 1, the right one 2 and 3; box 33, the seventh on the left, lands in row 7.
  auto place = [&](const QList<QPair<QString, QString>>& column, int at) {
    for (int i = 0; i < column.size(); ++i) {
      QLabel* v = valueLabel(this, 15);
      boxes_.insert(column[i].first, v);
      grid->addWidget(new QLabel(column[i].second, this), i + 1, at);
      grid->addWidget(v, i + 1, at + 1);
    }
  };
  place(left, 0);
  place(right, 2);
  bar_ = new QProgressBar(this);
  bar_->setTextVisible(false);
  percent_ = new QLabel(this);
  percent_->setAlignment(Qt::AlignCenter);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(bar_);
  layout->addWidget(percent_);
  layout->addLayout(buttons);

  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(close_, &QPushButton::clicked, this, &ShowTotalsT4E::closePressed);
  connect(&timer_, &QTimer::timeout, this, &ShowTotalsT4E::tick);

  setWindowTitle(QStringLiteral("Processing Records"));
  percent_->setText(QStringLiteral("0% Completed"));
  const Status s = run_.start();
  // The bar takes an int, and a range of 0 to 0 would turn it into a busy indicator. So an
  // expected count of 0 becomes 1, and 3,000,000,000 becomes INT32_MAX.
  bar_->setRange(0, int(std::clamp<int64_t>(run_.expected(), 1, INT32_MAX)));
  showFigures();
  // After a failed start the timer never runs and Close stays disabled, which leaves Cancel as the
  // way out.
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  timer_.start(kTickMs);
}

void ShowTotalsT4E::tick() {
  QElapsedTimer slice;
  // Time is looked at between steps only: a step begun at 59 ms still runs to its end. The rest of
  // the 100 ms goes to painting and to the Cancel button.
  slice.start();
  bool done = false;
  while (!done && run_.error().ok() && slice.elapsed() < kSliceMs) done = run_.step(kBatch);
  showFigures();
  // Tested before done, so a run that failed never reaches finish() and its store. The timer stops
  // first, so that no further tick can arrive while the error is being reported.
  if (!run_.error().ok()) {
    timer_.stop();
    reportStatus(run_.error(), this);
    reject();
  } else if (done) {
    finish();
  } else {
    percent_->setText(QStringLiteral("%1% Completed").arg(run_.percent()));
  }
}

void ShowTotalsT4E::showFigures() {
  const PayerTotals& t = run_.totals();
  onFile_->setText(QString::number(t.onFile));
  slips_->setText(QString::number(t.slips));
  const auto& order = slipAmountBoxes();
  // The amounts have no box numbers of their own: t.boxes[i] belongs to order[i], and the label is
  // then found by number.
  for (size_t i = 0; i < order.size(); ++i) boxes_[order[i].number]->setText(formatAmount(t.boxes[i]));
  // QProgressBar ignores a value above its maximum. With 100 expected and 105 counted, the cap
  // shows a full bar instead of one that stops moving.
  bar_->setValue(int(std::min<int64_t>(t.onFile, bar_->maximum())));
}

void ShowTotalsT4E::finish() {
  timer_.stop();
  // The run may have found fewer recipients than expected, so the bar is filled here explicitly.
  bar_->setValue(bar_->maximum());
  percent_->setText(tr("100% Complete"));
  close_->setEnabled(true);
  close_->setDefault(true);
  close_->setFocus();
  stored_ = run_.store().ok();
}

void ShowTotalsT4E::closePressed() {
  if (!run_.finished()) return;
  // A failed write is tried again; the view closes once a write has succeeded.
  if (!stored_) stored_ = run_.store().ok();
  if (stored_) accept();
}

}  // namespace t4e::ui
