/*
 * Stores recipients and keeps their payer's two counters in step. Each write runs in one
 * transaction: the recipient first, then moveCounters, then the commit, and only after that the
 * announcement to other windows. A step that fails returns before the commit. flagRead_ and
 * numberRead_ remember the recipient last read or stored, and change() and remove() work on that
 * number, so a read() or insert() has to come first.
 */
#include "maintenance/recipient_store.h"

#include "maintenance/payer_store.h"
#include "maintenance/stored_changes.h"

#include <map>

namespace t4e {

RecipientStore::RecipientStore(Session& session)
    : session_(session), recipients_(session, recipientFileName), payers_(session, payerFileName) {}

RecipientStore::RecipientStore(Session& session, const QString& payerFile, const QString& recipientFile)
    : session_(session), recipients_(session, recipientFile), payers_(session, payerFile) {}

Status RecipientStore::open() {
  Status s = payers_.open();
  if (!s.ok()) return s;
  s = recipients_.open();
  // The two files are open together or not at all, so a failed open() leaves nothing for the
  // caller to close.
  if (!s.ok()) payers_.close();
  return s;
}

void RecipientStore::close() {
  recipients_.close();
  payers_.close();
}

Status RecipientStore::read(int32_t number, Employee* out) {
  Status s = recipients_.fetchByAutoNumber(number);
  if (!s.ok()) return s;
  flagRead_ = recipients_->PRINT_T4E;
  numberRead_ = recipients_->AUTOINC;
  if (out) *out = recipients_.rec;
  return {};
}

void RecipientStore::announce(int32_t payer) {
  StoredChanges::instance().announceRecipients(payer);
  StoredChanges::instance().announcePayer(payer);
}

Status RecipientStore::moveCounters(int32_t payer, int onFile, int slips) {
  // A change that leaves the payer and the flag alone does not touch the payer's record.
  if (onFile == 0 && slips == 0) return {};
  Status s = payers_.fetchByAutoNumber(payer);
  // A recipient whose payer is not on file can still be stored or deleted; there are just no
  // counters to move.
  if (s.notFound()) return {};
  if (!s.ok()) return s;
  // Added in 64 bits and then clamped, so a count of 0 moved by -1 stays 0.
  payers_->NUMBERONFILE = counterValue(int64_t(payers_->NUMBERONFILE) + onFile);
  payers_->NUMBERSLIPST4E = counterValue(int64_t(payers_->NUMBERSLIPST4E) + slips);
  return payers_.update();
}

Status RecipientStore::insert(Employee& e) {
  Transaction t(session_);
  if (!t.status().ok()) return t.status();
  recipients_.rec = e;
  recipients_->AUTOINC = 0;
  Status s = recipients_.insert();
  if (s.ok()) s = moveCounters(recipients_->PAYERAUTOINC, 1, recipients_->PRINT_T4E);
  if (s.ok()) s = t.commit();
  if (!s.ok()) return s;
  e = recipients_.rec;
  flagRead_ = e.PRINT_T4E;
  numberRead_ = e.AUTOINC;
  announce(e.PAYERAUTOINC);
  return {};
}

Status RecipientStore::change(Employee& e) {
  Transaction t(session_);
  if (!t.status().ok()) return t.status();
  // file() lets a caller move to another record after read(); the one read is then fetched again,
  // so the update does not land on the wrong recipient.
  if (recipients_->AUTOINC != numberRead_) {
    Status s = recipients_.fetchByAutoNumber(numberRead_);
    if (!s.ok()) return s;
  }
  const Employee before = recipients_.rec;
  recipients_.rec = e;
  recipients_->AUTOINC = numberRead_;
  Status s = recipients_.update();
  // The record buffer now holds the stored version. Its flag becomes the new starting point, so a
  // second change() counts from what is on file.
  if (s.message == msg::ChangedByOther) {
    e = recipients_.rec;
    flagRead_ = e.PRINT_T4E;
    return s;
  }
  if (!s.ok()) {
    recipients_.rec = before;
    return s;
  }
  const int32_t payer = recipients_->PAYERAUTOINC;
  if (payer == before.PAYERAUTOINC) {
    // The recipient count stays. A flag going from 0 to 1 moves the slips by +1, from 1 to 0 by
    // -1, and an unchanged flag by 0.
    s = moveCounters(payer, 0, int(recipients_->PRINT_T4E) - int(flagRead_));
  } else {
    // Moved to another payer: it leaves the counts of the one and joins the other's.
    s = moveCounters(before.PAYERAUTOINC, -1, -int(flagRead_));
    if (s.ok()) s = moveCounters(payer, 1, recipients_->PRINT_T4E);
  }
  if (s.ok()) s = t.commit();
  if (!s.ok()) return s;
  e = recipients_.rec;
  flagRead_ = e.PRINT_T4E;
  // After a move both payers' counts have changed, so both are announced.
  if (payer != before.PAYERAUTOINC) announce(before.PAYERAUTOINC);
  announce(payer);
  return {};
}

Status RecipientStore::remove() {
  Transaction t(session_);
  if (!t.status().ok()) return t.status();
  // Read again inside the change: the counts follow the flag as stored.
  Status s = recipients_.fetchByAutoNumber(numberRead_);
  if (!s.ok()) return s;
  const int32_t payer = recipients_->PAYERAUTOINC;
  const int flag = recipients_->PRINT_T4E;
  s = recipients_.remove();
  if (s.ok()) s = moveCounters(payer, -1, -flag);
  if (s.ok()) s = t.commit();
  if (!s.ok()) return s;
  // The deleted number is forgotten, so a later change() or remove() does not aim at it.
  numberRead_ = 0;
  announce(payer);
  return s;
}

Status RecipientStore::insertMany(std::vector<Employee>& batch) {
  Transaction t(session_);
  if (!t.status().ok()) return t.status();
  // Steps are summed per payer, so its record is updated once: three recipients, two of them
  // flagged, give 3 and 2.
  std::map<int32_t, std::pair<int, int>> moves;  // payer: on file, slips
  for (Employee& e : batch) {
    recipients_.rec = e;
    recipients_->AUTOINC = 0;
    Status s = recipients_.insert();
    if (!s.ok()) return s;
    // The new numbers go back into the batch as it is stored, before the commit; they count only
    // when the result is ok.
    e.AUTOINC = recipients_->AUTOINC;
    auto& m = moves[e.PAYERAUTOINC];
    m.first += 1;
    m.second += e.PRINT_T4E;
  }
  for (const auto& [payer, m] : moves) {
    Status s = moveCounters(payer, m.first, m.second);
    if (!s.ok()) return s;
  }
  const Status s = t.commit();
  if (s.ok())
    for (const auto& move : moves) announce(move.first);
  return s;
}

}  // namespace t4e
