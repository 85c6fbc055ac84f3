/*
 * Takes a copy of payers from one data directory to another through steps that each start the
 * next: the directories dialog, the tagging of payers, then the copy itself as the work of a run.
 * The windows answer through callbacks, so the directories and the run lock are kept in the object
 * between the steps. A step that is cancelled or fails ends the run through finish().
 */
#include <QDialog>

#include "records/records.h"
#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "selection/ui/selection_steps.h"
#include "selection/ui/selection_window.h"
#include "shell/globals.h"
#include "shell/ui/main_frame.h"
#include "transfer/payer_copy.h"
#include "transfer/transfer_dirs.h"
#include "transfer/ui/transfer_dirs_dialog.h"
#include "transfer/ui/transfer_runs.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

CopyPayerRun* CopyPayerRun::start() {
  QWidget* frame = MainFrame::instance();
  // Without a selected operator no run is made, and the caller gets null.
  if (!operatorSelected(frame)) return nullptr;
  auto* run = new CopyPayerRun(frame);
  run->askDirectories();
  return run;
}

CopyPayerRun::CopyPayerRun(QWidget* frame) : TransferRun(TransferKind::Copy, frame) {}

void CopyPayerRun::askDirectories() {
  auto* dialog = new TransferDirsDialog(frame_);
  connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
    if (result != QDialog::Accepted) return finish();
    from_ = dialog->fromDir();
    to_ = dialog->toDir();
    selectPayers();
  });
  showChainWindow(dialog);
}

void CopyPayerRun::selectPayers() {
  // Taken before the tagging starts and kept in a member, so that it outlasts this method.
  runLock_ = holdOperatorRuns();
  if (!runLock_) return finish();
  // The current payer starts tagged only when it is one of the payers listed.
  const bool fromCurrent = sameDirectory(from_, G().dataPath);
  openTagPayers(job::TransferData, fromCurrent ? 1 : 0,
                [guard = QPointer<CopyPayerRun>(this)](int32_t count) {
                  // An answer can arrive after the run is deleted; the QPointer is null by then
                  // and the answer is dropped.
                  if (!guard) return;
                  if (count > 0) guard->copy();
                  else guard->finish();
                },
                from_ + kPayerFileName);
}

void CopyPayerRun::copy() {
  CopyRequest request;
  request.fromDir = from_;
  request.toDir = to_;
  {
    // Tags that cannot all be read are told, never copied from in part.
    Session session;
    TaggedPayers tagged(session, G().user, job::TransferData);
    Status s = tagged.open();
    if (s.ok())
      while (tagged.next()) request.payers.push_back(tagged.row().PAYERAUTOINC);
    // The end of the loop does not tell the last tag from a failed read, so the error is asked for
    // before the list is used.
    if (s.ok()) s = tagged.error();
    if (!s.ok()) {
      storageReporter().notify(s);
      return finish();
    }
  }
  // The copy's progress window is in English whatever the interface language.
  runWork(QStringLiteral("TransferWinData"), QStringLiteral("Transfer_data.htm"), QStringLiteral("Processing Records"),
          QStringLiteral("Cancel"), [request](const Progress& progress) { return copyPayers(request, progress); });
}

}  // namespace t4e::ui
