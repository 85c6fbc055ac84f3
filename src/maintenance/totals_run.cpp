/*
 * Recounts one payer's recipients by walking them in key order through a narrow row that holds
 * only the needed columns. start() opens the files and sets the order, step() is called until it
 * returns true or error() is set, and store() then writes the two counts. The running totals live
 * in the object between calls, so the work can be spread over many short steps.
 */
#include "maintenance/totals_run.h"

#include <cstddef>

#include "maintenance/payer_store.h"
#include "maintenance/stored_changes.h"
#include "records/records.h"

namespace t4e {

namespace {
// The columns of the recipient file the recount reads: its key, the slip flag and
// the fourteen amount boxes. Reading these alone keeps the scan close to the
// engine's own speed on large payers.
struct TotalsRow {
  int32_t PAYERAUTOINC = 0;
  int32_t AUTOINC = 0;
  uint8_t PRINT_T4E = 0;
  // In the order of the names in totalsRowLayout(), which is also that of PayerTotals::boxes;
  // step() adds them up by index alone.
  DecimalBase boxes[14];
};

const RecordLayout& totalsRowLayout() {
  static const RecordLayout layout = [] {
    const char* const boxes[14] = {
        "EMP:T4E_14_TOTALBENEFITSPAID",  "EMP:T4E_15_REGULARBENEFITS",   "EMP:T4E_17_EMPLOYMENTBENEFITS",
        "EMP:T4E_18_TAXEXEMPTBENEFITS",  "EMP:T4E_20_TUITIONTAXABLE",    "EMP:T4E_21_TUITIONNONTAXABLE",
        "EMP:T4E_22_INCOMETAX",          "EMP:T4E_23_INCOMETAXQUE",      "EMP:T4E_24_NONRESIDENTTAX",
        "EMP:T4E_26_OVERPAYMENTREPAID",  "EMP:T4E_27_REVERSAL_INCOMETAX", "EMP:T4E_30_TOTALREPAYMENT",
        "EMP:T4E_33_CONSOLIDATEDREVENUE", "EMP:T4E_36_QUEPARENTAL"};
    RecordLayout l{"Employee", "EMP", "Employee", 0, false, {}, {}, {}, nullptr};
    l.fields.push_back({"EMP:PAYERAUTOINC", FieldType::Int32, 0, 0, offsetof(TotalsRow, PAYERAUTOINC), nullptr, nullptr});
    l.fields.push_back({"EMP:AUTOINC", FieldType::Int32, 0, 0, offsetof(TotalsRow, AUTOINC), nullptr, nullptr});
    l.fields.push_back({"EMP:PRINT_T4E", FieldType::UInt8, 0, 0, offsetof(TotalsRow, PRINT_T4E), nullptr, nullptr});
    for (int i = 0; i < 14; ++i)
      l.fields.push_back({boxes[i], FieldType::Decimal, 9, 2,
                          offsetof(TotalsRow, boxes) + i * sizeof(DecimalBase), nullptr, nullptr});
    // The keys name fields by their position in l.fields: 0 is the payer, 1 the recipient's own
    // number. Reordering the fields above would change the keys.
    l.keys = {{"EMP:KeyAutoInc", {1}, true, false, true}, {"EMP:KeyPayer", {0, 1}, false, false}};
    return l;
  }();
  return layout;
}
}  // namespace

struct TotalsRun::Reader {
  explicit Reader(Session& s) : rows(s, totalsRowLayout(), recipientFileName), payers(s, payerFileName) {}
  File<TotalsRow> rows;
  File<Payer> payers;
};

TotalsRun::TotalsRun(Session& session, int32_t payer)
    : session_(session), payer_(payer), reader_(std::make_unique<Reader>(session)) {}

// Defined here because unique_ptr needs the complete Reader to delete it.
TotalsRun::~TotalsRun() = default;

Status TotalsRun::start() {
  totals_ = {};
  finished_ = false;
  error_ = {};
  Status s = reader_->payers.open();
  if (!s.ok()) return s;
  // Opened through the full layout first, so a missing file is created as usual.
  File<Employee> full(session_, recipientFileName);
  s = full.open();
  if (!s.ok()) return s;
  s = reader_->rows.open();
  if (!s.ok()) return s;
  // A payer that cannot be fetched counts as 0 expected, and percent() then stays at 0 until the
  // end.
  expected_ = reader_->payers.fetchByAutoNumber(payer_).ok() ? reader_->payers->NUMBERONFILE : 0;
  reader_->rows.setOrder(1, {KeyValue(payer_)});
  return {};
}

bool TotalsRun::step(int batch) {
  // After an error further calls read nothing and return false, so a caller that loops must look
  // at error() too.
  if (finished_ || !error_.ok()) return finished_;
  File<TotalsRow>& f = reader_->rows;
  for (int i = 0; i < batch; ++i) {
    const Status s = f.next();
    if (s.endOfFile()) {
      finished_ = true;
      return true;
    }
    if (!s.ok()) {
      error_ = s;
      return false;
    }
    ++totals_.onFile;
    if (f->PRINT_T4E == 0) continue;
    ++totals_.slips;
    for (int b = 0; b < 14; ++b) totals_.boxes[b] += f->boxes[b].scaled;
  }
  return false;
}

int TotalsRun::percent() const {
  if (finished_) return 100;
  if (expected_ <= 0) return 0;
  // The stored count may be out of date: 120 read of 100 expected would be 120 percent, so 99 is
  // the most before the end.
  return int(std::min<int64_t>(99, totals_.onFile * 100 / expected_));
}

Status TotalsRun::store() {
  File<Payer>& p = reader_->payers;
  // Fetched afresh so that the update changes only the two counts in the current record.
  Status s = p.fetchByAutoNumber(payer_);
  if (!s.ok()) return s;
  p->NUMBERONFILE = counterValue(totals_.onFile);
  p->NUMBERSLIPST4E = counterValue(totals_.slips);
  s = p.update();
  if (s.ok()) StoredChanges::instance().announcePayer(payer_);
  return s;
}

}  // namespace t4e
