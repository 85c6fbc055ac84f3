#include "filing/return_check.h"

#include <algorithm>
#include <array>
#include <optional>

#include "filing/code_table_lookup.h"
#include "filing/return_check_facts.h"
#include "filing/return_records.h"
#include "filing/return_totals.h"
#include "filing/xml_return.h"
#include "maintenance/code_table.h"
#include "maintenance/payer_store.h"
#include "records/file_messages.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/selection_readers.h"
#include "shell/globals.h"

namespace t4e::filing {

namespace {

constexpr int kRecipientsBetweenProgress = 256;
// The submission reference is no data of the return: any eight digits serve.
const QByteArray kAnyReference = "10000000";

QString identified(const QString& id, int32_t number) {
  const QString t = id.trimmed();
  return t.isEmpty() ? "#" + QString::number(number) : t;
}

// The rows of each scope, found once.
const std::vector<const CheckRuleRow*>& rulesOf(CheckScope scope) {
  static const std::array<std::vector<const CheckRuleRow*>, 3> of = [] {
    std::array<std::vector<const CheckRuleRow*>, 3> rows;
    for (const CheckRuleRow& row : checkRules()) rows[size_t(row.scope)].push_back(&row);
    return rows;
  }();
  return of[size_t(scope)];
}

// The rules of one scope, run over the facts; each broken rule is a finding about
// what `about` names (made only then: most records have none).
template <class Facts, class Test, class About>
void judge(CheckScope scope, const Facts& facts, Test CheckRuleRow::*test, const About& about,
           std::vector<Finding>& out) {
  for (const CheckRuleRow* r : rulesOf(scope)) {
    const CheckRuleRow& row = *r;
    if (!(row.*test)) continue;
    Verdict v;
    if (!(row.*test)(facts, &v)) continue;
    Finding f = about();
    f.rule = row.rule;
    f.field = QString::fromLatin1(v.field ? v.field : row.field);
    f.args = v.args;
    out.push_back(std::move(f));
  }
}

// The SINs met among a payer's recipients: open addressing over a table kept at
// least twice as large as what it holds, so a SIN costs a probe or two and no
// allocation.
class SinsSeen {
 public:
  void reset(int64_t expected) {
    size_t size = 64;
    while (size < size_t(2 * expected)) size *= 2;
    slots_.assign(size, 0);
    held_ = 0;
  }
  // Whether an earlier recipient had this SIN (0, a number not known, never counts).
  bool seenBefore(int32_t sin) {
    if (sin == 0) return false;
    if (2 * (held_ + 1) > slots_.size()) grow();
    for (size_t i = slot(sin);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == sin) return true;
      if (slots_[i] == 0) {
        slots_[i] = sin;
        ++held_;
        return false;
      }
    }
  }

