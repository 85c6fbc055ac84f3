/*
 * Builds the window that takes a horizontal and a vertical change of the print position and turns
 * the button pressed into one result text. The test and data buttons both go through choose(),
 * which reads the two entries, stores the text and accepts. Cancel only rejects, so the result
 * keeps its initial value.
 */
#include "printing/ui/alignment_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/ui/dialog_units.h"

namespace t4e::ui {

namespace {

// Shows "+0.25" and "-1.00": the sign tells the direction.
class SignedInches : public QDoubleSpinBox {
 public:
  explicit SignedInches(QWidget* parent) : QDoubleSpinBox(parent) {
    setRange(-1.0, 1.0);
    setSingleStep(0.01);
    setDecimals(2);
    setValue(0);
    setAlignment(Qt::AlignRight);
    setMaximumWidth(dialogUnits(this, 45, 0).width());
  }
  QString textFromValue(double value) const override {
    const QString digits = QString::number(std::abs(value), 'f', 2);
    // Zero takes the plus sign, so an untouched entry reads "+0.00".
    return (value < 0 ? "-" : "+") + digits;
  }
};

// The change in thousandths of an inch, in whole hundredths as shown.
int thousandths(const QDoubleSpinBox* box) { return qRound(box->value() * 100) * 10; }

QLabel* directions(const QString& first, const QString& second, QWidget* parent) {
  return new QLabel(first + '\n' + second, parent);
}

}  // namespace

AlignmentWindow::AlignmentWindow(QWidget* parent) : ProcedureDialog("FnAlignment", "FnAlignment.htm", parent) {
  setWindowTitle(tr("Alignment - Change in Inches"));
  x_ = new SignedInches(this);
  x_->setObjectName("xpos");
  y_ = new SignedInches(this);
  y_->setObjectName("ypos");

  auto* grid = new QGridLayout;
  grid->addWidget(x_, 0, 0);
  grid->addWidget(directions(tr("Left"), tr("Right (+)"), this), 0, 1);
  grid->addWidget(y_, 1, 0);
  grid->addWidget(directions(tr("Up"), tr("Down (+)"), this), 1, 1);

  auto* warning = new QLabel(tr("Do not use cumulative values"), this);
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);

  // The doubled ampersand shows as one "&" on the button, while the single one makes X the
  // shortcut key.
  test_ = new QPushButton(tr("Print &Xs && 9s"), this);
  data_ = new QPushButton(tr("Print &Data"), this);
  cancel_ = new QPushButton(tr("&Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(test_);
  buttons->addWidget(data_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(warning);
  layout->addLayout(buttons);

  connect(test_, &QPushButton::clicked, this, [this] { choose(report::AlignmentChoice::Test); });
  connect(data_, &QPushButton::clicked, this, [this] { choose(report::AlignmentChoice::Print); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  x_->setFocus();
}

void AlignmentWindow::choose(report::AlignmentChoice::Kind kind) {
  // A value typed but not yet taken counts as it reads.
  x_->interpretText();
  y_->interpretText();
  // 0.29 * 100 comes out just under 29 in binary, so thousandths() rounds first and then scales:
  // 29, then 290. The result is set before accept(), because handlers of the finished signal may
  // read it.
  result_ = report::alignmentResult({kind, {thousandths(x_), thousandths(y_)}});
  accept();
}

}  // namespace t4e::ui
