/*
 * Judges checkReturn by changes made to a return that starts without findings.
 * CheckedReturn::build stores a transmitter, a payer and two recipients on the chosen engine; a
 * test then alters stored records and calls check. The table in cases() drives ReturnCheckRule,
 * where one crafted change must give one finding, and is also the list that checkRules() is
 * compared with. Other tests judge facts held in memory, add enough slips to overflow a total, or
 * lead a FilingChain through name, payers, check and making, in that order. The last test checks
 * seeded demonstration data.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

#include "filing/filed_amount_problem.h"
#include "filing/filing_chain.h"
#include "filing/filing_records.h"
#include "filing/filing_support.h"
#include "filing/return_check.h"
#include "filing/return_check_facts.h"
#include "filing/work_files.h"
#include "maintenance/identifiers.h"
#include "maintenance/seed_data.h"
#include "pg_server.h"
#include "selection/listing.h"
#include "selection/tag_walks.h"

using namespace t4e;
using namespace t4e::filing;

namespace {

// Nine-digit numbers that pass the check digit, for recipients that differ.
int32_t validSin(int32_t eight) {
  // Tries the ten possible last digits behind an eight-digit root. For 12345678 the digit 2 passes
  // and gives 123456782, while 123456789 does not pass and serves below as an invalid number. With
  // roots of up to eight digits the product stays within int32_t.
  for (int d = 0; d < 10; ++d)
    if (sinOrBnPasses(eight * 10 + d)) return eight * 10 + d;
  // Zero would count as a missing SIN and raise a SinZero warning, so a failed search would show
  // in the tests.
  return 0;
}

// A clean return on the engine of the case: the transmitter with every value the
// return needs, one payer (A1) and two recipients with slips. Each case changes
// one record and the check finds exactly the one finding of its rule.
class CheckedReturn : public FilingRecords {
 public:
  using FilingRecords::session;
  // GTEST_SKIP returns from this function only, but gtest does not run the test body once set-up
  // has been marked as skipped. The derived fixtures call build from their own SetUp because the
  // engine comes from their parameter.
  void build(TestEngine engine) {
    if (!useEngine(engine)) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
    // The engine has to be chosen before the base fixture stores its records, or they would land
    // on another engine than the one under test.
    FilingRecords::SetUp();
    changeTransmitter([](Transmitter& t) { t.TECHEMAIL = "pat@northern.example"; });
    payer = addPayer("Alpha Inc", "1", "A1");
    first = addRecipient(payer, "Smith", 123456, [](Employee& e) {
      e.SIN_1 = validSin(12345678);
      // Box 15 holds 1,000.00 of the 1,234.56 in box 14, so the clean return passes the
      // Box14BelowParts rule. The case that adds 300.00 in box 17 brings the parts to 1,300.00 and
      // breaks it.
      e.T4E_15_REGULARBENEFITS.set(100000);
    });
    second = addRecipient(payer, "Jones", 5000, [](Employee& e) {
      // Another root than the first recipient's, so that the clean return has no SIN twice.
      e.SIN_1 = validSin(13069254);
      e.USER_ID = "";  // a recipient without a number is named by its record number
    });
  }

  // Left empty so that nothing is stored before a derived fixture has called build with its
  // engine.
  void SetUp() override {}

  void changeTransmitter(const std::function<void(Transmitter&)>& change) {
    File<Transmitter> f(session, kTransmitterFile);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(f.fetchByAutoNumber(1).ok());
    change(f.rec);
    ASSERT_TRUE(f.update().ok());
  }
  // The payer is read again for each change, so that the update keeps the slip counter and
  // whatever earlier changes have stored. A failed ASSERT ends this helper only, not the test that
  // called it.
  void changePayer(const std::function<void(Payer&)>& change) {
    File<Payer> f(session, payerFileName);
    ASSERT_TRUE(f.open().ok());
    ASSERT_TRUE(f.fetchByAutoNumber(payer).ok());
    change(f.rec);
    ASSERT_TRUE(f.update().ok());
  }
  void changeRecipient(int32_t number, const std::function<void(Employee&)>& change) {
    File<Employee> f(session, recipientFileName);
    ASSERT_TRUE(f.open().ok());
    f.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(payer)});
    Status s;
    // The loop stops at the wanted recipient or at the first failing status. The ASSERT after it
    // tells the two apart, so that the change cannot land on whichever record was read last.
    while ((s = f.next()).ok() && f->AUTOINC != number) {}
    ASSERT_TRUE(s.ok());
    change(f.rec);
    ASSERT_TRUE(f.update().ok());
  }

  // Checks the fixture's own payer only; a test that adds a second payer calls checkReturn itself
  // with both numbers.
  CheckOutcome check() { return checkReturn(session, {payer}); }

  int32_t payer = 0, first = 0, second = 0;
};

class ReturnCheck : public CheckedReturn, public ::testing::WithParamInterface<TestEngine> {
 protected:
  void SetUp() override { build(GetParam()); }
};

// One row of the rule table: the change to make, and the rule, severity, field and owner of the
// single finding expected from it. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct Case {
  const char* name;
  CheckRule rule;
  Severity severity;
  const char* field;
  bool aboutRecipient;   // the finding names the first recipient (else none)
  bool aboutPayer;       // the finding names the payer (else the transmitter)
  std::function<void(CheckedReturn&)> craft;
};

// One case per rule, each crafted with the least change that breaks it.
const std::vector<Case>& cases() {
  using R = CheckRule;
  constexpr Severity E = Severity::Error, W = Severity::Warning;
  // A local static is built on the first call. That matters because the suite registration at the
  // end of the file already asks for cases().size() before any test runs.
  static const std::vector<Case> all = {
      {"NoTransmitter", R::NoTransmitter, E, "TRA:NAME01", false, false, [](CheckedReturn& t) {
         // With the record gone, the rules about its name, phone and other values must keep
         // silent, or the single finding expected would become several.
         File<Transmitter> f(t.session, kTransmitterFile);
         ASSERT_TRUE(f.open().ok());
         ASSERT_TRUE(f.fetchByAutoNumber(1).ok());
         ASSERT_TRUE(f.remove().ok());
       }},
      {"TransmitterNumberMissing", R::TransmitterNumber, E, "TRA:FEDMMNUMBER", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.FEDMMNUMBER = 0; }); }},
      {"TransmitterNameBlank", R::TransmitterName, E, "TRA:NAME01", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.NAME01 = "   "; }); }},
      {"TransmitterTypeBlank", R::TransmitterType, E, "TRA:FEDTRANSMITTERTYPE", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.FEDTRANSMITTERTYPE = ""; }); }},
      {"TransmitterContactBlank", R::TransmitterContact, E, "TRA:TECHNAME", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.TECHNAME = ""; }); }},
      {"TransmitterPhoneMissing", R::TransmitterPhone, E, "TRA:TECHPHONE", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.TECHPHONE.set(0); }); }},
      {"TransmitterPhoneWithoutArea", R::TransmitterPhone, E, "TRA:TECHPHONE", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.TECHPHONE.set(5551234); }); }},
      {"TransmitterEmailMissing", R::TransmitterEmail, E, "TRA:TECHEMAIL", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.TECHEMAIL = ""; }); }},
      {"TransmitterEmailMalformed", R::TransmitterEmail, E, "TRA:TECHEMAIL", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.TECHEMAIL = "pat at northern"; }); }},
      {"ReturnTypeWithoutReportCode", R::ReturnTypeCode, E, "TRA:FEDDATATYPE", false, false,
       [](CheckedReturn& t) { t.changeTransmitter([](Transmitter& r) { r.FEDDATATYPE = "4"; }); }},

      {"PayerNameBlank", R::PayerName, E, "PYR:SLIPNAME_01", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.SLIPNAME_01 = ""; }); }},
      {"PayerContactBlank", R::PayerContact, E, "PYR:CONTACTNAME", false, true, [](CheckedReturn& t) {
         t.changePayer([](Payer& p) {
           // CONTACTDEFAULT is set to 0 so that the payer's own contact fields are judged. The
           // phone is filled in, which leaves the blank name as the one thing missing.
           p.CONTACTDEFAULT = 0;
           p.CONTACTPHONE.set(4165550100);
         });
       }},
      {"PayerPhoneMissing", R::PayerPhone, E, "PYR:CONTACTPHONE", false, true, [](CheckedReturn& t) {
         t.changePayer([](Payer& p) {
           p.CONTACTDEFAULT = 0;
           // The reverse of the case before: the name is given and the phone is left out.
           p.CONTACTNAME = "Lee Chan";
         });
       }},
      {"BusinessNumberMissing", R::BusinessNumberMissing, E, "PYR:BUSNUMPD7A", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.BUSNUMPD7A.set(0); }); }},
      {"BusinessNumberCheckDigit", R::BusinessNumberInvalid, E, "PYR:BUSNUMPD7A", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.BUSNUMPD7A.set(1234567890001); }); }},
      {"BusinessNumberReference0000", R::BusinessNumberInvalid, E, "PYR:BUSNUMPD7A", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.BUSNUMPD7A.set(1234567820000); }); }},
      {"BusinessNumberShortRoot", R::BusinessNumberInvalid, E, "PYR:BUSNUMPD7A", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.BUSNUMPD7A.set(46454286 * 10000LL + 1); }); }},
      {"TaxYearBlank", R::TaxYear, E, "PYR:YEAR", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.YEAR = ""; }); }},
      {"TaxYearOfAnotherReturn", R::TaxYear, E, "PYR:YEAR", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.YEAR = "2011"; }); }},
      {"PayerReturnTypeNotTheTransmitters", R::PayerReturnType, E, "PYR:DATAORGAMCXL", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.DATAORGAMCXL = "2"; }); }},
      {"PayerProvinceNotCanadian", R::PayerProvince, E, "PYR:SLIPPROV", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.SLIPPROV = "NY"; }); }},
      {"PayerOutsideWithCanada", R::PayerProvince, E, "PYR:SLIPPROV", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.SLIPPROV = "ZZ"; }); }},
      {"PayerCountryUnknown", R::PayerCountry, E, "PYR:SLIPCOUNTRY_CODE", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.SLIPCOUNTRY_CODE = "XQZ"; }); }},
      {"PayerPostalCodeNotCanadian", R::PayerPostalCode, E, "PYR:SLIPPCODE", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.SLIPPCODE = "90210"; }); }},
      {"PayerZipCodeOfSixDigits", R::PayerPostalCode, E, "PYR:SLIPPCODE", false, true, [](CheckedReturn& t) {
         t.changePayer([](Payer& p) {
           // Province and country move to the United States together with the code, so that the
           // only fault left is a ZIP code of six digits.
           p.SLIPPROV = "NY";
           p.SLIPCOUNTRY_CODE = "USA";
           p.SLIPPCODE = "100011";
         });
       }},
      {"NoSlipRecipient", R::NoSlipRecipient, E, "PYR:NUMBERSLIPST4E", false, true, [](CheckedReturn& t) {
         t.changeRecipient(t.first, [](Employee& e) { e.PRINT_T4E = 0; });
         t.changeRecipient(t.second, [](Employee& e) { e.PRINT_T4E = 0; });
         // The stored counter is set to 0 to agree with two recipients without slips; otherwise
         // the case would also hold the condition of SlipCounterDiffers.
         t.changePayer([](Payer& p) { p.NUMBERSLIPST4E = 0; });
       }},
      {"SlipCounterDiffers", R::SlipCounterDiffers, W, "PYR:NUMBERSLIPST4E", false, true,
       [](CheckedReturn& t) { t.changePayer([](Payer& p) { p.NUMBERSLIPST4E = 5; }); }},

      {"SurnameBlank", R::Surname, E, "EMP:SURNAME_1", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.SURNAME_1 = ""; }); }},
      {"SinCheckDigit", R::SinInvalid, E, "EMP:SIN_1", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.SIN_1 = 123456789; }); }},
      {"SinOfEightDigits", R::SinInvalid, E, "EMP:SIN_1", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.SIN_1 = 46454286; }); }},
      {"SinZero", R::SinZero, W, "EMP:SIN_1", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.SIN_1 = 0; }); }},
      {"SinTwiceUnderOnePayer", R::SinTwice, W, "EMP:SIN_1", false, true,  // the second of the two
       [](CheckedReturn& t) { t.changeRecipient(t.second, [](Employee& e) { e.SIN_1 = validSin(12345678); }); }},
      {"ProvinceNotAState", R::Province, E, "EMP:PROV", true, true, [](CheckedReturn& t) {
         t.changeRecipient(t.first, [](Employee& e) {
           e.COUNTRY_CODE = "USA";
           e.PROV = "ON";
           // The postal code takes the shape of a ZIP code along with the new country, which
           // leaves ON as the only value that does not suit the United States.
           e.PCODE = "10001";
         });
       }},
      {"CountryUnknown", R::Country, E, "EMP:COUNTRY_CODE", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.COUNTRY_CODE = "QQQ"; }); }},
      {"PostalCodeMisshapen", R::PostalCode, E, "EMP:PCODE", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.PCODE = "M4C 1B"; }); }},
      {"AmountBelowZero", R::AmountNegative, E, "EMP:T4E_26_OVERPAYMENTREPAID", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.T4E_26_OVERPAYMENTREPAID.set(-100); }); }},
      {"SlipOfZeros", R::AllBoxesZero, W, "EMP:T4E_14_TOTALBENEFITSPAID", true, true, [](CheckedReturn& t) {
         t.changeRecipient(t.first, [](Employee& e) {
           e.T4E_14_TOTALBENEFITSPAID.set(0);
           // Box 15 has to go to zero as well. With its 1,000.00 still there the slip would not be
           // all zeros, and box 14 would be below its parts instead.
           e.T4E_15_REGULARBENEFITS.set(0);
         });
       }},
      {"Box14BelowBoxes15And17", R::Box14BelowParts, W, "EMP:T4E_14_TOTALBENEFITSPAID", true, true,
       [](CheckedReturn& t) { t.changeRecipient(t.first, [](Employee& e) { e.T4E_17_EMPLOYMENTBENEFITS.set(30000); }); }},
  };
  return all;
}

}  // namespace

TEST_P(ReturnCheck, ACleanReturnHasNoFinding) {
  const CheckOutcome o = check();
  ASSERT_TRUE(o.complete()) << o.status.errorText.toStdString();
  // Adds one failure per finding with its message, so that a return that is no longer clean says
  // what is wrong as well as how much.
  for (const Finding& f : o.findings) ADD_FAILURE() << f.message(0).toStdString();
  EXPECT_EQ(o.countText(0), "0 errors, 0 warnings");
}

// Runs one row of the table on one engine. The parameter carries the row's index, which both the
// test and the name generator look up in cases().
class ReturnCheckRule : public CheckedReturn,
                        public ::testing::WithParamInterface<std::tuple<TestEngine, size_t>> {
 protected:
  void SetUp() override { build(std::get<0>(GetParam())); }
};

TEST_P(ReturnCheckRule, CraftedFindsExactlyItsFinding) {
  {
    const Case& c = cases()[std::get<1>(GetParam())];
    c.craft(*this);
    const CheckOutcome o = check();
    ASSERT_TRUE(o.complete()) << o.status.errorText.toStdString();
    // Printed before the count is asserted, so that a case with too many findings still shows what
    // they were.
    for (const Finding& g : o.findings) std::printf("  %s\n", qPrintable(g.message(0)));
    // This must be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(o.findings.size(), 1u);
    const Finding& f = o.findings.front();
    EXPECT_EQ(f.rule, c.rule) << f.message(0).toStdString();
    EXPECT_EQ(f.severity(), c.severity);
    EXPECT_EQ(f.field, c.field);
    // A finding about the transmitter carries payer 0 and an empty payer number.
    EXPECT_EQ(f.payer, c.aboutPayer ? payer : 0);
    EXPECT_EQ(f.payerId, c.aboutPayer ? "A1" : "");
    // A repeated SIN is reported at the second recipient, where the repetition shows. A finding
    // that concerns no recipient carries 0.
    const int32_t recipient = c.aboutRecipient ? first : (c.rule == CheckRule::SinTwice ? second : 0);
    EXPECT_EQ(f.recipient, recipient);
    if (c.rule == CheckRule::SinTwice) {
      EXPECT_EQ(f.recipientNumber, "#" + QString::number(second));
    }
    EXPECT_EQ(o.errors + o.warnings, 1);
    // Together with the sum above, this proves that the other counter is zero.
    EXPECT_EQ(c.severity == Severity::Error ? o.errors : o.warnings, 1);
    // Both languages say it, with the values in place.
    EXPECT_FALSE(f.message(0).contains('%'));
    EXPECT_FALSE(f.message(1).contains('%'));
    // Equal texts would mean that one language had been given the words of the other.
    EXPECT_NE(f.message(0), f.message(1));
  }
}

// Every rule of the table has its crafted case above.
TEST(ReturnCheckRules, EveryRuleHasOneTestAndItsMessagesInBothLanguages) {
  // A set, because several cases may break the same rule in different ways; TransmitterPhone, for
  // one, has a missing number and a number without area code.
  std::set<CheckRule> crafted;
  for (const Case& c : cases()) crafted.insert(c.rule);
  for (const CheckRuleRow& row : checkRules()) {
    SCOPED_TRACE(row.english);
    // A rule judges either the transmitter, a payer or a recipient, and which of the three
    // functions is set decides that. None would leave the rule without a test, and two would make
    // its subject unclear.
    const int tests = (row.transmitter ? 1 : 0) + (row.payer ? 1 : 0) + (row.recipient ? 1 : 0);
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(QString::fromUtf8(row.french).size() > 0);
    // The totals beyond 13 digits need ten thousand slips: the totals' own tests
    // cover them; a repayment rate over 100 the file layer refuses to store (the
    // test below judges one on its facts).
    if (row.rule != CheckRule::TotalTooLarge && row.rule != CheckRule::RepaymentRate) {
      EXPECT_TRUE(crafted.count(row.rule));
    }
  }
}

// Values the file layer never stores, judged by the rules all the same: a file
// from elsewhere may hold them.
TEST(ReturnCheckRules, ValuesBeyondTheFieldsAreFound) {
  Employee e;
  e.T4E_07_REPAYMENTRATE = 101;
  CheckCodes codes;
  // The facts are built once, yet the second judgement must see the rate of 100 set later, so they
  // have to refer to e and not hold a copy of it.
  const RecipientFacts rf{e, codes, {}, false};
  Verdict v;
  ASSERT_TRUE(checkRule(CheckRule::RepaymentRate).recipient(rf, &v));
  EXPECT_EQ(v.args, QStringList({"101"}));
  // 100 is the largest rate accepted, and 101 the first one found.
  e.T4E_07_REPAYMENTRATE = 100;
  EXPECT_FALSE(checkRule(CheckRule::RepaymentRate).recipient(rf, &v));

  TransmitterFacts tf;
  tf.present = true;
  // The accepted numbers run from 1 to 999999, so the values tried are the two neighbours of that
  // range and one below zero.
  for (const int32_t number : {0, -5, 1000000}) {
    tf.record.FEDMMNUMBER = number;
    EXPECT_TRUE(checkRule(CheckRule::TransmitterNumber).transmitter(tf, &v)) << number;
  }
  tf.record.FEDMMNUMBER = 999999;
  EXPECT_FALSE(checkRule(CheckRule::TransmitterNumber).transmitter(tf, &v));
}

// The changes are stored in another order than the one expected, so the order of the findings has
// to come from the check itself. Three of them are errors, and Young's zero SIN is the one
// warning, which also tests the singular in both languages.
TEST_P(ReturnCheck, FindingsComeTransmitterFirstThenByPayerAndRecipient) {
  const int32_t beta = addPayer("Beta Corp", "1", "B2");
  addRecipient(beta, "Young", 100, [](Employee& e) { e.SIN_1 = 0; });
  changeTransmitter([](Transmitter& t) { t.TECHEMAIL = ""; });
  changeRecipient(second, [](Employee& e) { e.SIN_1 = 123456789; });
  changePayer([](Payer& p) { p.BUSNUMPD7A.set(0); });
  const CheckOutcome o = checkReturn(session, {payer, beta});
  ASSERT_EQ(o.findings.size(), 4u);
  EXPECT_EQ(o.findings[0].rule, CheckRule::TransmitterEmail);
  EXPECT_EQ(o.findings[1].rule, CheckRule::BusinessNumberMissing);  // the payer before its recipients
  EXPECT_EQ(o.findings[2].rule, CheckRule::SinInvalid);
  EXPECT_EQ(o.findings[3].rule, CheckRule::SinZero);
  EXPECT_EQ(o.findings[3].payerId, "B2");
  EXPECT_EQ(o.countText(0), "3 errors, 1 warning");
  EXPECT_EQ(o.countText(1), "3 erreurs, 1 avertissement");
}

// A payer's totals beyond their 13 digits are found as the filing run adds the
// slips: at the recipient whose slip no longer fits, and only when one total does
// not fit (slips whose largest amounts could, but whose boxes differ, are fine).
class CheckedTotals : public CheckedReturn, public ::testing::WithParamInterface<bool> {
 protected:
  // One engine is enough here, since the parameter varies the boxes and not the storage.
  void SetUp() override { build(TestEngine::Folder); }
};

TEST_P(CheckedTotals, ATotalTooLargeIsFoundAtTheSlipWhereItOverflows) {
  // With one box, all slips add to box 14 and its total overflows. With two, they alternate
  // between boxes 14 and 22, so that each total stays near half the limit.
  const bool oneBox = GetParam();
  constexpr int kSlips = 10001;  // 10 000 slips of 9 999 999.99 still fit 13 digits
  constexpr int64_t kLargest = 999999999;
  {
    // The file is opened before the transaction starts, as no file opens inside a change.
    File<Employee> f(session, recipientFileName);
    ASSERT_TRUE(f.open().ok());
    Transaction t(session);
    for (int i = 0; i < kSlips; ++i) {
      f.prime();
      f->PAYERAUTOINC = payer;
      f->NAME_01 = QString("Many %1").arg(i);
      f->SURNAME_1 = "Many";
      f->USER_ID = QString("M%1").arg(i);
      f->PROV = "ON";
      f->PCODE = "M4C 1B5";
      // The roots start at 20000000 and grow with i, so no number repeats and none equals those of
      // the clean return's two recipients.
      f->SIN_1 = validSin(20000000 + i);
      f->PRINT_T4E = 1;
      (oneBox || i % 2 == 0 ? f->T4E_14_TOTALBENEFITSPAID : f->T4E_22_INCOMETAX).set(kLargest);
      ASSERT_TRUE(f.insert().ok());
    }
    ASSERT_TRUE(t.commit().ok());
  }
  // These slips were inserted directly into the file and not through addRecipient, so the payer's
  // counter is raised by hand. Otherwise SlipCounterDiffers would add a warning to the two-box
  // run, which expects none.
  changePayer([&](Payer& p) { p.NUMBERSLIPST4E += kSlips; });
  const CheckOutcome o = check();
  ASSERT_TRUE(o.complete());
  std::vector<Finding> totals;
  for (const Finding& f : o.findings)
    if (f.rule == CheckRule::TotalTooLarge) totals.push_back(f);
  if (!oneBox) {
    EXPECT_TRUE(totals.empty());
    EXPECT_EQ(o.errors + o.warnings, 0);
    return;
  }
  // The clean return's two recipients come first (box 14: 1 234.56 and 50.00).
  int64_t total = 123456 + 5000;
  int at = 0;
  // Finds the index of the first slip that no longer fits. After 9999 slips the total is 9 999 000
  // 118 457; one more makes 10 000 000 118 456, which has 14 digits, so at ends at 9999.
  for (; total + kLargest <= 9999999999999; ++at) total += kLargest;
  // Only the name and the number are filled in, which is enough for describeRecipient to give the
  // text that the finding must quote.
  Employee overflowing;
  overflowing.NAME_01 = QString("Many %1").arg(at);
  overflowing.USER_ID = QString("M%1").arg(at);
  // One more slip follows the overflowing one, yet the total is reported once.
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].args, QStringList({"14", describeRecipient(overflowing)}));
  EXPECT_EQ(totals[0].field, "EMP:T4E_14_TOTALBENEFITSPAID");
  EXPECT_EQ(totals[0].recipient, 0);  // the payer's finding
  EXPECT_EQ(o.errors, 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CheckedTotals, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OneBox" : "TwoBoxes"); });

// The filing run checks first: with an error it writes no work file and no XML.
TEST_P(ReturnCheck, TheFilingRunWithAnErrorWritesNothing) {
  changeRecipient(first, [](Employee& e) { e.SURNAME_1 = ""; });
  tag(payer, "Alpha Inc");
  FilingChain chain;
  ASSERT_TRUE(chain.chooseName(std::make_pair(48151623, 1)));
  // The chain takes the name and the tagged payers before it can check, and each step is asserted
  // so that a refused step is not mistaken for a finding.
  ASSERT_TRUE(chain.payersSelected(tagPayersForFiling(session, {payer})));
  const CheckOutcome& o = chain.checkFirst(session);
  EXPECT_EQ(o.errors, 1);
  EXPECT_TRUE(chain.stopped());
  EXPECT_EQ(chain.stopCaption(0), "Return Not Made");
  EXPECT_TRUE(chain.stopText(0).contains("found 1 error, 0 warnings")) << chain.stopText(0).toStdString();
  chain.makeReturn(session);  // a stopped run makes nothing
  // The chain stays at the check step: makeReturn must leave it there and not move it on to the
  // reports.
  EXPECT_EQ(chain.next(), FilingStep::Check);
  for (const char* f : {kReturnWorkFile, kSummaryWorkFile, kSlipWorkFile}) EXPECT_FALSE(QFile::exists(f)) << f;
  EXPECT_FALSE(QFile::exists(chain.xmlPath()));
}

// Warnings alone wait for the operator: No ends the run, Yes makes the return.
TEST_P(ReturnCheck, WarningsAloneAskAndNoEndsTheRun) {
  changeRecipient(first, [](Employee& e) { e.SIN_1 = 0; });
  tag(payer, "Alpha Inc");
  // No comes first because both rounds use the same file name; after the Yes round the XML exists,
  // and its absence could no longer be tested.
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn);
    FilingChain chain;
    ASSERT_TRUE(chain.chooseName(std::make_pair(48151623, 1)));
    ASSERT_TRUE(chain.payersSelected(tagPayersForFiling(session, {payer})));
    EXPECT_EQ(chain.checkFirst(session).warnings, 1);
    ASSERT_TRUE(chain.awaitingWarnings());
    // The call returns whether the run goes on, which is the operator's own answer.
    EXPECT_EQ(chain.warningsAnswered(goOn), goOn);
    EXPECT_EQ(chain.stopCaption(0), "");  // the operator said it all
    chain.makeReturn(session);
    EXPECT_EQ(chain.next(), goOn ? FilingStep::InternalReport : FilingStep::Check);
    EXPECT_EQ(QFile::exists(chain.xmlPath()), goOn);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReturnCheck, T4E_BOTH_ENGINES);
// Each case runs on both engines, so a rule has to give the same finding whether the records lie
// in a folder or on a server.
INSTANTIATE_TEST_SUITE_P(Rules, ReturnCheckRule,
                         ::testing::Combine(::testing::Values(TestEngine::Folder, TestEngine::Server),
                                            ::testing::Range(size_t(0), cases().size())),
                         [](const auto& info) {
                           // The engine is added to the case name because each case occurs twice
                           // and gtest needs distinct names.
                           return std::string(cases()[std::get<1>(info.param)].name) +
                                  (std::get<0>(info.param) == TestEngine::Folder ? "_Folder" : "_Server");
                         });

// Demonstration data is clean: the payers the filing list shows, with their
// recipients, give no finding (the seed's unknown SINs and missing business
// numbers start further on, with more payers and recipients).
TEST(ReturnCheckSeed, ACleanSeedGivesNoFinding) {
  ScratchDir dir;
  // The code tables must be in place before the check, which looks up countries and provinces.
  ASSERT_TRUE(ensureCodeTables().ok());
  SeedOptions seed;
  seed.payers = 8;
  seed.recipientsPerPayer = 6;
  ASSERT_TRUE(seedData(seed, nullptr).ok());
  Session session;
  globals().update([](GlobalValues& g) { g.user = 1; });
  PayerListing listing(session, job::InternetFiling);
  ASSERT_TRUE(listing.open().ok());
  std::vector<int32_t> payers;
  ASSERT_TRUE(forEachListed(listing, {}, [&](int32_t n) { payers.push_back(n); }).ok());
  // Eight payers are seeded and the filing list shows seven. The exact count also keeps the test
  // from passing on an empty list, which would give no finding either.
  ASSERT_EQ(payers.size(), 7u);
  const CheckOutcome o = checkReturn(session, payers);
  ASSERT_TRUE(o.complete());
  for (const Finding& f : o.findings) ADD_FAILURE() << f.payerId.toStdString() << ": " << f.message(0).toStdString();
}
