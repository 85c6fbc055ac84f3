#include "filing/return_check.h"

#include <QSet>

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

// The rules of one scope, run over the facts; each broken rule is a finding about
// what `about` names (made only then: most records have none).
template <class Facts, class Test, class About>
void judge(CheckScope scope, const Facts& facts, Test CheckRuleRow::*test, const About& about,
           std::vector<Finding>& out) {
  for (const CheckRuleRow& row : checkRules()) {
    if (row.scope != scope || !(row.*test)) continue;
    Verdict v;
    if (!(row.*test)(facts, &v)) continue;
    Finding f = about();
    f.rule = row.rule;
    f.field = QString::fromLatin1(v.field ? v.field : row.field);
    f.args = v.args;
    out.push_back(std::move(f));
  }
}

// Whether an earlier recipient had this SIN (0, a number not known, never counts).
bool sinSeen(QSet<int32_t>& sins, int32_t sin) {
  if (sin == 0) return false;
  const qsizetype before = sins.size();
  sins.insert(sin);
  return sins.size() == before;
}

QSet<QString> codesOf(CodeTable& table, int32_t topic) {
  QSet<QString> codes;
  for (const Lookup& l : table.entries(topic)) codes.insert(l.ABBREVIATION.str().trimmed().toUpper());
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

  // The progress counts the recipients on file of the payers checked; the count
  // also tells whether a payer's totals can grow beyond their 13 digits at all:
  // each slip adds at most 9 digits, so that takes more than 10 000 slips.
  const int keyPayer = employeeLayout().keyIndex("EMP:KeyPayer");
  std::vector<int64_t> onFile;
  int64_t total = 0, done = 0;
  for (int32_t number : payerNumbers) {
    recipients.setOrder(keyPayer, {KeyValue(number)});
    onFile.push_back(std::max<int64_t>(0, recipients.count(true)));
    total += onFile.back();
  }
  constexpr int64_t kSlipsBeforeTotalsCanOverflow = 10000;

  SummaryRecord sums;
  SlipRecord slip;
  QSet<int32_t> sins;  // open addressing: no allocation per SIN
  std::vector<Finding> ofRecipients;
  for (size_t n = 0; n < payerNumbers.size(); ++n) {
    const int32_t number = payerNumbers[n];
    const bool totalsCanOverflow = onFile[n] > kSlipsBeforeTotalsCanOverflow;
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
    sins.clear();
    sins.reserve(qsizetype(std::min<int64_t>(onFile[n], 1 << 22)));
    ofRecipients.clear();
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
      fillSlipRecord(slip, e, payer, dataType);
      RecipientFacts rf{e, codes, emptyMandatoryElements(slip), sinSeen(sins, e.SIN_1)};
      judge(CheckScope::Recipient, rf, &CheckRuleRow::recipient, [&] {
        Finding r = about;
        r.recipient = e.AUTOINC;
        r.recipientNumber = identified(e.USER_ID.str(), e.AUTOINC);
        r.recipientName = e.NAME_01.str().trimmed();
        return r;
      }, ofRecipients);
      // A negative amount is the recipient's finding; the totals add what they can carry.
      if (totalsCanOverflow && !pf.overflow && negativeFiledBox(e) == 0) {
        if (auto overflow = AddSlipToSummary(sums, slip, e)) pf.overflow = overflow;
      }
    }
    judge(CheckScope::Payer, pf, &CheckRuleRow::payer, [&about] { return about; }, o.findings);
    o.findings.insert(o.findings.end(), std::make_move_iterator(ofRecipients.begin()),
                      std::make_move_iterator(ofRecipients.end()));
  }
  if (progress && !progress(total, total)) o.cancelled = true;
  for (const Finding& f : o.findings) (f.severity() == Severity::Error ? o.errors : o.warnings)++;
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
