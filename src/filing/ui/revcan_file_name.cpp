/*
 * Lets the user settle the two variable parts of the XML file name, a drawn random number and a
 * submission number, and shows the resulting name as they change. Both changes go through
 * buildName, which reads random_ and the spin box, so the name shown follows them. okPressed
 * accepts only when checkFileName passes both, and chosen hands them out only after that.
 */
#include "filing/ui/revcan_file_name.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "filing/filing_chain.h"
#include "filing/xml_file_name.h"
#include "shell/globals.h"
#include "shell/ui/dialog_units.h"

namespace t4e::ui {

namespace {

// Key of the dynamic property that records the mark, so highlighted need not judge by colours.
constexpr const char* kHighlighted = "t4eHighlighted";

QLabel* shownValue(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(dialogUnits(parent, 60, 0).width());
  return l;
}

QLineEdit* readOnlyEntry(QWidget* parent, int across) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  // Keeps the entry out of the Tab order and from taking the focus on a click.
  e->setFocusPolicy(Qt::NoFocus);
  e->setMinimumWidth(dialogUnits(parent, across, 0).width());
  return e;
}

// Returns the box and hands its grid back through the last argument; the constructor reuses one
// pointer for each group, so a group must be filled before the next is made.
QGroupBox* group(const QString& title, QWidget* parent, QGridLayout** grid) {
  auto* box = new QGroupBox(title, parent);
  *grid = new QGridLayout(box);
  (*grid)->setColumnStretch(1, 1);
  return box;
}

}  // namespace

SubmissionEntry::SubmissionEntry(QWidget* parent) : QSpinBox(parent) {
  // The range starts below the lowest number that OK takes, so 0 can be entered and is then marked
  // by okPressed.
  setRange(0, filing::kHighestSubmissionNumber);
  setAlignment(Qt::AlignRight);
}

// Pads to three digits: 7 is shown as "007" and 42 as "042".
QString SubmissionEntry::textFromValue(int value) const { return QString::number(value).rightJustified(3, '0'); }

RevCanFileName::RevCanFileName(Session& session, QWidget* parent)
    : ProcedureDialog("RevCanFileName", "XML_Federal.htm", parent), random_(filing::kUnchosenRandomNumber) {
  setWindowTitle(tr("Internet File Name"));

  // The captions that read the same in French are not translated.
  QGridLayout* g = nullptr;
  QGroupBox* dataType = group(QStringLiteral("Data type"), this, &g);
  returnType_ = shownValue(filing::returnTypeText(filing::transmitterDataType(session)), this);
  g->addWidget(new QLabel(QStringLiteral("Transmitter record"), this), 0, 0);
  g->addWidget(returnType_, 0, 1);

  QGroupBox* constant = group(QStringLiteral("Constant"), this, &g);
  taxYear_ = shownValue(G().currentTaxYear, this);
  g->addWidget(new QLabel(tr("Type of return"), this), 0, 0);
  g->addWidget(shownValue(QStringLiteral("T4E"), this), 0, 1);
  g->addWidget(new QLabel(tr("Tax year"), this), 1, 0);
  g->addWidget(taxYear_, 1, 1);

  QGroupBox* variable = group(QStringLiteral("Variable"), this, &g);
  clickHere_ = new QPushButton(tr("Click here"), this);
  randomEntry_ = readOnlyEntry(this, 50);
  submission_ = new SubmissionEntry(this);
  submission_->setValue(filing::kLowestSubmissionNumber);
  auto* randomLabel = new QLabel(tr("Random number"), this);
  auto* submissionLabel = new QLabel(tr("Submission number"), this);
  submissionLabel->setBuddy(submission_);
  g->addWidget(clickHere_, 0, 0, 1, 2, Qt::AlignLeft);
  g->addWidget(randomLabel, 1, 0);
  g->addWidget(randomEntry_, 1, 1);
  g->addWidget(submissionLabel, 2, 0);
  g->addWidget(submission_, 2, 1, Qt::AlignLeft);

  QGroupBox* xml = group(QStringLiteral("XML"), this, &g);
  fileName_ = readOnlyEntry(this, 110);
  g->addWidget(new QLabel(tr("File name"), this), 0, 0);
  g->addWidget(fileName_, 0, 1);

  cancel_ = new QPushButton(tr("Cancel"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel_);
  buttons->addWidget(ok_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dataType);
  layout->addWidget(constant);
  layout->addWidget(variable);
  layout->addWidget(xml);
  layout->addLayout(buttons);

  connect(clickHere_, &QPushButton::clicked, this, &RevCanFileName::drawRandomNumber);
  // Connected after the starting value is set and fileName_ exists, since buildName writes to that
  // entry. The first name is therefore built by the direct call below.
  connect(submission_, &QSpinBox::valueChanged, this, &RevCanFileName::buildName);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, &RevCanFileName::okPressed);

  randomEntry_->setText(filing::randomNumberDisplay(random_));
  buildName();
  clickHere_->setFocus();
}

std::optional<std::pair<int32_t, int>> RevCanFileName::chosen() const {
  // The numbers are held from the start, but they count as chosen only once accept has set the
  // result.
  if (result() != QDialog::Accepted) return std::nullopt;
  return std::make_pair(random_, submission_->value());
}

void RevCanFileName::drawRandomNumber() {
  // Each click replaces the earlier number, so the name must be rebuilt. The submission number is
  // then selected so that typing overwrites it.
  random_ = filing::drawRandomNumber();
  randomEntry_->setText(filing::randomNumberDisplay(random_));
  buildName();
  submission_->setFocus();
  submission_->selectAll();
}

void RevCanFileName::buildName() {
  fileName_->setText(filing::xmlFileNameShort(G().currentTaxYear, random_, submission_->value()));
}

void RevCanFileName::highlight(QWidget* entry, bool on) {
  entry->setProperty(kHighlighted, on);
  QPalette p = entry->palette();
  if (on) p.setColor(QPalette::Base, Qt::yellow);
  else p = QPalette();
  // Switching off assigns a default palette, which lets the entry take its inherited colours
  // again.
  entry->setPalette(p);
  // A spin box shows its text in an inner line edit, which is given the palette directly.
  if (auto* spin = qobject_cast<QSpinBox*>(entry)) spin->findChild<QLineEdit*>()->setPalette(p);
}

bool RevCanFileName::highlighted(const QWidget* entry) { return entry->property(kHighlighted).toBool(); }

void RevCanFileName::okPressed() {
  // An entry typed but not yet taken counts as it reads.
  submission_->interpretText();
  // Old marks are cleared before the check, so an entry corrected since the last OK loses its
  // yellow.
  highlight(randomEntry_, false);
  highlight(submission_, false);
  const filing::FileNameCheck check = filing::checkFileName(random_, submission_->value());
  if (!check.randomNumberChosen) highlight(randomEntry_, true);
  if (!check.submissionNumberValid) highlight(submission_, true);
  // Both entries are marked before this return, so with no number drawn and a submission number of
  // 0 the user sees both at once and the dialog stays open.
  if (!check.ok()) {
    submission_->setFocus();
    return;
  }
  accept();
}

}  // namespace t4e::ui
