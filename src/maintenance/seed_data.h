#pragma once
#include <cstdint>
#include <functional>

#include "records/status.h"

// Demonstration data: payers with their recipients, realistic and valid, added
// to the data directory (for benchmarks, demonstrations and new users). The same
// seed gives the same data.
namespace t4e {

struct SeedOptions {
  int payers = 0;
  int recipientsPerPayer = 0;
  uint64_t seed = 1;
  int batch = 5000;  // recipients stored per change
  // Told after each stored batch: recipients stored so far, and of how many.
  std::function<void(int64_t done, int64_t total)> progress;
};

struct SeedResult {
  int payersAdded = 0;
  int64_t recipientsAdded = 0;
  bool operatorAdded = false;
  bool transmitterAdded = false;
};

// Adds the payers and their recipients, and an operator (with a default contact)
// and a transmitter when the working directory has none. The code tables are
// built first when missing. Most payers are ready for Internet filing (this tax
// year, an Internet filing method, the transmitter's data type, slips, a contact
// and a valid business number); every eighth is not, for one reason or another.
// Each recipient follows the recipient rules (derived boxes, slip flag, at most
// six of the seven limited boxes); a few get no slip. The payers' counters are
// kept exact as the recipients are stored.
Status seedData(const SeedOptions& options, SeedResult* result);

}  // namespace t4e
