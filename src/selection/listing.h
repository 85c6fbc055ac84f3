#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "records/records.h"
#include "maintenance/payer_store.h"
#include "records/storage.h"

// What a selection window lists: the file and its order, the range of the list
// (the current payer's recipients, or every payer), the job's filter, and whether
// only tagged rows are shown. The list, the "all" commands and the tagged search
// all read through it, so they always agree on which rows are listed.
namespace t4e {

enum class SortOrder { Name, Identifier };

// The job filters, one rule each.
// Job 501 lists the recipients that get a slip, 504 all of them, other jobs none.
bool listsRecipient(int16_t job, const Employee& e);

// Job 2 lists payers with slips; job 7 the payers of the current tax year that
// file over the Internet (filing method 3 or more), have slips and carry the
// transmitter's data type; other jobs every payer.
struct PayerFilter {
  int16_t job = 0;
  QString taxYear;              // G:CurrentTaxYear
  QString transmitterDataType;  // TRA:FEDDATATYPE of the transmitter record
  Status transmitterError;      // the transmitter file could not be read (job 7)
  bool accepts(const Payer& p) const;
};
// PYR:FILINGMETHOD read as a number; a text that is not one counts as 0.
int filingMethodNumber(const Payer& p);
// The filter of a job, with the transmitter's data type read from "Transmtr.TPS"
// (record 1) for job 7; blank when there is no transmitter record.
PayerFilter payerFilterFor(Session& session, int16_t job);

class Listing {
 public:
  virtual ~Listing() = default;

  int16_t job() const { return job_; }
  SortOrder order() const { return order_; }
  void setOrder(SortOrder o) { order_ = o; }
  bool onlyTagged() const { return onlyTagged_; }
  void setOnlyTagged(bool on) { onlyTagged_ = on; }

  virtual Status open() = 0;
  // The file the list reads, and the key and range of the current order.
  virtual FileBase& file() = 0;
  virtual int key() const = 0;
  virtual std::vector<KeyValue> range() const = 0;
  // The job's filter on a record of the file (the only-tagged view aside).
  virtual bool accepts(const void* record) const = 0;
  // The record number (AUTOINC): what the tags point to.
  virtual int32_t recordNumber(const void* record) const = 0;
  // The same on the record last read into the file's buffer.
  bool accepts() { return accepts(file().buffer()); }
  int32_t recordNumber() { return recordNumber(file().buffer()); }

  // Puts the file in the list's order and range, before its first row.
  void rewind();
  // Fetches a record by number: true when it exists, lies in the list's range and
  // passes the job's filter.
  bool fetchListable(int32_t record);

 protected:
  explicit Listing(int16_t job) : job_(job) {}

 private:
  int16_t job_;
  SortOrder order_ = SortOrder::Name;
  bool onlyTagged_ = false;
};

// The recipients of one payer, through EMP:KeyName or EMP:KeyUser.
class RecipientListing : public Listing {
 public:
  RecipientListing(Session& session, int16_t job, int32_t payer);
  using Listing::accepts;
  using Listing::recordNumber;
  Status open() override;
  FileBase& file() override { return file_; }
  int key() const override;
  std::vector<KeyValue> range() const override { return {KeyValue(payer_)}; }
  bool accepts(const void* r) const override { return listsRecipient(job(), *static_cast<const Employee*>(r)); }
  int32_t recordNumber(const void* r) const override { return static_cast<const Employee*>(r)->AUTOINC; }
  int32_t payer() const { return payer_; }

 private:
  int32_t payer_;
  File<Employee> file_;
};

// Every payer the job lists, through PYR:KeySumName or PYR:KeyUser, from the
// payer file named (empty: the data directory's, G:FileParent); a file named is
// only read.
class PayerListing : public Listing {
 public:
  PayerListing(Session& session, int16_t job, const QString& payerFile = {});
  using Listing::accepts;
  using Listing::recordNumber;
  Status open() override;
  FileBase& file() override { return file_; }
  int key() const override;
  std::vector<KeyValue> range() const override { return {}; }
  bool accepts(const void* r) const override { return filter_.accepts(*static_cast<const Payer*>(r)); }
  int32_t recordNumber(const void* r) const override { return static_cast<const Payer*>(r)->AUTOINC; }
  const PayerFilter& filter() const { return filter_; }

 private:
  Session& session_;
  PayerFilter filter_;
  File<Payer> file_;
};

}  // namespace t4e
