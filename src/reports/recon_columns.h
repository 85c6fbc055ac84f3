#pragma once
#include <array>
#include <cstdint>

#include "records/records.h"

// The boxes the reconciliation report can show, by code-table number (topic 27),
// and the operator's six chosen columns, kept in the shared settings file
// "Vemba.ini", section "T4E Reconciliation", keys "Col_1" to "Col_6".
namespace t4e::reports {

inline constexpr int kReconColumns = 6;
using ReconColumns = std::array<int32_t, kReconColumns>;  // 0: an empty column

struct ReconBox {
  int32_t number;   // LOO:AUTOINC of the code-table entry
  int box;
  int64_t (*amount)(const Employee& e);  // the recipient's amount, scaled by 100
  const char* title1;
  const char* title2;  // the same in both languages
};

// The box of a code-table number, or nullptr for a number the report does not know
// (its column stays empty).
const ReconBox* reconBox(int32_t number);
// The entry of a slip box number (14, 22, ...), or nullptr.
const ReconBox* reconBoxOfSlipBox(int box);

// The saved choice; a missing key reads as 0.
ReconColumns loadReconColumns();
// False when the settings file could not be written.
bool saveReconColumns(const ReconColumns& columns);

}  // namespace t4e::reports
