#pragma once
#include <cstdint>
#include <vector>

#include "records/records.h"

// The other-information boxes of a recipient's slip: boxes 18, 24, 26, 27, 30, 33
// and 36 in that order, each whose amount is greater than zero, at most six. A zero
// or negative amount is never listed; with all seven positive, box 36 is left out.
namespace t4e {

struct OtherInformation {
  int box;
  int64_t cents;
};

inline constexpr int kOtherInformationPairs = 6;

std::vector<OtherInformation> otherInformation(const Employee& recipient);

}  // namespace t4e
