/*
 * Decides which records a selection window lists. A Listing joins a file with the key of the
 * current sort order, a range and the job's filter; rewind() applies key and range for reading in
 * sequence, while fetchListable() tests a single record against the same range and filter. A payer
 * listing loads its filter in open(), so open it before asking what it accepts.
 */
#include "selection/listing.h"

#include "selection/job_codes.h"
#include "shell/globals.h"

namespace t4e {

bool listsRecipient(int16_t job, const Employee& e) {
  if (job == job::Slips) return e.PRINT_T4E != 0;
  return job == job::RecipientLabels;
}

int filingMethodNumber(const Payer& p) {
  bool ok = false;
  // The whole trimmed text must be a number: " 4 " gives 4, but "3A" gives 0 and so fails the
  // Internet filing test of 3 or more.
  const int n = p.FILINGMETHOD.str().trimmed().toInt(&ok);
  return ok ? n : 0;
}

bool PayerFilter::accepts(const Payer& p) const {
  switch (job) {
    case job::AuditReport:
      return p.NUMBERSLIPST4E > 0;
    case job::InternetFiling:
      return p.YEAR.str() == taxYear && filingMethodNumber(p) >= 3 && p.NUMBERSLIPST4E != 0 &&
             p.DATAORGAMCXL.str() == transmitterDataType;
    default:
      return true;
  }
}

PayerFilter payerFilterFor(Session& session, int16_t job) {
  PayerFilter f;
  f.job = job;
  f.taxYear = G().currentTaxYear;
  if (job == job::InternetFiling) {
    // No transmitter record: a blank data type. A file that cannot be read is no
    // such thing: listing from it would hide every payer for the wrong reason.
    File<Transmitter> transmitter(session, kTransmitterFile);
    Status s = transmitter.open();
    if (s.ok()) s = transmitter.fetchByAutoNumber(1);
    if (s.ok()) f.transmitterDataType = transmitter->FEDDATATYPE.str();
    else if (!s.notFound()) f.transmitterError = s;
  }
  return f;
}

void Listing::rewind() { file().setOrder(key(), range()); }

bool Listing::fetchListable(int32_t record) {
  FileBase& f = file();
  // Fetching by number takes no account of the list's range, so the range is checked by hand
  // below.
  if (!f.fetchByAutoNumber(record).ok()) return false;
  const std::vector<KeyValue> r = range();
  const std::vector<int>& fields = f.layout().keys[key()].fields;
  // Range values pair with the key's leading fields. A recipient listing has one, the payer
  // number, so another payer's recipient is refused; a payer listing has none and the loop is
  // skipped.
  for (size_t i = 0; i < r.size(); ++i)
    if (field::getInt(f.layout().fields[fields[i]], f.buffer()) != r[i].toLongLong()) return false;
  return accepts();
}

RecipientListing::RecipientListing(Session& session, int16_t job, int32_t payer)
    : Listing(job), payer_(payer), file_(session, recipientFileName) {}

Status RecipientListing::open() { return file_.open(); }

int RecipientListing::key() const {
  static const int byName = employeeLayout().keyIndex("EMP:KeyName");
  static const int byUser = employeeLayout().keyIndex("EMP:KeyUser");
  return order() == SortOrder::Name ? byName : byUser;
}

PayerListing::PayerListing(Session& session, int16_t job, const QString& payerFile)
    : Listing(job), session_(session), file_(session, payerFile.isEmpty() ? payerFileName() : payerFile) {
  // Another directory's payers are only listed: their file is opened for reading only.
  file_.setReadOnly(!payerFile.isEmpty());
}

Status PayerListing::open() {
  // Read afresh at each opening. Before that the filter has job 0, which accepts every payer.
  filter_ = payerFilterFor(session_, job());
  if (!filter_.transmitterError.ok()) return filter_.transmitterError;
  return file_.open();
}

int PayerListing::key() const {
  static const int byName = payerLayout().keyIndex("PYR:KeySumName");
  static const int byUser = payerLayout().keyIndex("PYR:KeyUser");
  return order() == SortOrder::Name ? byName : byUser;
}

}  // namespace t4e
