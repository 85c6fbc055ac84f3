/*
 * Checks that a typed amount is either read exactly or refused with a message naming the box, and
 * that the limit is worded to match.
 */
#include <gtest/gtest.h>

#include "maintenance/amount_limits.h"
#include "test_support.h"

using namespace t4e;

TEST(AmountLimits, RefusedBeyondTheDigitsNeverCut) {
  struct Case { const char* typed; int digits; bool ok; int64_t scaled; const char* says; };
  // The digit count includes the decimals: 7 digits with 2 decimals leave five before the point,
  // hence 99,999.99. Accepted amounts come back in hundredths, so -12.5 gives -1250. Trailing
  // zeros do not count as decimals: 12.3400 passes, 12.345 does not.
  const Case cases[] = {
      {"99999.99", 7, true, 9999999, ""},
      {"99,999.99", 7, true, 9999999, ""},
      {"", 7, true, 0, ""},
      {"-12.5", 7, true, -1250, ""},
      {"100000.00", 7, false, 0, "Box 15 holds at most 99,999.99."},
      {"1000000", 7, false, 0, "Box 15 holds at most 99,999.99."},
      {"9999999.99", 9, true, 999999999, ""},
      {"10000000", 9, false, 0, "Box 15 holds at most 9,999,999.99."},
      {"12.345", 7, false, 0, "Box 15 takes at most 2 decimals."},
      {"12.3400", 7, true, 1234, ""},
      {"12a", 7, false, 0, "Box 15 takes an amount in digits"},
  };
  for (const Case& c : cases) {
    const AmountEntry e = readAmount(c.typed, c.digits, 2, "Box 15");
    EXPECT_EQ(e.ok, c.ok) << c.typed;
    if (c.ok) EXPECT_EQ(e.scaled, c.scaled) << c.typed;
    else EXPECT_TRUE(e.text.startsWith(c.says)) << c.typed << ": " << e.text.toStdString();
  }
}

TEST(AmountLimits, LargestAmountOfAField) {
  EXPECT_EQ(largestAmountText(7, 2), "99,999.99");
  EXPECT_EQ(largestAmountText(11, 2), "999,999,999.99");
  EXPECT_EQ(largestAmountText(5, 0), "99,999");
}
