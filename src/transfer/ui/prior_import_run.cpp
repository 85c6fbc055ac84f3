/*
 * Runs the prior-year import in two steps: the dialog for directory and options, then the import
 * as the work of a run. A dialog that is not accepted ends the run through finish().
 */
#include <QDialog>

#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "transfer/prior_import.h"
#include "transfer/ui/prior_dirs_dialog.h"
#include "transfer/ui/transfer_runs.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

PriorImportRun* PriorImportRun::start() {
  auto* run = new PriorImportRun(MainFrame::instance());
  run->askDirectories();
  return run;
}

PriorImportRun::PriorImportRun(QWidget* frame) : TransferRun(TransferKind::PriorYear, frame) {}

void PriorImportRun::askDirectories() {
  auto* dialog = new PriorDirsDialog(frame_);
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    if (result != QDialog::Accepted) return finish();
    // The globals are read when the dialog closes, not when it opens, and the work gets its own
    // copy of the finished request, so it needs neither the dialog nor the globals for these
    // values.
    const GlobalValues g = G();
    PriorRequest request;
    request.fromDir = dialog->fromDir();
    request.payerFile = g.fileParent;
    request.recipientFile = g.fileChild;
    request.thisYear = g.currentTaxYear;
    request.options = dialog->options();
    runWork(QStringLiteral("TransferOldWinData"), QStringLiteral("Import_Old_Data.htm"), tr("Processing Records"),
            tr("Cancel"), [request](const Progress& progress) { return importPriorYear(request, progress); });
  });
  showChainWindow(dialog);
}

}  // namespace t4e::ui
