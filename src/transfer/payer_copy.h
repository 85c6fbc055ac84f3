#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "shell/progress.h"
#include "transfer/transfer_summary.h"

// TransferWinData without its windows: the chosen payers of one data directory,
// each with all its recipients, appended to the data files of another (created
// there when missing). Each payer goes in one change across the two files, so a
// failure or a kill leaves either the whole payer copied or none of it. The
// source files are opened for reading only (unless they are the target's own);
// the program's data-directory globals are not touched.
namespace t4e {

struct CopyRequest {
  QString fromDir;               // as typed: directoryOf() resolves it
  QString toDir;
  std::vector<int32_t> payers;   // source payer numbers, in the order to copy
};

// `progress` follows the payers done; false from it stops after the payer in hand.
TransferSummary copyPayers(const CopyRequest& request, const Progress& progress = {});

}  // namespace t4e
