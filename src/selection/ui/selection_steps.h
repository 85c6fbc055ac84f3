#pragma once
#include <cstdint>
#include <QString>
#include <functional>
#include <memory>

#include "selection/operator_run_lock.h"

class QWidget;

// How the runs (slips, labels, reports, filing, copy) pick their payers or
// recipients: the selection window opens as one step of the run and hands back the
// number of selected items; 0 means the run stops (cancelled, nothing selected, or
// a precondition refused with its message).
//
// The window is a child window of the frame: while it is open, the frame and every
// other window go on working; only the run that opened it waits for it.
//
// After a count other than 0 the run reads what was picked (selection_readers.h):
// TaggedPayers for jobs up to 500, PrintQueue for jobs above 500.
namespace t4e::ui {

using SelectionDone = std::function<void(int32_t count)>;

// Opens the window and returns at once; done(count) follows when it closes (at
// once, with 0, when a precondition failed).
void openTagRecipients(int16_t job, SelectionDone done);
// `payerFile`: the payer file to list (empty: the data directory's).
void openTagPayers(int16_t job, uint8_t preTagCurrent, SelectionDone done, const QString& payerFile = {});

// The same for a run written as one sequence of steps: returns the count when the
// window has closed. The events of every window are served meanwhile; a run that
// opens a selection from inside another one's wait resumes first.
int32_t TagRecipients(int16_t job);
int32_t TagPayers(int16_t job, uint8_t preTagCurrent);

// The run lock of G:User (operator_run_lock.h) for a run of the desktop program,
// held while the value lives; null after telling the operator that another run of
// theirs is under way. Every selection window holds it while it is open; a run
// that reads the tags or the queue after its window closed holds it to its end.
std::shared_ptr<OperatorRunLock::Held> holdOperatorRuns();

}  // namespace t4e::ui
