/*
 * Checks the rules a recipient record passes through before it is stored: the name is composed,
 * total boxes are derived from their parts, the slip flag is set, and the address and the limit on
 * filled boxes are judged. The cases work on Employee values in memory and set amounts by box
 * number through one helper. completeRecipient brings the flag, the country and both verdicts
 * together, so its cases also fix the order in which these happen.
 */
#include <gtest/gtest.h>

#include "maintenance/recipient_rules.h"
#include "test_support.h"

using namespace t4e;

namespace {
// The amount is in hundredths, so 10000 stands for 100.00. The lookup result is dereferenced
// unchecked, so the number must be that of an existing box.
void setBox(Employee& e, const char* number, int64_t scaled) {
  field::setInt(*slipBoxField(number), &e, scaled);
}
}  // namespace

TEST(FullName, ComposedFromItsParts) {
  struct Case { const char* surname; const char* given; const char* initial; const char* name; };
  // The comma stands as soon as one part is filled, even without a surname. An initial alone keeps
  // the empty place of the given name, which gives two spaces after the comma, while a surname
  // alone gets no trailing space.
  const Case cases[] = {
      {"Smith", "Ann", "B", "Smith, Ann B"},
      {"Smith", "", "", "Smith,"},
      {"", "", "B", ",  B"},
      {"", "Ann", "", ", Ann"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    Employee e;
    e.SURNAME_1 = c.surname;
    e.GIVEN_1 = c.given;
    e.INITIAL_1 = c.initial;
    // A second line left from before must not survive composing.
    e.NAME_02 = "second line";
    composeFullName(e);
    EXPECT_EQ(e.NAME_01.str(), QString(c.name)) << c.surname << "/" << c.given << "/" << c.initial;
    EXPECT_TRUE(e.NAME_02.isBlank());
  }
}

TEST(DerivedBoxes, TotalsOfTheirParts) {
  Employee e;
  setBox(e, "15", 10000);
  setBox(e, "17", 5000);
  setBox(e, "33", 2500);
  setBox(e, "26", 1234);
  setBox(e, "27", -234);
  // An empty result means that both totals fit. Box 14 is 10000 + 5000 + 2500 = 17500, and box 30
  // is 1234 - 234 = 1000, so negative parts are subtracted.
  EXPECT_FALSE(deriveBoxes(e));
  EXPECT_EQ(e.T4E_14_TOTALBENEFITSPAID.scaled, 17500);
  EXPECT_EQ(e.T4E_30_TOTALREPAYMENT.scaled, 1000);
}

TEST(DerivedBoxes, ASumBeyondItsBoxIsRefusedNotWrapped) {
  Employee e;
  setBox(e, "33", 999999999);  // 9 999 999.99, the most box 33 holds
  setBox(e, "15", 100);
  // 42 is a marker: the sum 1000000099 is too large, and the old total must stay rather than be
  // cut or cleared. The result names the total box that overflowed.
  e.T4E_14_TOTALBENEFITSPAID.set(42);
  EXPECT_EQ(deriveBoxes(e), QString("14"));
  EXPECT_EQ(e.T4E_14_TOTALBENEFITSPAID.scaled, 42);
  Employee r;
  setBox(r, "26", 999999999);
  setBox(r, "27", 1);
  EXPECT_EQ(deriveBoxes(r), QString("30"));
}

TEST(SlipFlag, OnlyTheBoxesThatMakeASlip) {
  for (const char* box : {"14", "15", "17", "18", "20", "21", "22", "23", "26"}) {
    Employee e;
    // One hundredth is enough to make a slip.
    setBox(e, box, 1);
    EXPECT_EQ(slipFlag(e), 1) << box;
  }
  for (const char* box : {"24", "27", "30", "33", "36"}) {
    Employee e;
    setBox(e, box, 5000);
    // The repayment rate is filled as well, to show that it does not make a slip either.
    e.T4E_07_REPAYMENTRATE = 30;
    EXPECT_EQ(slipFlag(e), 0) << box;
  }
  Employee negative;
  setBox(negative, "15", -100);
  EXPECT_EQ(slipFlag(negative), 0);
}

TEST(RepaymentRate, ZeroToHundred) {
  EXPECT_TRUE(repaymentRateAccepted(0));
  EXPECT_TRUE(repaymentRateAccepted(100));
  EXPECT_FALSE(repaymentRateAccepted(101));
  EXPECT_FALSE(repaymentRateAccepted(-1));
}

TEST(CompleteRecipient, SixOfTheSevenLimitedBoxes) {
  const QStringList seven = limitedBoxFields();
  ASSERT_EQ(seven.size(), 7);
  Employee six;
  six.PROV = "ON";
  six.COUNTRY_CODE = "CAN";
  for (const char* b : {"18", "24", "26", "27", "33", "36"}) setBox(six, b, 100);
  // Box 30 is judged as it stands: deriving it here from boxes 26 and 27 would give 200 and a
  // seventh filled box.
  setBox(six, "30", -5);  // a negative amount does not count
  RecipientVerdict v = completeRecipient(six, "CAN", 4, 0);
  EXPECT_TRUE(v.maySave);
  EXPECT_EQ(six.PRINT_T4E, 1);  // box 18 and 26 make a slip

  Employee seventh = six;
  setBox(seventh, "30", 5);
  v = completeRecipient(seventh, "CAN", 4, 0);
  EXPECT_FALSE(v.maySave);
  EXPECT_TRUE(v.tooManyLimited);
  EXPECT_EQ(v.limitCaption, "ERROR requiring correction");
  EXPECT_EQ(v.limitText, "A maximum of six, please.");
  EXPECT_EQ(seventh.PRINT_T4E, 1);  // the flag and the country are set all the same
}

TEST(CompleteRecipient, AddressRuleComesFirstAndCountryIsRefreshed) {
  Employee e;
  e.PROV = "ZZ";
  e.COUNTRY_CODE = "CAN";
  // All seven limited boxes are filled, so the limit would fail too if it were judged. The address
  // is judged with the stored CAN, which clashes with ZZ, before FRA replaces it.
  for (const char* b : {"18", "24", "26", "27", "30", "33", "36"}) setBox(e, b, 100);
  RecipientVerdict v = completeRecipient(e, "FRA", 77, 0);
  EXPECT_FALSE(v.maySave);
  EXPECT_FALSE(v.address.ok);
  EXPECT_FALSE(v.tooManyLimited);  // not judged while the address fails
  EXPECT_EQ(e.COUNTRY_CODE.str(), "FRA");
  EXPECT_EQ(e.PDL_COUNTRY, 77);
}

TEST(NewRecipient, DefaultsFromTheSettings) {
  ScratchDir dir;
  GlobalValues g;
  g.defaultProv = "ON";
  g.defaultProvPDL = 190;
  g.defaultCountry = "CAN";
  g.defaultCountryPDL = 4;
  const Employee e = newRecipient(12, g);
  EXPECT_EQ(e.PAYERAUTOINC, 12);
  // The record has no number of its own until it is inserted.
  EXPECT_EQ(e.AUTOINC, 0);
  EXPECT_EQ(e.PROV.str(), "ON");
  EXPECT_EQ(e.PDL_PROV, 190);
  EXPECT_EQ(e.COUNTRY_CODE.str(), "CAN");
  EXPECT_EQ(e.PDL_COUNTRY, 4);
  EXPECT_EQ(e.SIN_1, 0);
  EXPECT_EQ(e.PRINT_T4E, 0);
}

TEST(IdentityLines, NameAddressAndTheProvinceLine) {
  Employee e;
  e.NAME_01 = "Smith, Ann B";
  e.ADDR_01 = "12 Main St";
  e.CITY = "Victoria";
  e.PROV = "BC";
  e.PCODE = "V8W 1A1";
  EXPECT_EQ(recipientIdentityLines(e),
            QStringList({"Smith, Ann B", "12 Main St", "Victoria  BC  V8W 1A1", "", ""}));
  // For ZZ the province and postal code disappear and, unlike in the payer's address block, the
  // country is not shown.
  e.PROV = "ZZ";
  e.COUNTRY_CODE = "FRA";
  EXPECT_EQ(recipientIdentityLines(e), QStringList({"Smith, Ann B", "12 Main St", "Victoria", "", ""}));
}
