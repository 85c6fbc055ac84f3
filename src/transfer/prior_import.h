#pragma once
#include <QString>

#include "records/records.h"
#include "shell/progress.h"
#include "transfer/transfer_summary.h"

// TransferOldWinData without its windows: every payer of last year's files
// (T4EP110.TPS, T4EC110.TPS, the previous edition's files in this program's
// format), each with its recipients, appended to this year's data files with new
// numbers and the chosen clean-ups. Last year's files are opened for reading only
// and never changed. Each payer goes in one change across the two files; its
// counters end equal to the recipients stored with it.
namespace t4e {

struct PriorOptions {
  bool setTaxYear = true;    // option 1: payers of earlier years move to this year
  bool clearAmounts = true;  // option 2: last year's money amounts cleared
  bool skipEmpty = true;     // option 3: recipients without a slip last year left out
};

// The payer adjustments, in their order; `thisYear` is G:CurrentTaxYear.
void adjustPriorPayer(Payer& p, const PriorOptions& o, const QString& thisYear);
// The recipient adjustments; `payerYear` is the year of last year's payer as read.
// False when the recipient is not to be imported (option 3).
bool adjustPriorRecipient(Employee& e, const PriorOptions& o, const QString& payerYear, const QString& thisYear);

struct PriorRequest {
  QString fromDir;        // where T4EP110.TPS and T4EC110.TPS are
  QString payerFile;      // this year's files (G:FileParent, G:FileChild)
  QString recipientFile;
  QString thisYear;       // G:CurrentTaxYear
  PriorOptions options;
};

// `progress` follows last year's payers read; false from it stops after the payer in hand.
TransferSummary importPriorYear(const PriorRequest& request, const Progress& progress = {});

}  // namespace t4e
