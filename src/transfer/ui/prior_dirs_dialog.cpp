/*
 * Asks for the options and source directory of the prior-year import. Continue has the directories
 * checked and closes the dialog only when the check finds nothing against them; after that the
 * caller reads options() and fromDir(). The destination comes from the global data path and cannot
 * be edited.
 */
#include "transfer/ui/prior_dirs_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "records/data_directory.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "transfer/transfer_dirs.h"
#include "transfer/ui/transfer_dirs_dialog.h"

namespace t4e::ui {

PriorDirsDialog::PriorDirsDialog(QWidget* parent)
    : ProcedureDialog("GetOldTfrDirs", "Import_Old_Data.htm", parent) {
  const GlobalValues g = G();
  const QString thisYear = g.currentTaxYear;
  const QString lastYear = QString::number(g.lastYear());
  setWindowTitle(tr("Transfer Prior Year's Data"));
  // With a current tax year of 2024 and a last year of 2023 this reads "Set tax year 2023 and
  // prior to 2024?".
  taxYear_ = new QCheckBox(tr("  Set tax year %1 and prior to %2?").arg(lastYear, thisYear), this);
  amounts_ = new QCheckBox(tr("  Set %1 and prior financial data to zero?").arg(lastYear), this);
  empty_ = new QCheckBox(tr("  Delete recipients with no %1 financial data?").arg(lastYear), this);
  for (QCheckBox* b : {taxYear_, amounts_, empty_}) b->setChecked(true);

  from_ = new DirectoryEntry(this);
  from_->setText(withTrailingSlash(settingValue(Setting::DataPathSLX11)));
  to_ = new QLineEdit(g.dataPath, this);
  to_->setReadOnly(true);
  // The buddy of From is the edit inside the entry; To is a plain edit and serves as both row and
  // buddy.
  QFormLayout* form = fromToRows(new QLabel(tr("&From"), this), from_, from_->edit(), new QLabel(tr("&To"), this), to_, to_);

  continue_ = new QPushButton(tr("&Continue"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  connect(continue_, &QPushButton::clicked, this, &PriorDirsDialog::pressContinue);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  for (QCheckBox* b : {taxYear_, amounts_, empty_}) layout->addWidget(b);
  layout->addLayout(form);
  layout->addLayout(continueCancelRow(continue_, cancel_));
}

PriorOptions PriorDirsDialog::options() const {
  // The values are matched by position, so their order must stay that of the members of
  // PriorOptions.
  return {taxYear_->isChecked(), amounts_->isChecked(), empty_->isChecked()};
}

QString PriorDirsDialog::fromDir() const { return directoryOf(from_->text()); }

void PriorDirsDialog::pressContinue() {
  // Checked against the global data path, which is also what the To entry was filled from.
  const DirVerdict v = checkPriorDirectories(from_->text(), G().dataPath);
  if (v.check == DirCheck::NoData) {
    showNoDataAvailable(this);
    // The dialog stays open with its choices, and the focus goes to the button that picks another
    // directory.
    from_->browseButton()->setFocus();
    return;
  }
  if (v.check == DirCheck::Unusable) {
    showTransferNotPossible(v.file, v.reason, this);
    from_->browseButton()->setFocus();
    return;
  }
  accept();
}

}  // namespace t4e::ui
