#pragma once
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

#include "filing/filed_amount_problem.h"
#include "filing/work_records.h"
#include "records/records.h"

// What the rules of the check before filing look at: the records as stored, the
// work records the filing run would build from them, the mandatory elements the
// XML writer would leave empty, and what the walk over a payer's recipients found.
namespace t4e::filing {

// A code as the tables hold it (no blanks around it, in capitals) as one number:
// its characters, at most four, 16 bits each. A longer text is kNoCode, which no
// table holds. The address of every recipient is looked up without a text made.
inline constexpr uint64_t kNoCode = ~uint64_t(0);
uint64_t codeKey(QStringView text);

// The codes of the code table's countries, provinces and states, read once
// (sorted keys).
struct CheckCodes {
  std::vector<uint64_t> countries, provinces, states;
  static bool has(const std::vector<uint64_t>& codes, uint64_t key);
};

struct TransmitterFacts {
  bool present = false;
  Transmitter record;
  std::vector<const char*> emptyElements;  // of the T619 block
};

struct PayerFacts {
  const Payer& payer;
  const TransmitterFacts& transmitter;
  const CheckCodes& codes;
  QString taxYear;                         // G:CurrentTaxYear
  std::vector<const char*> emptyElements;  // of the T4ESummary block
  int64_t contactPhone = 0;                // SUMS:ACCTGPHONE: the payer's contact or the operator's
  int64_t slips = 0;                       // recipients with a slip
  std::optional<FiledAmountProblem> overflow;  // a total beyond what the summary holds
};

struct RecipientFacts {
  const Employee& recipient;
  const CheckCodes& codes;
  std::vector<const char*> emptyElements;  // of the T4ESlip block
  bool sinSeenBefore = false;              // an earlier recipient of the payer has the same SIN
};

// What a broken rule says: the values for its message, and the field when the
// rule's row does not name one (the box of a negative amount).
struct Verdict {
  QStringList args;
  const char* field = nullptr;
};

bool hasEmptyElement(const std::vector<const char*>& elements, const char* tag);

// The largest amount of a recipient's boxes: no box total of a payer can exceed
// the sum of these over its slips.
int64_t largestBox(const Employee& e);

}  // namespace t4e::filing
