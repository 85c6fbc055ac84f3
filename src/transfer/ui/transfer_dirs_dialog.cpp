/*
 * Asks for a source and a target directory and closes with Accepted once Continue finds the pair
 * usable. The constructor fills both entries with the same start directory. Continue hands their
 * text to the check, and the verdict either shows a message and keeps the dialog open or accepts
 * it. Callers then read the resolved directories, which come from the entries themselves.
 */
#include "transfer/ui/transfer_dirs_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/globals.h"
#include "shell/ui/message_box.h"
#include "transfer/transfer_dirs.h"

namespace t4e::ui {

void showNoDataAvailable(QWidget* parent) {
  showMessage(TransferDirsDialog::tr("No Data Available"),
              TransferDirsDialog::tr("The from directory selected by you|contains no data available for transfer."),
              MessageIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, true, parent);
}

void showTransferNotPossible(const QString& file, const QString& reason, QWidget* parent) {
  // The two-argument arg() fills both places in one pass, so a file name that itself holds "%2" is
  // shown as it is.
  showMessage(TransferDirsDialog::tr("Transfer Not Possible"),
              TransferDirsDialog::tr("%1|%2|Nothing was transferred.").arg(file, reason), MessageIcon::Stop,
              QMessageBox::Ok, QMessageBox::Ok, true, parent);
}

TransferDirsDialog::TransferDirsDialog(QWidget* parent)
    : ProcedureDialog("GetDataTfrDirs", "Transfer_data.htm", parent) {
  setWindowTitle(tr("Transfer Data"));
  from_ = new DirectoryEntry(this);
  to_ = new DirectoryEntry(this);
  from_->setText(G().dataPath);
  to_->setText(G().dataPath);
  QFormLayout* form = fromToRows(new QLabel(tr("&From"), this), from_, from_->edit(), new QLabel(tr("&To"), this), to_, to_->edit());

  continue_ = new QPushButton(tr("&Continue"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  connect(continue_, &QPushButton::clicked, this, &TransferDirsDialog::pressContinue);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(continueCancelRow(continue_, cancel_));
}

// Worked out from the entry's text at each call, so the entries must stay unchanged between
// Accepted and the read.
QString TransferDirsDialog::fromDir() const { return directoryOf(from_->text()); }
QString TransferDirsDialog::toDir() const { return directoryOf(to_->text()); }

void TransferDirsDialog::pressContinue() {
  const DirVerdict v = checkCopyDirectories(from_->text(), to_->text());
  switch (v.check) {
    case DirCheck::NoData:
      showNoDataAvailable(this);
      from_->browseButton()->setFocus();
      return;
    case DirCheck::Unusable:
      showTransferNotPossible(v.file, v.reason, this);
      from_->browseButton()->setFocus();
      return;
    // Questioned, not refused: both entries start with the same path, so Continue on an untouched
    // dialog can come here. Any answer but yes keeps the dialog open.
    case DirCheck::SameDirectory:
      if (!askYesNo(tr("From = To"),
                    tr("The directories are identical.|This will duplicate existing data in the same directory.|Is "
                       "this what you want?"),
                    QMessageBox::No, true, this)) {
        from_->browseButton()->setFocus();
        return;
      }
      break;
    case DirCheck::Ready: break;
  }
  // Reached for Ready and for a confirmed same directory; the other cases have returned.
  accept();
}

}  // namespace t4e::ui
