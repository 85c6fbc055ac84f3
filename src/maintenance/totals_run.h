#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "records/storage.h"

// The payer totals recount: the recipients of one payer read once in payer order,
// counted, and the slip boxes of those that get a slip added up; then the two
// counts stored in the payer. It reads in small batches so that a timer can drive
// it while its window stays live.
namespace t4e {

struct PayerTotals {
  int64_t onFile = 0;  // recipients read so far
  int64_t slips = 0;   // of those, with PRINT_T4E not 0
  // Box totals over the slips, scaled by 100, in the order of slipAmountBoxes()
  // (14, 15, 17, 18, 20, 21, 22, 23, 24, 26, 27, 30, 33, 36). Box 07 is a rate.
  std::array<int64_t, 14> boxes{};
};

class TotalsRun {
 public:
  TotalsRun(Session& session, int32_t payer);
  ~TotalsRun();

  // Opens the files and reads the payer's stored on-file count (what the progress
  // expects). Fails when a file cannot be opened.
  Status start();
  // Reads up to `batch` recipients; true once the last one has been read.
  bool step(int batch);
  bool finished() const { return finished_; }
  // A reading error ends the run early (finished stays false).
  const Status& error() const { return error_; }

  const PayerTotals& totals() const { return totals_; }
  int64_t expected() const { return expected_; }
  int percent() const;  // 0 to 100 while reading; 100 once finished

  // Writes the two counts into the payer (counts beyond the int16 fields are
  // stored as their largest value). Can be repeated after a failure.
  Status store();

 private:
  struct Reader;
  Session& session_;
  int32_t payer_;
  std::unique_ptr<Reader> reader_;
  PayerTotals totals_;
  int64_t expected_ = 0;
  bool finished_ = false;
  Status error_;
};

}  // namespace t4e
