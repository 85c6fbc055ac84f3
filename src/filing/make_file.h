#pragma once
#include <QString>
#include <cstdint>

#include "filing/filed_amount_problem.h"
#include "filing/xml_return.h"
#include "records/status.h"
#include "records/storage.h"

// RevCanMakeFile: the return work files of a filing run, built from the payers
// the operator tagged for job 7 and their recipients. Writes, in the working
// directory, "TERCTTAX.001" (the transmitter record, then per payer its slip
// records and its summary record), "RCSumsT4E" (one summary record per payer
// filed) and an empty "RCSlipT4E".
namespace t4e::filing {

struct MakeFileOutcome {
  enum Result {
    Made,
    Cancelled,    // the operator cancelled: no work file is left
    CannotStart,  // a file could not be opened (status)
    Refused,      // a value the work file cannot carry (problem): nothing written
    Failed,       // a read or write failed (status): no work file is left
  };
  Result result = Made;
  Status status;
  FiledAmountProblem problem;
  int summaries = 0;     // payers filed
  int64_t slips = 0;     // slips filed
  int64_t bytes = 0;     // bytes of the return work file

  bool ok() const { return result == Made; }
  // What the operator is told when the run stops (0 English, 1 French, -1 G:Language).
  QString caption(int language = -1) const;
  QString text(int language = -1) const;
};

// Reads the operator's (G:User) tag rows of job 7 in TF_:PAYERKEY order (payers by
// name, then number), skips the payers the job-7 list does not show (another tax
// year, paper filing, no slips, a data type other than the transmitter's), and
// files every recipient whose slip flag is set. The progress
// is told the work done out of the work to do, counted as one per tag row and one
// per recipient of the tagged payers; returning false cancels.
// The earlier work files (TERCTTAX.010 to .001, RCSlipT4E, RCSumsT4E) are deleted
// first; the new ones are written under temporary names and appear only when the
// run completes, so a cancelled, refused or failed run leaves none.
MakeFileOutcome RevCanMakeFile(Session& session, const Progress& progress = {});

}  // namespace t4e::filing
