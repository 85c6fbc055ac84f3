#pragma once
#include <cstdint>

#include "selection/tag_store.h"

// What confirming a selection produces. The payer selection first completes its
// tag rows with the payers' names and numbers (the callers read them in payer-name
// order); jobs above 500 then turn the tags into the print queue, PrintOne, one row
// per recipient to print, which the slip and label runs read in ONE:KeyPrintSeq
// order (payer number, then recipient name).
namespace t4e {

// For each tag row of (operator, job): stores the payer's name and number into the
// row. A row whose payer no longer exists is deleted, so that the rows the caller
// reads are exactly the selected payers. Returns the number of payers completed;
// -1 when a row or a payer cannot be read (nothing was changed): the message goes
// to *error when given, else it is told the operator. A payer that cannot be used
// stops every job but the copy, which keeps its tag (with its number only) and
// leaves it out by name. The payers are read from the payer file named (empty:
// G:FileParent's).
int32_t CompletePayerTags(TagStore& store, int16_t job, const QString& payerFile = {},
                          Status* error = nullptr);

// Which tags the queue is built from.
enum class QueueSource {
  Recipients,  // the tag rows point to recipients
  Payers,      // the tag rows point to payers: every recipient of each
};

// Replaces the queue rows of (operator, job) by the recipients of the job's tags
// (job 501: only those that get a slip), in one change. A tag whose recipient or
// payer no longer exists queues nothing; a recipient that cannot be read stops the
// build. Returns the number of rows written; -1 when the change failed (nothing
// was changed; the message went to *error when given, else to the operator).
int32_t BuildPrintQueue(TagStore& store, int16_t job, QueueSource source, Status* error = nullptr);

// The confirmation of a selection window: the number it hands back (0 = nothing
// was selected, -1 = a record could not be read and nothing was selected).
int32_t confirmRecipientSelection(TagStore& store, int16_t job, Status* error = nullptr);
int32_t confirmPayerSelection(TagStore& store, int16_t job, const QString& payerFile = {},
                              Status* error = nullptr);

}  // namespace t4e
