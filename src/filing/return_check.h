#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "records/status.h"
#include "records/storage.h"
#include "shell/progress.h"

// The check before filing: the transmitter, the chosen payers and their recipients
// that get a slip, judged by one table of rules (return_check_rules.cpp) before
// anything is written. Each finding says how grave it is (an error: the return
// would be rejected or is wrong; a warning: probably a mistake), the payer, the
// recipient when it is about one, the field and the message in both languages.
// The check window, the filing run and `t4e-cli check` all run this one check.
namespace t4e::filing {

enum class Severity { Error, Warning };

enum class CheckRule {
  // The transmitter
  NoTransmitter, TransmitterNumber, TransmitterName, TransmitterType, TransmitterContact,
  TransmitterPhone, TransmitterEmail, ReturnTypeCode,
  // A payer
  PayerName, PayerContact, PayerPhone, BusinessNumberMissing, BusinessNumberInvalid, TaxYear,
  PayerReturnType, PayerProvince, PayerCountry, PayerPostalCode, NoSlipRecipient, TotalTooLarge,
  SlipCounterDiffers,
  // A recipient with a slip
  Surname, SinInvalid, SinZero, SinTwice, Province, Country, PostalCode, AmountNegative,
  RepaymentRate, AllBoxesZero, Box14BelowParts,
};

// What is checked for a finding: the transmitter, a payer, or one of its recipients.
enum class CheckScope { Transmitter, Payer, Recipient };

struct Finding;
struct TransmitterFacts;
struct PayerFacts;
struct RecipientFacts;
struct Verdict;

// One rule: its severity, scope and field, the test, and the message in English
// and French (%1, %2: the values the test names). One row per rule.
struct CheckRuleRow {
  CheckRule rule;
  Severity severity;
  CheckScope scope;
  const char* field;  // "EMP:SIN_1" (null: the test names it); the form opens with the focus in it
  // The test of the row's scope (the other two are null); true when the rule is
  // broken, with the values for the message in the verdict.
  bool (*transmitter)(const TransmitterFacts&, Verdict* verdict);
  bool (*payer)(const PayerFacts&, Verdict* verdict);
  bool (*recipient)(const RecipientFacts&, Verdict* verdict);
  const char* english;
  const char* french;
};
const std::vector<CheckRuleRow>& checkRules();
const CheckRuleRow& checkRule(CheckRule rule);

struct Finding {
  CheckRule rule = CheckRule::NoTransmitter;
  int32_t payer = 0;       // PYR:AUTOINC; 0 for the transmitter
  QString payerId;         // PYR:USER_ID, or "#" and the record number when it is blank
  QString payerName;
  int32_t recipient = 0;   // EMP:AUTOINC; 0 when the finding is not about a recipient
  QString recipientNumber; // EMP:USER_ID, or "#" and the record number when it is blank
  QString recipientName;
  QString field;           // "EMP:SIN_1"
  QStringList args;

  Severity severity() const { return checkRule(rule).severity; }
  // The message in a language (0 English, 1 French, -1 G:Language).
  QString message(int language = -1) const;
};

struct CheckOutcome {
  std::vector<int32_t> payers;    // the payers checked, in the order given
  std::vector<Finding> findings;  // the transmitter's first, then by payer and recipient
  int errors = 0, warnings = 0;
  Status status;           // a file that could not be opened or read: the check is not complete
  bool cancelled = false;

  bool complete() const { return status.ok() && !cancelled; }
  // Counts the errors and warnings of the findings.
  void count();
  // "2 errors, 1 warning" in a language (0, 1, -1 G:Language).
  QString countText(int language = -1) const;
};

// Checks the transmitter and the payers with these record numbers, in the order
// given, with their recipients that get a slip. The progress is told the
// recipients read out of those on file; returning false cancels.
CheckOutcome checkReturn(Session& session, const std::vector<int32_t>& payers, const Progress& progress = {});

// The payers the filing run would file: the operator's (G:User) tag rows of job 7
// in payer-name order that the job-7 list shows; `status` receives a read failure.
std::vector<int32_t> payersTaggedForFiling(Session& session, Status* status);

}  // namespace t4e::filing