 private:
  size_t slot(int32_t sin) const { return size_t((uint32_t(sin) * 2654435761u) >> 7) & (slots_.size() - 1); }
  void grow() {
    std::vector<int32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    held_ = 0;
    for (int32_t sin : old)
      if (sin != 0) seenBefore(sin);
  }
  std::vector<int32_t> slots_;
  size_t held_ = 0;
};

// The first total of the payer's summary that would not fit, as the filing run
// adds its slips (a second walk over the payer's recipients: only a payer whose
// totals could grow too large at all takes it).
std::optional<FiledAmountProblem> totalsOverflow(File<Employee>& recipients, int key, const Payer& payer,
                                                 const User* operatorRecord, const QString& dataType,
                                                 Status* status) {
  SummaryRecord sums;
  StartPayerSummary(sums, payer, operatorRecord);
  SlipRecord slip;
  recipients.setOrder(key, {KeyValue(payer.AUTOINC)});
  for (;;) {
    const Status s = recipients.next();
    if (s.endOfFile()) return std::nullopt;
    if (!s.ok()) {
      *status = s;
      return std::nullopt;
    }
    const Employee& e = recipients.rec;
    // A negative amount is the recipient's finding; the totals add what they can carry.
    if (e.PRINT_T4E == 0 || negativeFiledBox(e) != 0) continue;
    fillSlipRecord(slip, e, payer, dataType);
    if (auto overflow = AddSlipToSummary(sums, slip, e)) return overflow;
  }
}

std::vector<uint64_t> codesOf(CodeTable& table, int32_t topic) {
  std::vector<uint64_t> codes;
  for (const Lookup& l : table.entries(topic))
    if (const uint64_t key = codeKey(l.ABBREVIATION.str()); key != kNoCode) codes.push_back(key);
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

}  // namespace

QString CheckOutcome::countText(int language) const {
  const bool fr = isFrench(language);
  const QString e = fr ? (errors > 1 ? "%1 erreurs" : "%1 erreur") : (errors == 1 ? "%1 error" : "%1 errors");
  const QString w = fr ? (warnings > 1 ? "%1 avertissements" : "%1 avertissement")
                       : (warnings == 1 ? "%1 warning" : "%1 warnings");
  return e.arg(errors) + ", " + w.arg(warnings);
}

void CheckOutcome::count() {
  errors = warnings = 0;
  for (const Finding& f : findings) (f.severity() == Severity::Error ? errors : warnings)++;
}

CheckOutcome checkReturn(Session& session, const std::vector<int32_t>& payerNumbers, const Progress& progress) {
  CheckOutcome o;
  o.payers = payerNumbers;
  auto stop = [&o](const Status& s) {
    o.status = s;
    return o;
  };
  const GlobalValues g = G();
  File<Employee> recipients(session, recipientFileName);
  File<Payer> payers(session, payerFileName);
  File<Transmitter> transmitters(session, kTransmitterFile);
  File<User> users(session, kUsersFile);
  CodeTable codeTable(session);
  for (FileBase* f : std::initializer_list<FileBase*>{&recipients, &payers, &transmitters, &users})
    if (const Status s = f->open(); !s.ok()) return stop(s);
  if (const Status s = codeTable.open(); !s.ok()) return stop(s);

  CheckCodes codes;
  codes.countries = codesOf(codeTable, topic::Countries);
  codes.provinces = codesOf(codeTable, topic::Provinces);
  codes.states = codesOf(codeTable, topic::States);
  if (!codeTable.readError().ok()) return stop(codeTable.readError());

  // The transmitter, as the filing run builds its record.
  TransmitterFacts tra;
  Status s = transmitters.fetchByAutoNumber(1);
  if (!s.ok() && !s.notFound()) return stop(s);
  tra.present = s.ok();
  if (tra.present) tra.record = transmitters.rec;
  const CodeTableLookup lookup(codeTable);
  const TransmitterRecord rct = buildTransmitterRecord(tra.present ? &tra.record : nullptr, lookup);
  if (!codeTable.readError().ok()) return stop(codeTable.readError());
  tra.emptyElements = emptyMandatoryElements(rct, kAnyReference);
  judge(CheckScope::Transmitter, tra, &CheckRuleRow::transmitter, [] { return Finding{}; }, o.findings);
  const QByteArray reportTypeCode = rct.field(Rct::FEDDATATYPE);
  const QString dataType = tra.record.FEDDATATYPE.str();

  s = users.fetchByAutoNumber(g.user);
  if (!s.ok() && !s.notFound()) return stop(s);
  const bool haveOperator = s.ok();
  const User operatorRecord = haveOperator ? users.rec : User();

  // The progress counts the recipients on file of the payers checked (counted
  // only when there is a progress to tell).
  const int keyPayer = employeeLayout().keyIndex("EMP:KeyPayer");
  std::vector<int64_t> onFile(payerNumbers.size(), 0);
  int64_t total = 0, done = 0;
  for (size_t n = 0; progress && n < payerNumbers.size(); ++n) {
    recipients.setOrder(keyPayer, {KeyValue(payerNumbers[n])});
    onFile[n] = std::max<int64_t>(0, recipients.count(true));
    total += onFile[n];
  }
  // The widths of the summary's totals and slip count: a payer whose slips' largest
  // amounts add up to less than its totals hold cannot overflow them.
  const int totalDigits = sumsLayout().fields[size_t(Sums::T4E_14_TOTALBENEFITSPAID)].length;
  const int countDigits = sumsLayout().fields[size_t(Sums::NUMBERSLIPS)].length;

  SummaryRecord sums;
  SlipRecord slip;
  SinsSeen sins;
  std::vector<Finding> ofRecipients;
  for (size_t n = 0; n < payerNumbers.size(); ++n) {
    const int32_t number = payerNumbers[n];
    s = payers.fetchByAutoNumber(number);
    if (s.notFound()) continue;  // gone since it was chosen
    if (!s.ok()) return stop(s);
    const Payer payer = payers.rec;
    Finding about;
    about.payer = payer.AUTOINC;
    about.payerId = identified(payer.USER_ID.str(), payer.AUTOINC);
    about.payerName = payer.SLIPNAME_01.str().trimmed();

    StartPayerSummary(sums, payer, haveOperator ? &operatorRecord : nullptr);
    PayerFacts pf{payer, tra, codes, g.currentTaxYear, emptyMandatoryElements(sums, reportTypeCode),
                  sums.number(Sums::ACCTGPHONE), 0, std::nullopt};
    sins.reset(std::min<int64_t>(onFile[n], 1 << 22));
    ofRecipients.clear();
    int64_t totalsBound = 0, slipsTotalled = 0;  // over the slips the summary adds
    recipients.setOrder(keyPayer, {KeyValue(payer.AUTOINC)});
    for (;;) {
      s = recipients.next();
      if (s.endOfFile()) break;
      if (!s.ok()) return stop(s);
      if (++done % kRecipientsBetweenProgress == 0 && progress && !progress(std::min(done, total), total)) {
        o.cancelled = true;
        return o;
      }
      const Employee& e = recipients.rec;
      if (e.PRINT_T4E == 0) continue;  // not filed
      ++pf.slips;
      // No mandatory element reads an amount: they stay blank here (one that did
      // would show as empty on every slip).
      fillSlipTexts(slip, e, payer, dataType);
      RecipientFacts rf{e, codes, emptyMandatoryElements(slip), sins.seenBefore(e.SIN_1)};
      judge(CheckScope::Recipient, rf, &CheckRuleRow::recipient, [&] {
        Finding r = about;
        r.recipient = e.AUTOINC;
        r.recipientNumber = identified(e.USER_ID.str(), e.AUTOINC);
        r.recipientName = e.NAME_01.str().trimmed();
        return r;
      }, ofRecipients);
      // A negative amount is the recipient's finding; the totals add what they can carry.
      if (negativeFiledBox(e) == 0) {
        totalsBound += largestBox(e);
        ++slipsTotalled;
      }
    }
    if (!fitsDigits(totalsBound, totalDigits) || !fitsDigits(slipsTotalled, countDigits)) {
      Status walked;
      pf.overflow =
          totalsOverflow(recipients, keyPayer, payer, haveOperator ? &operatorRecord : nullptr, dataType, &walked);
      if (!walked.ok()) return stop(walked);
    }
    judge(CheckScope::Payer, pf, &CheckRuleRow::payer, [&about] { return about; }, o.findings);
    o.findings.insert(o.findings.end(), std::make_move_iterator(ofRecipients.begin()),
                      std::make_move_iterator(ofRecipients.end()));
  }
  if (progress && !progress(total, total)) o.cancelled = true;
  o.count();
  return o;
}

std::vector<int32_t> payersTaggedForFiling(Session& session, Status* status) {
  std::vector<int32_t> numbers;
  TaggedPayers tags(session, G().user, job::InternetFiling);
  File<Payer> payers(session, payerFileName);
  Status s = tags.open();
  if (s.ok()) s = payers.open();
  if (!s.ok()) {
    if (status) *status = s;
    return {};
  }
  const PayerFilter listed = payerFilterFor(session, job::InternetFiling);
  std::vector<int32_t> tagged;
  while (tags.next()) tagged.push_back(tags.row().PAYERAUTOINC ? tags.row().PAYERAUTOINC : tags.row().PTR);
  if (!tags.error().ok()) {
    if (status) *status = tags.error();
    return {};
  }
  for (int32_t n : tagged) {
    s = payers.fetchByAutoNumber(n);
    if (s.notFound()) continue;
    if (!s.ok()) {
      if (status) *status = s;
      return {};
    }
    if (listed.accepts(payers.rec)) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace t4e::filing
