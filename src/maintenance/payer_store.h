#pragma once
#include <QString>
#include <cstdint>

#include "records/records.h"
#include "records/storage.h"

// Reading and writing payers through one session (a window's or a run's).
namespace t4e {

// The physical names of the two data files, taken from G:FileParent and
// G:FileChild when a file is opened.
QString payerFileName();
QString recipientFileName();

// The largest count the payer's two counters (int32) hold; a count beyond it is
// stored as this value, never wrapped.
inline constexpr int32_t kCounterLimit = INT32_MAX;
int32_t counterValue(int64_t count);

class PayerStore {
 public:
  explicit PayerStore(Session& session);
  Status open();
  void close();

  File<Payer>& file() { return file_; }
  const File<Payer>& file() const { return file_; }

  // Reads a payer; a later change() goes over this reading.
  Status read(int32_t number, Payer* out);
  // A new payer, numbered by the file (highest present plus one).
  Status insert(Payer& p);
  // Stores the payer changed on the form over the one read. The two counters are
  // kept by the recipient upkeep and the totals view, so the stored counts are
  // kept, and a change of them alone since the reading is no conflict. Any other
  // change by another window since then gives message 8 and `p` receives the
  // stored version.
  Status change(Payer& p);
  // Deletes the payer with every one of its recipients, in one change.
  Status remove(int32_t number);

 private:
  Session& session_;
  File<Payer> file_;
  Payer original_;
};

}  // namespace t4e
