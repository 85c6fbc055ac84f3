/*
 * Walks the tag rows of a job and looks up the payer of each, then walks that payer's recipients.
 * After open(), each nextPayer() that returns true may be followed by startRecipients() and a loop
 * over nextRecipient(). Errors and progress go to the shared pass, whose stopped state ends both
 * loops.
 */
#include "printing/report_reading.h"

#include "maintenance/payer_store.h"
#include "records/file_walk.h"

namespace t4e::report {

namespace {
const char* const kTagFileName = "TagFile_";
}

TaggedPayerReading::TaggedPayerReading(Session& session, ReportPass& pass, int16_t job)
    : session_(session), pass_(pass), tags_(session, pass.context().user, job), payers_(session, payerFileName),
      recipients_(session, recipientFileName) {}

bool TaggedPayerReading::open() {
  Status s = tags_.open();
  if (s.ok()) s = payers_.open();
  if (s.ok()) s = recipients_.open();
  if (!s.ok()) {
    pass_.openFailed(s, s.file.isEmpty() ? QString(kTagFileName) : s.file);
    return false;
  }
  // The operator's rows of this job, not the whole tag file.
  pass_.setTotal(tags_.count());
  return true;
}

bool TaggedPayerReading::nextPayer() {
  if (pass_.stopped()) return false;
  for (;;) {
    // The previous row is counted here, once the caller is done with it. With three rows, the
    // fourth call counts the third and then finds the end. Rows passed over count too.
    if (!firstRow_ && !pass_.unitRead()) return false;
    firstRow_ = false;
    if (!tags_.next()) {
      if (!tags_.error().ok()) pass_.readFailed(tags_.error(), kTagFileName);
      return false;
    }
    Status s;
    const ReadStep payer = lookupStep(payers_.fetchByAutoNumber(tags_.row().PAYERAUTOINC), &s);
    if (payer == ReadStep::Row) return true;
    if (payer == ReadStep::Error) {
      pass_.readFailed(s, "Payer");
      return false;
    }
  }
}

void TaggedPayerReading::startRecipients(bool byIdentifier) {
  const int key = recipients_.layout().keyIndex(byIdentifier ? "EMP:KeyUser" : "EMP:KeyName");
  // The key is narrowed to the current payer's number, so a payer must have been read first.
  recipients_.setOrder(key, {KeyValue(payers_->AUTOINC)});
  readOfPayer_ = 0;
}

bool TaggedPayerReading::nextRecipient() {
  if (pass_.stopped()) return false;
  // NUMBERONFILE just scales the bar; the reading itself ends at ReadStep::End.
  if (readOfPayer_ > 0 && !pass_.partRead(readOfPayer_, payers_->NUMBERONFILE)) return false;
  Status s;
  const ReadStep read = readStep(recipients_, &s);
  if (read == ReadStep::End) return false;
  if (read == ReadStep::Error) {
    pass_.readFailed(s, "Employee");
    return false;
  }
  ++readOfPayer_;
  return true;
}

}  // namespace t4e::report
