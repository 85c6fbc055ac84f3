/*
 * Checks the built-in list of codes from which both language tables can be read, before any file
 * is involved. The tests share one copy of the list and look entries up by topic and code. They
 * hold fixed the record numbers that constants refer to, the uniqueness of codes and descriptions,
 * the field widths and the number of entries in each topic.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "maintenance/code_table.h"
#include "maintenance/code_table_source.h"
#include "records/cp1252.h"

using namespace t4e;

namespace {

const std::vector<CodeEntry>& source() {
  // Built once, on first use, and kept until the program ends, so the pointers that find hands out
  // stay valid. A reported problem fails the test that happens to call first.
  static const std::vector<CodeEntry> entries = [] {
    QString problem;
    auto e = codeTableSource(&problem);
    EXPECT_EQ(problem, "");
    return e;
  }();
  return entries;
}

const CodeEntry* find(int32_t topic, const QString& code) {
  for (const CodeEntry& e : source())
    if (e.topic == topic && e.code == code) return &e;
  return nullptr;
}

// Folds character by character with the code page's own rule, so that entries differing only in
// case count as duplicates.
QString folded(const QString& s) {
  QString out;
  for (QChar c : s) out += cp1252::fold(c);
  return out;
}

}  // namespace

TEST(CodeTableSource, KeepsTheRecordNumbersOthersRelyOn) {
  // Stops the test here if the entry is absent, since the next line dereferences the pointer.
  ASSERT_TRUE(find(topic::Countries, "USA"));
  EXPECT_EQ(find(topic::Countries, "USA")->record, kLookupUsa);
  EXPECT_EQ(find(topic::Countries, "CAN")->record, kLookupCanada);
  EXPECT_EQ(find(topic::ProvState, "BC")->record, kLookupBritishColumbia);
  const char* boxes[] = {"14", "15", "17", "18", "20", "21", "22", "23", "24", "26", "27", "30", "33", "36"};
  // The boxes take consecutive numbers in the order listed: box 14 is 500, box 15 is 501, and box
  // 36, the fourteenth, is 513.
  int32_t record = 500;
  for (const char* box : boxes) {
    ASSERT_TRUE(find(topic::ReconBoxes, box)) << box;
    EXPECT_EQ(find(topic::ReconBoxes, box)->record, record++) << box;
  }
  std::set<int32_t> numbers;
  for (const CodeEntry& e : source()) EXPECT_TRUE(numbers.insert(e.record).second) << e.record;
}

TEST(CodeTableSource, EveryEntryReadsInBothLanguagesWithinTheFieldWidths) {
  // Key_Code and Key_Desc are unique per topic, ignoring case.
  std::set<std::pair<int32_t, QString>> codes, english, french;
  std::map<int32_t, int> perTopic;
  for (const CodeEntry& e : source()) {
    ++perTopic[e.topic];
    EXPECT_FALSE(e.code.isEmpty()) << e.record;
    EXPECT_LE(e.code.size(), 4) << e.record;
    for (const QString& d : {e.english, e.french}) {
      EXPECT_FALSE(d.isEmpty()) << e.record;
      EXPECT_LE(d.size(), 35) << e.record << " " << d.toStdString();
      EXPECT_TRUE(cp1252::firstOutside(d).isNull()) << e.record << " " << d.toStdString();
    }
    // insert reports false in second when the pair is already there, which is how a duplicate
    // within a topic is found.
    EXPECT_TRUE(codes.insert({e.topic, folded(e.code)}).second) << e.record;
    EXPECT_TRUE(english.insert({e.topic, folded(e.english)}).second) << e.record;
    EXPECT_TRUE(french.insert({e.topic, folded(e.french)}).second) << e.record;
  }
  EXPECT_GE(perTopic[topic::Countries], 240);
  EXPECT_EQ(perTopic[topic::Provinces], 13);
  EXPECT_EQ(perTopic[topic::States], 51);
  EXPECT_EQ(perTopic[topic::Languages], 2);
  EXPECT_EQ(perTopic[topic::DataTypes], 3);
  EXPECT_EQ(perTopic[topic::FedTransmitterTypes], 4);
  EXPECT_EQ(perTopic[topic::ReconBoxes], 14);
  for (int32_t t : {topic::SummaryTypes, topic::FilingMethods, topic::QueTransmitterTypes,
                    topic::QueReleveSources})
    EXPECT_GE(perTopic[t], 3) << t;
}

TEST(CodeTableSource, AddressCodesAreTheProvincesTheStatesAndZZ) {
  std::set<QString> expected{"ZZ"}, actual;
  for (const CodeEntry& e : source()) {
    if (e.topic == topic::Provinces || e.topic == topic::States) expected.insert(e.code);
    if (e.topic == topic::ProvState) actual.insert(e.code);
  }
  // Comparing whole sets catches a missing code as well as an extra one.
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(find(topic::Languages, "1")->english, "English");
  EXPECT_EQ(find(topic::Languages, "2")->french, "Français");
  EXPECT_EQ(find(topic::DataTypes, "1")->english, "Original");
  EXPECT_EQ(find(topic::DataTypes, "2")->english, "Amended");
  EXPECT_EQ(find(topic::DataTypes, "3")->english, "Cancelled");
}
