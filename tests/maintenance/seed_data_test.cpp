/*
 * Seeds a scratch directory with generated payers and recipients, reads everything back and checks
 * it. Equal seeds must give equal records, and each recipient must meet the rules that the
 * maintenance code applies to hand-typed ones. The counters in the payer records are compared with
 * a fresh count of the recipients. The last case drives the same seeding through the command line
 * and looks at its exit codes.
 */
#include <gtest/gtest.h>

#include "cli_support.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/seed_data.h"
#include "records/records.h"
#include "test_support.h"

using namespace t4e;

namespace {

struct Dump {
  std::vector<Payer> payers;
  std::vector<Employee> recipients;
};

// Opens the files of the current scratch directory by name, so it has to run while that directory
// exists. The recipients come in order of their payer.
Dump readAll() {
  Dump d;
  Session s;
  File<Payer> p(s, payerFileName);
  File<Employee> e(s, recipientFileName);
  EXPECT_TRUE(p.open().ok());
  EXPECT_TRUE(e.open().ok());
  p.setOrder(0);
  while (p.next().ok()) d.payers.push_back(p.rec);
  e.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"));
  while (e.next().ok()) d.recipients.push_back(e.rec);
  return d;
}

// The records are copied out before the return, since the scratch directory goes away with this
// function. 16 payers with 40 recipients each make 640.
Dump seeded(uint64_t seed) {
  ScratchDir dir;
  SeedOptions o;
  o.payers = 16;
  o.recipientsPerPayer = 40;
  o.seed = seed;
  o.batch = 100;
  SeedResult r;
  EXPECT_TRUE(seedData(o, &r).ok());
  EXPECT_EQ(r.payersAdded, 16);
  EXPECT_EQ(r.recipientsAdded, 640);
  EXPECT_TRUE(r.operatorAdded);
  EXPECT_TRUE(r.transmitterAdded);
  return readAll();
}

}  // namespace

TEST(Seed, SameSeedSameData) {
  const Dump a = seeded(7), b = seeded(7), c = seeded(8);
  ASSERT_EQ(a.recipients.size(), b.recipients.size());
  for (size_t i = 0; i < a.payers.size(); ++i)
    EXPECT_TRUE(sameRecord(payerLayout(), &a.payers[i], &b.payers[i])) << i;
  for (size_t i = 0; i < a.recipients.size(); ++i)
    EXPECT_TRUE(sameRecord(employeeLayout(), &a.recipients[i], &b.recipients[i])) << i;
  // Both names are joined, so another seed may repeat one of them by chance without failing the
  // test.
  EXPECT_NE(a.payers[0].SLIPNAME_01.str() + a.recipients[0].NAME_01.str(),
            c.payers[0].SLIPNAME_01.str() + c.recipients[0].NAME_01.str());
}

TEST(Seed, EveryRecordFollowsTheRulesAndTheCountersAreExact) {
  const Dump d = seeded(3);
  std::map<int32_t, std::pair<int, int>> counts;
  int withoutSlip = 0, abroad = 0, us = 0;
  std::set<QString> provinces;
  for (const Employee& stored : d.recipients) {
    // The totals are derived again on a copy and compared with the stored ones, which shows that
    // seeding stored them already derived.
    Employee e = stored;
    EXPECT_TRUE(sinOrBnPasses(e.SIN_1)) << e.SIN_1;
    EXPECT_FALSE(deriveBoxes(e));
    EXPECT_EQ(e.T4E_14_TOTALBENEFITSPAID, stored.T4E_14_TOTALBENEFITSPAID);
    EXPECT_EQ(e.T4E_30_TOTALREPAYMENT, stored.T4E_30_TOTALREPAYMENT);
    EXPECT_EQ(stored.PRINT_T4E, slipFlag(stored));
    EXPECT_LE(limitedBoxesFilled(stored), 6);
    EXPECT_TRUE(repaymentRateAccepted(stored.T4E_07_REPAYMENTRATE));
    EXPECT_TRUE(checkAddress(stored.PROV.str(), stored.COUNTRY_CODE.str(), 0).ok);
    // A payer seen for the first time starts at 0 and 0. The flag is 0 or 1, so adding it counts
    // the slips.
    auto& c = counts[stored.PAYERAUTOINC];
    ++c.first;
    c.second += stored.PRINT_T4E;
    withoutSlip += stored.PRINT_T4E == 0;
    abroad += stored.PROV.str() == "ZZ";
    us += stored.COUNTRY_CODE.str() == "USA";
    provinces.insert(stored.PROV.str());
  }
  // These make sure that the data is varied enough for the checks above to meet recipients without
  // a slip, abroad and in the United States.
  EXPECT_GT(withoutSlip, 0);
  EXPECT_GT(abroad, 0);
  EXPECT_GT(us, 0);
  EXPECT_GE(provinces.size(), 8u);
  int ready = 0;
  for (const Payer& p : d.payers) {
    EXPECT_EQ(p.NUMBERONFILE, counts[p.AUTOINC].first);
    EXPECT_EQ(p.NUMBERSLIPST4E, counts[p.AUTOINC].second);
    EXPECT_TRUE(businessNumberPasses(p.BUSNUMPD7A.scaled));
    // The filing method is compared as text, which orders single digits correctly. A contact name
    // is needed unless the default contact is used.
    const bool isReady = p.YEAR.str() == "2012" && p.FILINGMETHOD.str() >= "3" &&
                         p.DATAORGAMCXL.str() == "1" && p.NUMBERSLIPST4E > 0 &&
                         !p.BUSNUMPD7A.isZero() && (p.CONTACTDEFAULT || !p.CONTACTNAME.isBlank());
    ready += isReady;
  }
  // Of 16 payers, two are left unready: 16 - 16 / 8 = 14.
  EXPECT_EQ(ready, 14);  // every eighth is not
}

TEST(Seed, CommandLine) {
  ScratchDir dir;
  auto run = [&](const QStringList& args) { return cli(dir, QStringList{"seed"} + args).code; };
  // A missing or non-numeric count ends with code 2. The runs share one directory, so the 2 x 3 =
  // 6 recipients at the end also show that the refused runs added none.
  EXPECT_EQ(run({"--payers", "2"}), 2);
  EXPECT_EQ(run({"--payers", "x", "--recipients", "3"}), 2);
  EXPECT_EQ(run({"--payers", "2", "--recipients", "3", "--seed", "5"}), 0);
  EXPECT_EQ(readAll().recipients.size(), 6u);
}
