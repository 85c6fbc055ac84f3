#include "selection/print_queue.h"

#include <vector>

#include "selection/job_codes.h"
#include "selection/listing.h"

namespace t4e {
namespace {

constexpr int kPtrKey = 0;  // TF_:PtrKey

int key(const RecordLayout& l, const char* name) { return l.keyIndex(QString::fromLatin1(name)); }

void reportTagFile(Status s) {
  if (s.file.isEmpty()) s.file = QString::fromLatin1(tagFileLayout().label);
  storageReporter().notify(s);
}

// The tag rows' record numbers of (operator, job), ascending.
std::vector<int32_t> taggedRecords(File<TagFile>& tags, int32_t user, int16_t job) {
  std::vector<int32_t> out;
  tags.setOrder(kPtrKey, {KeyValue(user), KeyValue(job)});
  while (tags.next().ok()) out.push_back(tags->PTR);
  return out;
}

// Finds recipients by ascending record numbers. Numbers close together are read
// in one forward pass of EMP:KeyAutoInc; a far one is reached by a new seek.
class RecipientsByNumber {
 public:
  explicit RecipientsByNumber(File<Employee>& f) : f_(f) {}
  bool find(int32_t number) {
    if (!read_ || number < f_->AUTOINC || number - f_->AUTOINC > kReadAhead) {
      f_.setOrder(key(employeeLayout(), "EMP:KeyAutoInc"));
      f_.seekFirst({KeyValue(number)});
      read_ = f_.next().ok();
    }
    while (read_ && f_->AUTOINC < number) read_ = f_.next().ok();
    return read_ && f_->AUTOINC == number;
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

int32_t CompletePayerTags(TagStore& store, int16_t job, const QString& payerFile) {
  Session& session = store.session();
  File<TagFile> tags(session, kTagFile);
  File<Payer> payers(session, payerFile.isEmpty() ? payerFileName() : payerFile);
  payers.setReadOnly(!payerFile.isEmpty());
  Status s = tags.open();
  if (s.ok()) s = payers.open();
  if (!s.ok()) {
    reportTagFile(s);
    return 0;
  }
  const std::vector<int32_t> records = taggedRecords(tags, store.user(), job);
  int32_t count = 0;
  Transaction change(session);
  s = change.status();
  for (size_t i = 0; s.ok() && i < records.size(); ++i) {
    s = tags.fetch(kPtrKey, {KeyValue(store.user()), KeyValue(job), KeyValue(records[i])});
    if (s.notFound()) {  // untagged meanwhile by a run of the same job
      s = {};
      continue;
    }
    if (!s.ok()) break;
    if (!payers.fetchByAutoNumber(records[i]).ok()) {
      s = tags.remove();
      continue;
    }
    tags->SUMNAME = payers->SLIPNAME_01.str();
    tags->PAYERAUTOINC = payers->AUTOINC;
    s = tags.update();
    if (s.ok()) ++count;
  }
  if (s.ok()) s = change.commit();
  if (!s.ok()) {
    reportTagFile(s);
    return 0;
  }
  return count;
}

int32_t BuildPrintQueue(TagStore& store, int16_t job, QueueSource source) {
  Session& session = store.session();
  File<TagFile> tags(session, kTagFile);
  File<Employee> recipients(session, recipientFileName);
  File<PrintOne> queue(session, kPrintOneFile);
  Status s = tags.open();
  if (s.ok()) s = recipients.open();
  if (s.ok()) s = queue.open();
  if (!s.ok()) {
    storageReporter().notify(s);
    return -1;
  }
  const int32_t user = store.user();
  std::vector<int32_t> records = taggedRecords(tags, user, job);
  Transaction change(session);
  s = change.status();
  if (s.ok()) {
    queue.setOrder(key(printOneLayout(), "ONE:KeyPrintSeq"), {KeyValue(user), KeyValue(job)});
    s = queue.removeRange();
  }
  QueueWriter writer(queue, user, job);
  if (source == QueueSource::Recipients) {
    RecipientsByNumber byNumber(recipients);
    for (size_t i = 0; s.ok() && i < records.size(); ++i)
      if (byNumber.find(records[i])) s = writer.add(recipients.rec);
  } else {
    const int byPayer = key(employeeLayout(), "EMP:KeyPayer");
    for (size_t i = 0; s.ok() && i < records.size(); ++i) {
      recipients.setOrder(byPayer, {KeyValue(records[i])});
      while (s.ok() && recipients.next().ok()) s = writer.add(recipients.rec);
    }
  }
  if (s.ok()) s = change.commit();
  if (!s.ok()) {
    storageReporter().notify(s);
    return -1;
  }
  return writer.written();
}

int32_t confirmRecipientSelection(TagStore& store, int16_t job) {
  return std::max(0, BuildPrintQueue(store, job, QueueSource::Recipients));
}

int32_t confirmPayerSelection(TagStore& store, int16_t job, const QString& payerFile) {
  const int32_t payers = CompletePayerTags(store, job, payerFile);
  if (!job::buildsPrintQueue(job) || payers == 0) return payers;
  return std::max(0, BuildPrintQueue(store, job, QueueSource::Payers));
}

}  // namespace t4e
