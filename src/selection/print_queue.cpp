#include "selection/print_queue.h"

#include <vector>

#include "records/file_walk.h"
#include "selection/job_codes.h"
#include "selection/listing.h"

namespace t4e {
namespace {

constexpr int kPtrKey = 0;  // TF_:PtrKey

int key(const RecordLayout& l, const char* name) { return l.keyIndex(QString::fromLatin1(name)); }

// A change that failed: handed to the caller when it asked, else told the operator.
void reportFailure(Status s, Status* error) {
  if (s.file.isEmpty()) s.file = QString::fromLatin1(tagFileLayout().label);
  if (error) *error = s;
  else storageReporter().notify(s);
}

// The tag rows' record numbers of (operator, job), ascending.
Status taggedRecords(File<TagFile>& tags, int32_t user, int16_t job, std::vector<int32_t>* out) {
  tags.setOrder(kPtrKey, {KeyValue(user), KeyValue(job)});
  FileWalk walk(tags);
  while (walk.next()) out->push_back(tags->PTR);
  return walk.status();
}

// Finds recipients by ascending record numbers. Numbers close together are read
// in one forward pass of EMP:KeyAutoInc; a far one is reached by a new seek.
class RecipientsByNumber {
 public:
  explicit RecipientsByNumber(File<Employee>& f) : f_(f) {}
  // Row: the buffer holds the recipient; End: it is not on file; Error: *error
  // tells why it cannot be read.
  ReadStep find(int32_t number, Status* error) {
    if (!read_ || number < f_->AUTOINC || number - f_->AUTOINC > kReadAhead) {
      f_.setOrder(key(employeeLayout(), "EMP:KeyAutoInc"));
      f_.seekFirst({KeyValue(number)});
      read_ = readStep(f_, error) == ReadStep::Row;
    }
    while (read_ && f_->AUTOINC < number) read_ = readStep(f_, error) == ReadStep::Row;
    if (read_) return f_->AUTOINC == number ? ReadStep::Row : ReadStep::End;
    // The read-ahead ended or met a record it cannot use: the recipient asked for
    // is looked up by itself, so that only its own record decides.
    return lookupStep(f_.fetchByAutoNumber(number), error);
  }

 private:
  static constexpr int32_t kReadAhead = 32;
  File<Employee>& f_;
  bool read_ = false;
};

class QueueWriter {
 public:
  QueueWriter(File<PrintOne>& f, int32_t user, int16_t job) : f_(f), user_(user), job_(job) {}
  Status add(const Employee& e) {
    if (job_ == job::Slips && !e.PRINT_T4E) return {};
    f_.clear();
    f_->USER = user_;
    f_->TAGNUMBER = job_;
    f_->PAYERAUTOINC = e.PAYERAUTOINC;
    f_->NAME = e.NAME_01.str();
    f_->RCPTAUTOINC = e.AUTOINC;
    Status s = f_.insert();
    if (s.ok()) ++written_;
    return s;
  }
  int32_t written() const { return written_; }

 private:
  File<PrintOne>& f_;
  int32_t user_;
  int16_t job_;
  int32_t written_ = 0;
};

}  // namespace

int32_t CompletePayerTags(TagStore& store, int16_t job, const QString& payerFile, Status* error) {
  Session& session = store.session();
  File<TagFile> tags(session, kTagFile);
  File<Payer> payers(session, payerFile.isEmpty() ? payerFileName() : payerFile);
  payers.setReadOnly(!payerFile.isEmpty());
  Status s = tags.open();
  if (s.ok()) s = payers.open();
  if (!s.ok()) {
    reportFailure(s, error);
    return -1;
  }
  std::vector<int32_t> records;
  s = taggedRecords(tags, store.user(), job, &records);
  int32_t count = 0;
  Transaction change(session);
  if (s.ok()) s = change.status();
  for (size_t i = 0; s.ok() && i < records.size(); ++i) {
    s = tags.fetch(kPtrKey, {KeyValue(store.user()), KeyValue(job), KeyValue(records[i])});
    if (s.notFound()) {  // untagged meanwhile by a run of the same job
      s = {};
      continue;
    }
    if (!s.ok()) break;
    Status unreadable;
    const ReadStep payer = lookupStep(payers.fetchByAutoNumber(records[i]), &unreadable);
    if (payer == ReadStep::End) {  // deleted since it was tagged
      s = tags.remove();
      continue;
    }
    if (payer == ReadStep::Error) {
      // A copy leaves out a payer it cannot read and names it in its summary;
      // every other job stops here, before anything is printed or filed.
      if (job != job::TransferData || !unreadable.unusableRecord) {
        s = unreadable;
        break;
      }
      tags->SUMNAME = QString();
      tags->PAYERAUTOINC = records[i];
    } else {
      tags->SUMNAME = payers->SLIPNAME_01.str();
      tags->PAYERAUTOINC = payers->AUTOINC;
    }
    s = tags.update();
    if (s.ok()) ++count;
  }
  if (s.ok()) s = change.commit();
  if (!s.ok()) {
    reportFailure(s, error);
    return -1;
  }
  return count;
}

int32_t BuildPrintQueue(TagStore& store, int16_t job, QueueSource source, Status* error) {
  Session& session = store.session();
  File<TagFile> tags(session, kTagFile);
  File<Employee> recipients(session, recipientFileName);
  File<PrintOne> queue(session, kPrintOneFile);
  Status s = tags.open();
  if (s.ok()) s = recipients.open();
  if (s.ok()) s = queue.open();
  if (!s.ok()) {
    reportFailure(s, error);
    return -1;
  }
  const int32_t user = store.user();
  std::vector<int32_t> records;
  s = taggedRecords(tags, user, job, &records);
  Transaction change(session);
  if (s.ok()) s = change.status();
  if (s.ok()) {
    queue.setOrder(key(printOneLayout(), "ONE:KeyPrintSeq"), {KeyValue(user), KeyValue(job)});
    s = queue.removeRange();
  }
  QueueWriter writer(queue, user, job);
  if (source == QueueSource::Recipients) {
    RecipientsByNumber byNumber(recipients);
    for (size_t i = 0; s.ok() && i < records.size(); ++i) {
      Status unreadable;
      const ReadStep found = byNumber.find(records[i], &unreadable);
      if (found == ReadStep::Row) s = writer.add(recipients.rec);
      else if (found == ReadStep::Error) s = unreadable;  // absent: untagged by deletion, left out
    }
  } else {
    const int byPayer = key(employeeLayout(), "EMP:KeyPayer");
    for (size_t i = 0; s.ok() && i < records.size(); ++i) {
      recipients.setOrder(byPayer, {KeyValue(records[i])});
      FileWalk walk(recipients);
      while (s.ok() && walk.next()) s = writer.add(recipients.rec);
      if (s.ok()) s = walk.status();
    }
  }
  if (s.ok()) s = change.commit();
  if (!s.ok()) {
    reportFailure(s, error);
    return -1;
  }
  return writer.written();
}

int32_t confirmRecipientSelection(TagStore& store, int16_t job, Status* error) {
  return BuildPrintQueue(store, job, QueueSource::Recipients, error);
}

int32_t confirmPayerSelection(TagStore& store, int16_t job, const QString& payerFile, Status* error) {
  const int32_t payers = CompletePayerTags(store, job, payerFile, error);
  if (!job::buildsPrintQueue(job) || payers <= 0) return payers;
  return BuildPrintQueue(store, job, QueueSource::Payers, error);
}

}  // namespace t4e
