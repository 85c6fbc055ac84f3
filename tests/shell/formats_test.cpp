/*
 * Pins down how identifiers, amounts and report dates are turned into text, and how typed
 * identifiers are read back. Zero stands for "not entered": it formats as blank and blank parses
 * to 0, while malformed input gives nullopt, so callers can tell the two apart.
 */
#include <gtest/gtest.h>

#include "shell/formats.h"

using namespace t4e;

TEST(Formats, IdentifiersShowTheirPatternAndBlankAtZero) {
  EXPECT_EQ(formatSin(0), "");
  EXPECT_EQ(formatSin(123456782), "123-456-782");
  EXPECT_EQ(formatSin(46454286), "046-454-286");
  EXPECT_EQ(formatSin(1234567820), "1234567820");  // beyond the pattern: its digits
  EXPECT_EQ(formatBusinessNumber(0), "");
  EXPECT_EQ(formatBusinessNumber(1234567820001), "12345 6782 RP0001");
  // Padded to 13 digits, 0000123456782, then split 5, 4 and 4 around the letters.
  EXPECT_EQ(formatBusinessNumber(123456782), "00001 2345 RP6782");
  EXPECT_EQ(formatTelephone(0), "");
  EXPECT_EQ(formatTelephone(6045551234), "(604) 555-1234");
  EXPECT_EQ(formatQuebecIdentifier(12345678900001), "1234567890 RS 0001");
  EXPECT_EQ(formatWholeBlankZero(0), "");
  EXPECT_EQ(formatWholeBlankZero(42), "42");
}

TEST(Formats, ParsingAcceptsTheDisplayFormAndTheDigits) {
  EXPECT_EQ(parseSin("123-456-782"), 123456782);
  EXPECT_EQ(parseSin("123456782"), 123456782);
  EXPECT_EQ(parseSin(""), 0);
  // Dashes may be left out, but not misplaced.
  EXPECT_EQ(parseSin("12-3456-782"), std::nullopt);
  EXPECT_EQ(parseSin("1234567820"), std::nullopt);
  EXPECT_EQ(parseSin("12345678a"), std::nullopt);
  EXPECT_EQ(parseBusinessNumber("12345 6782 RP0001"), 1234567820001);
  EXPECT_EQ(parseBusinessNumber("1234567820001"), 1234567820001);
  // The letters may be lower case or absent, but other letters are rejected.
  EXPECT_EQ(parseBusinessNumber("123456782rp0001"), 1234567820001);
  EXPECT_EQ(parseBusinessNumber(""), 0);
  EXPECT_EQ(parseBusinessNumber("123456782"), std::nullopt);
  EXPECT_EQ(parseBusinessNumber("12345 6782 XX0001"), std::nullopt);
  EXPECT_EQ(parseTelephone("(604) 555-1234"), 6045551234);
  EXPECT_EQ(parseTelephone("6045551234"), 6045551234);
  EXPECT_EQ(parseTelephone("555-1234"), std::nullopt);
}

// The first style flag turns on thousands separators, the second blanks a zero. INT64_MIN is
// included because its magnitude does not fit in int64_t, so plain negation would overflow.
TEST(Formats, AmountsKeepTheirCents) {
  struct Case { int64_t scaled; AmountStyle style; const char* text; };
  const Case cases[] = {
      {123456789, {}, "1,234,567.89"},
      {123456789, {false, false}, "1234567.89"},
      {-5, {}, "-0.05"},
      {-100000, {}, "-1,000.00"},
      {0, {}, "0.00"},
      {0, {true, true}, ""},
      {99999, {}, "999.99"},
      {INT64_MIN, {}, "-92,233,720,368,547,758.08"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatAmount(c.scaled, 2, c.style), c.text) << c.scaled;
  EXPECT_EQ(formatAmount(1234567, 0), "1,234,567");
}

// Language 1 selects French months, accents included; days have no leading zero.
TEST(Formats, ReportDateInBothLanguages) {
  EXPECT_EQ(FnReportDate(QDate(2013, 2, 5), 0), "5 Feb 2013");
  EXPECT_EQ(FnReportDate(QDate(2013, 2, 5), 1), "5 Fév 2013");
  EXPECT_EQ(FnReportDate(QDate(2012, 8, 31), 1), "31 Août 2012");
  EXPECT_EQ(FnReportDate(QDate(2012, 12, 1), 1), "1 Déc 2012");
  EXPECT_EQ(FnReportDate(QDate(2012, 3, 10), 1), "10 Mars 2012");
}
