/*
 * Pins down the limits of the fixed-size record fields: decimals stored as scaled integers, and
 * texts of fixed width in Windows-1252.
 */
#include <gtest/gtest.h>

#include "records/cp1252.h"
#include "records/field_types.h"

using namespace t4e;

TEST(Decimal, RefusesValuesBeyondItsDigits) {
  struct Case { const char* text; FieldResult result; int64_t scaled; };
  // Seven digits with two decimals reach 99999.99, held as 9999999. Refused input leaves the fresh
  // value at 0, while empty text is accepted as 0.
  const Case cases[] = {
      {"99999.99", FieldResult::Ok, 9999999},
      {"100000.00", FieldResult::TooLarge, 0},
      {"-99999.99", FieldResult::Ok, -9999999},
      {"1,234.5", FieldResult::Ok, 123450},
      {"12.345", FieldResult::TooLarge, 0},  // never rounded
      {"12.340", FieldResult::Ok, 1234},
      {"abc", FieldResult::NotANumber, 0},
      {"", FieldResult::Ok, 0},
  };
  for (const Case& c : cases) {
    Decimal<7, 2> d;
    EXPECT_EQ(d.setText(c.text), c.result) << c.text;
    EXPECT_EQ(d.scaled, c.scaled) << c.text;
  }
  Decimal<9, 2> wide;
  EXPECT_EQ(wide.setText("9999999.99"), FieldResult::Ok);
  EXPECT_EQ(wide.text(), "9999999.99");
  // Scaled by 100 this is 1000000000, ten digits where nine fit.
  EXPECT_EQ(wide.setText("10000000"), FieldResult::TooLarge);
}

TEST(Decimal, TextKeepsCents) {
  Decimal<9, 2> d;
  // set() takes the scaled value, so -5 means five cents below zero; the sign must survive
  // although the whole part is 0.
  d.set(-5);
  EXPECT_EQ(d.text(), "-0.05");
  Decimal<13, 0> bn;
  bn.set(1234567891234);
  EXPECT_EQ(bn.text(), "1234567891234");
}

TEST(Text, ClipsAtWidthAndRefusesCharactersOutsideWindows1252) {
  Text<5> t;
  EXPECT_EQ(t.set("abc  "), FieldResult::Ok);
  EXPECT_EQ(t.str(), "abc");
  EXPECT_EQ(t.padded(), "abc  ");
  // Clipping still stores the shortened text, unlike a bad character, which leaves the old one.
  EXPECT_EQ(t.set("abcdefg"), FieldResult::Clipped);
  EXPECT_EQ(t.str(), "abcde");
  EXPECT_EQ(t.set(QString::fromUtf8("Été€")), FieldResult::Ok);
  EXPECT_EQ(t.set(QString::fromUtf8("日本")), FieldResult::BadChar);
  EXPECT_EQ(t.str(), QString::fromUtf8("Été€"));  // unchanged
}

TEST(Cp1252, EncodesAndDecodesTheHighRange) {
  const QString s = QString::fromUtf8("Œuvre – “é” €");
  EXPECT_TRUE(cp1252::firstOutside(s).isNull());
  const QByteArray b = cp1252::encode(s);
  // One byte per character keeps field widths predictable.
  EXPECT_EQ(b.size(), s.size());
  EXPECT_EQ(static_cast<unsigned char>(b[0]), 0x8C);
  EXPECT_EQ(cp1252::decode(b), s);
  EXPECT_EQ(cp1252::fold(QChar(0xC9)), QChar(0xE9));
}
