#pragma once
#include <cstdint>
#include <vector>

#include "records/file_walk.h"
#include "records/records.h"
#include "records/storage.h"

// What the runs read after a selection window returned a count:
// - TaggedPayers: the payers tagged for (operator, job) by a job that leaves its
//   tags in place (reports, filing, copy, payer labels), in TF_:PAYERKEY order
//   (payer name, then payer number); each row carries the payer number in PTR and
//   PAYERAUTOINC and the payer name in SUMNAME.
// - PrintQueue: the recipients queued for (operator, job) by a slip or label job,
//   in ONE:KeyPrintSeq order (payer number, then recipient name).
// Both read through the caller's session and never change a row.
namespace t4e {

template <class R>
class OperatorJobReader {
 public:
  const R& row() const { return file_.rec; }
  // The next row; false at the end or on a read error (error() then tells which).
  bool next() {
    Status s;
    const bool row = readStep(file_, &s) == ReadStep::Row;
    if (!s.ok()) error_ = s;
    return row;
  }
  // Rows of (operator, job).
  int64_t count() { return file_.count(true); }
  const Status& error() const { return error_; }

 protected:
  OperatorJobReader(Session& session, const char* fileName, const char* keyName, int32_t user,
                    int16_t job)
      : file_(session, fileName), key_(layoutOf<R>().keyIndex(QString::fromLatin1(keyName))),
        user_(user), job_(job) {}
  Status openRange() {
    Status s = file_.open();
    if (s.ok()) file_.setOrder(key_, {KeyValue(user_), KeyValue(job_)});
    return s;
  }

 private:
  File<R> file_;
  int key_;
  int32_t user_;
  int16_t job_;
  Status error_;
};

class TaggedPayers : public OperatorJobReader<TagFile> {
 public:
  TaggedPayers(Session& session, int32_t user, int16_t job)
      : OperatorJobReader(session, kTagFile, "TF_:PAYERKEY", user, job) {}
  Status open() { return openRange(); }
};

class PrintQueue : public OperatorJobReader<PrintOne> {
 public:
  PrintQueue(Session& session, int32_t user, int16_t job)
      : OperatorJobReader(session, kPrintOneFile, "ONE:KeyPrintSeq", user, job) {}
  Status open() { return openRange(); }
};

// The payer numbers tagged for (operator, job), in TF_:PAYERKEY order, or the
// error that stopped the reading.
struct TaggedPayerNumbers {
  Status status;
  std::vector<int32_t> numbers;
};
TaggedPayerNumbers taggedPayerNumbers(Session& session, int32_t user, int16_t job);

}  // namespace t4e
