#pragma once
#include <cstdint>
#include <vector>

#include "records/records.h"
#include "records/storage.h"

// Writing recipients through one session, with the upkeep of their payer's two
// counters (PYR:NUMBERONFILE, PYR:NUMBERSLIPST4E) in the same change: the
// recipient and its payer are stored together or not at all.
namespace t4e {

class RecipientStore {
 public:
  explicit RecipientStore(Session& session);
  // On the data files of another directory (a transfer's target), named in full.
  RecipientStore(Session& session, const QString& payerFile, const QString& recipientFile);
  Status open();  // both files
  void close();

  Session& session() { return session_; }
  File<Employee>& file() { return recipients_; }
  const File<Employee>& file() const { return recipients_; }
  File<Payer>& payers() { return payers_; }

  // Reads a recipient; a later change() or remove() goes over this reading and
  // counts from its stored slip flag.
  Status read(int32_t number, Employee* out = nullptr);
  // Adds the recipient: on file + 1, slips + its flag.
  Status insert(Employee& e);
  // Stores the recipient over the one read: slips + (new flag - flag read). When
  // another window changed it since, gives message 8 and `e` receives the stored
  // version.
  Status change(Employee& e);
  // Deletes the recipient read: on file - 1, slips - its flag.
  Status remove();

  // Adds a batch of recipients in one change (the demo data, imports), moving
  // each payer's counters once for the batch. All or none are stored.
  Status insertMany(std::vector<Employee>& batch);

 private:
  // The payer's counters moved by the given steps; nothing when the payer cannot
  // be read.
  Status moveCounters(int32_t payer, int onFile, int slips);
  // Tells the other windows once the change is committed (stored_changes.h).
  static void announce(int32_t payer);

  Session& session_;
  File<Employee> recipients_;
  File<Payer> payers_;
  uint8_t flagRead_ = 0;
  int32_t numberRead_ = 0;
};

}  // namespace t4e
