/*
 * Checks that a payer is current and that the special file exists, then starts its import as a
 * run. A check that fails shows a message and returns null before a run is made. The request is
 * complete by the time the run is created, and the work holds a copy of it.
 */
#include <QDir>
#include <QFileInfo>

#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box.h"
#include "transfer/special_import.h"
#include "transfer/ui/transfer_runs.h"

namespace t4e::ui {

// English only, like every text of the special import.
SpecialImportRun* SpecialImportRun::start() {
  QWidget* frame = MainFrame::instance();
  const GlobalValues g = G();  // the payer is fixed now, whatever happens elsewhere meanwhile
  // Zero means that no payer is selected.
  if (g.currentPayer == 0) {
    showMessage(MainFrame::tr("Payer Required"),
                MainFrame::tr("Before you can proceed,|you must select a payer.|See the menu item  Browse -- Payer."),
                MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, false, frame);
    return nullptr;
  }
  SpecialRequest request;
  // The name is resolved against the working directory once, here, so a later change of that
  // directory cannot lead the run to another file.
  request.file = QDir::current().absoluteFilePath(QLatin1String(kSpecialFileName));
  request.payer = g.currentPayer;
  request.payerFile = g.fileParent;
  request.recipientFile = g.fileChild;
  // False for a directory of that name too, not only when nothing is there.
  if (!QFileInfo(request.file).isFile()) {
    showMessage(QStringLiteral("Special File Missing"),
                QStringLiteral("The special file|%1|was not found. Nothing was imported.").arg(request.file),
                MessageIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, true, frame);
    return nullptr;
  }
  auto* run = new SpecialImportRun(frame);
  // The same request with only the repeat flag changed, so a repeat uses the same file and payer
  // even if another payer has become current. It is kept in again_ before the first run begins.
  SpecialRequest again = request;
  again.again = true;
  run->again_ = [again](const Progress& progress) { return importSpecial(again, progress); };
  run->runWork(QStringLiteral("ImportSpecialData"), QStringLiteral("ImportSpecialData.htm"),
               QStringLiteral("Processing Records"), QStringLiteral("Cancel"),
               [request](const Progress& progress) { return importSpecial(request, progress); });
  return run;
}

SpecialImportRun::SpecialImportRun(QWidget* frame) : TransferRun(TransferKind::Special, frame) {}

}  // namespace t4e::ui
