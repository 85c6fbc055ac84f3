/*
 * Reads and writes payers through one session and announces each stored change. original_ holds
 * the payer as last read or stored, and change() compares the file with it to notice an edit made
 * elsewhere, so a read() or insert() has to come first.
 */
#include "maintenance/payer_store.h"

#include <algorithm>

#include "maintenance/stored_changes.h"
#include "shell/globals.h"

namespace t4e {

QString payerFileName() { return G().fileParent; }
QString recipientFileName() { return G().fileChild; }

// Holds a count within 0 and the limit: -1 becomes 0.
int32_t counterValue(int64_t count) {
  return int32_t(std::clamp<int64_t>(count, 0, kCounterLimit));
}

PayerStore::PayerStore(Session& session) : session_(session), file_(session, payerFileName) {}

Status PayerStore::open() { return file_.open(); }
void PayerStore::close() { file_.close(); }

Status PayerStore::read(int32_t number, Payer* out) {
  Status s = file_.fetchByAutoNumber(number);
  if (!s.ok()) return s;
  original_ = file_.rec;
  if (out) *out = file_.rec;
  return {};
}

Status PayerStore::insert(Payer& p) {
  file_.rec = p;
  file_.rec.AUTOINC = 0;
  Status s = file_.insert();
  if (s.ok()) {
    p = file_.rec;
    original_ = p;
    StoredChanges::instance().announcePayer(p.AUTOINC);
  }
  return s;
}

Status PayerStore::change(Payer& p) {
  Transaction t(session_);
  if (!t.status().ok()) return t.status();
  Status s = file_.fetchByAutoNumber(original_.AUTOINC);
  if (s.notFound()) {
    s.message = msg::ChangedOrDeleted;
    return s;
  }
  if (!s.ok()) return s;
  Payer stored = file_.rec;
  // The counters are levelled before the comparison, so a stored NUMBERONFILE of 5 against 4 at
  // the reading is no conflict.
  Payer withoutCounts = stored;
  withoutCounts.NUMBERONFILE = original_.NUMBERONFILE;
  withoutCounts.NUMBERSLIPST4E = original_.NUMBERSLIPST4E;
  if (!sameRecord(payerLayout(), &withoutCounts, &original_)) {
    p = stored;
    // Moves along with `p`, so a second change() is compared with the version the caller now
    // holds.
    original_ = stored;
    Status changed;
    changed.message = msg::ChangedByOther;
    changed.file = file_.name();
    return changed;
  }
  file_.rec = p;
  // The number and both counters come from the record just fetched, since `p` may carry older
  // ones.
  file_.rec.AUTOINC = stored.AUTOINC;
  file_.rec.NUMBERONFILE = stored.NUMBERONFILE;
  file_.rec.NUMBERSLIPST4E = stored.NUMBERSLIPST4E;
  s = file_.update();
  if (!s.ok()) return s;
  s = t.commit();
  if (s.ok()) {
    p = file_.rec;
    original_ = p;
    StoredChanges::instance().announcePayer(p.AUTOINC);
  }
  return s;
}

Status PayerStore::remove(int32_t number) {
  Status s = file_.fetchByAutoNumber(number);
  if (!s.ok()) return s;
  s = file_.remove();
  if (s.ok()) {
    StoredChanges::instance().announceRecipients(number);
    StoredChanges::instance().announcePayer(number);
  }
  return s;
}

}  // namespace t4e
