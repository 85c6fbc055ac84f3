/*
 * Checks the rules for identification numbers and for matching a province with a country. Social
 * insurance and business numbers share one check-digit test; a business number is first reduced to
 * its root.
 */
#include <gtest/gtest.h>

#include "maintenance/identifiers.h"
#include "shell/formats.h"

using namespace t4e;

TEST(CheckDigit, SinAndBusinessNumberRoots) {
  struct Case { int32_t n; bool passes; };
  // Digits in odd places are added as they are, those in even places doubled with their digits
  // summed. 123456782 gives 18 + 22 = 40, a multiple of ten, so it passes.
  const Case cases[] = {
      {0, true},             // the agreed value for a number not known
      {99999999, false},     // fewer than nine digits
      {100000000, false},
      {-1, false},
      {-123456782, false},
      {123456782, true},
      {123456789, false},    // A = 25, B = 22, total 47
      {1234567820, true},    // ten digits: judged on the first nine
      {1234567891, false},
      {46454286, false},
      {130692544, true},
      {193456787, true},
      {999999998, true},
      {INT32_MAX, false},    // 214748364 fails
  };
  for (const Case& c : cases) EXPECT_EQ(sinOrBnPasses(c.n), c.passes) << c.n;
}

TEST(CheckDigit, BusinessNumberIsJudgedOnItsRoot) {
  // The root is what remains without the last four digits.
  EXPECT_EQ(businessNumberRoot(1234567820001), 123456782);
  EXPECT_TRUE(businessNumberPasses(1234567820001));
  EXPECT_TRUE(businessNumberPasses(0));
  EXPECT_FALSE(businessNumberPasses(1234567890001));
  EXPECT_FALSE(businessNumberPasses(12345678200));  // root of seven digits
  EXPECT_FALSE(businessNumberPasses(-1234567820001));
}

TEST(AddressRule, OutsideCodeRefusesCanadaAndUsaOnly) {
  struct Case { const char* prov; const char* country; bool ok; };
  // Only the exact code ZZ triggers the rule, so "zz" passes. Trailing blanks in the country are
  // ignored, but CANA is not CAN.
  const Case cases[] = {
      {"ZZ", "CAN", false}, {"ZZ", "USA", false}, {"ZZ", "USA ", false},
      {"ZZ", "FRA", true},  {"ZZ", "", true},     {"BC", "USA", true},
      {"NY", "CAN", true},  {"zz", "CAN", true},  {"ZZ", "CANA", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkAddress(c.prov, c.country, 0).ok, c.ok) << c.prov << "/" << c.country;
}

TEST(AddressRule, MessageFollowsTheLanguage) {
  const AddressVerdict en = checkAddress("ZZ", "CAN", 0);
  EXPECT_EQ(en.caption, "ERROR requiring correction");
  EXPECT_EQ(en.text, "Mismatched province and country");
  const AddressVerdict fr = checkAddress("ZZ", "CAN", 1);
  EXPECT_EQ(fr.caption, "ERREUR - Correction requise");
  EXPECT_EQ(fr.text, "Le province n'existe pas dans ce pays.");
}
