/*
 * Checks the parts of an XML return's file name: the year, an eight-digit random number and a
 * submission number. The name is built, measured and then taken apart again, so that building and
 * reading cannot drift apart. The number rules are tested at their borders, and the return type's
 * wording in both languages.
 */
#include <gtest/gtest.h>

#include "filing/xml_file_name.h"

using namespace t4e::filing;

TEST(XmlFileName, BuildsTheNameWithTheSubmissionNumberInThreeDigits) {
  struct Case { int submission; const char* name; };
  const Case cases[] = {{1, "T4E-2012-48151623-001.xml"},
                        {7, "T4E-2012-48151623-007.xml"},
                        {12, "T4E-2012-48151623-012.xml"},
                        {123, "T4E-2012-48151623-123.xml"},
                        {255, "T4E-2012-48151623-255.xml"}};
  for (const Case& c : cases) {
    const QString name = xmlFileNameShort("2012", 48151623, c.submission);
    EXPECT_EQ(name, c.name);
    // 3 + 4 + 8 + 3 characters, three hyphens and ".xml" make 25, whatever the submission number,
    // because it is padded to three digits.
    EXPECT_EQ(name.size(), 25);
    EXPECT_EQ(submissionRefId(name), "48151623");
  }
  EXPECT_EQ(xmlFileNameFull("/data/t4e/", "T4E-2012-48151623-001.xml"), "/data/t4e/T4E-2012-48151623-001.xml");
  EXPECT_EQ(randomNumberDisplay(48151623), "4815 1623");
}

TEST(XmlFileName, RandomAndSubmissionNumberRules) {
  struct Case { int64_t n; bool random; bool submission; };
  // A submission number runs from 1 to 255. A random number needs eight digits, yet 12345678 is
  // refused although it lies within the range.
  const Case cases[] = {{0, false, false},          {1, false, true},        {255, false, true},
                        {256, false, false},        {9999999, false, false}, {10000000, true, false},
                        {12345678, false, false},   {99999999, true, false}, {100000000, false, false},
                        {-10000000, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(randomNumberChosen(c.n), c.random) << c.n;
    EXPECT_EQ(submissionNumberValid(c.n), c.submission) << c.n;
  }
  for (int i = 0; i < 20000; ++i) {
    const int32_t n = drawRandomNumber();
    // Draws differ from run to run, so many are taken; the assertion stops at the first bad one
    // and prints it.
    ASSERT_TRUE(randomNumberChosen(n)) << n;
  }
}

TEST(XmlFileName, ReturnTypeTextInBothLanguages) {
  struct Case { const char* type; const char* en; const char* fr; };
  // An empty or unknown type reads as an original.
  const Case cases[] = {{"1", "Original", "Original"}, {"2", "Amended", "Modifié"},
                        {"3", "Cancelled", "Annulé"},  {"", "Original", "Original"},
                        {"7", "Original", "Original"}};
  for (const Case& c : cases) {
    EXPECT_EQ(returnTypeText(c.type, 0), QString::fromUtf8(c.en));
    EXPECT_EQ(returnTypeText(c.type, 1), QString::fromUtf8(c.fr));
  }
}
