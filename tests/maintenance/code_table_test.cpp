/*
 * Builds the English and French code tables in a scratch directory and reads them back through
 * CodeTable. The table to open is named by a global value, so a test sets that name before it
 * opens one. The tests cover the building, the lookups, the country derived from a province, the
 * length limit of drop lists and the error for a table that is absent.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <map>

#include "maintenance/code_table.h"
#include "maintenance/code_table_builder.h"
#include "shell/globals.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Every topic's codes, in code order, with their descriptions.
std::map<int32_t, std::vector<std::pair<QString, QString>>> topics(const char* file) {
  // Selects the table that open will use. The name stays set after this function returns.
  globals().update([&](GlobalValues& g) { g.lookupName = file; });
  Session s;
  CodeTable table(s);
  EXPECT_TRUE(table.open().ok());
  std::map<int32_t, std::vector<std::pair<QString, QString>>> out;
  for (int32_t t : {1, 2, 3, 4, 7, 9, 10, 14, 15, 16, 17, 27})
    for (const Lookup& e : table.entries(t)) out[t].push_back({e.ABBREVIATION.str(), e.DESC.str()});
  return out;
}

}  // namespace

TEST(CodeTables, BuiltOnceInBothLanguagesWithTheSameCodes) {
  ScratchDir dir;
  ASSERT_TRUE(ensureCodeTables().ok());
  ASSERT_TRUE(QFileInfo::exists("English.TPS"));
  ASSERT_TRUE(QFileInfo::exists("French.TPS"));
  // The name with .part must be gone once the table is finished.
  EXPECT_FALSE(QFileInfo::exists("English.TPS.part"));
  const auto english = topics("English.TPS");
  const auto french = topics("French.TPS");
  ASSERT_EQ(english.size(), 12u);
  for (const auto& [t, entries] : english) {
    // Stops on unequal sizes, because the loop below indexes both lists with the same i.
    ASSERT_EQ(entries.size(), french.at(t).size()) << t;
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].first, french.at(t)[i].first) << t;
  }
  EXPECT_EQ(english.at(topic::Languages)[1].second, "French");
  EXPECT_EQ(french.at(topic::Languages)[1].second, "Français");

  // Present files are kept as they are.
  const QDateTime built = QFileInfo("French.TPS").lastModified();
  QFile::remove("English.TPS");
  ASSERT_TRUE(ensureCodeTables().ok());
  EXPECT_TRUE(QFileInfo::exists("English.TPS"));
  // An unchanged modification time shows that only the deleted English table was built again.
  EXPECT_EQ(QFileInfo("French.TPS").lastModified(), built);
}

TEST(CodeTables, LookupsByNumberCodeAndDescription) {
  ScratchDir dir;
  ASSERT_TRUE(ensureCodeTables().ok());
  globals().update([](GlobalValues& g) { g.lookupName = "French.TPS"; });
  Session s;
  CodeTable table(s);
  ASSERT_TRUE(table.open().ok());
  EXPECT_EQ(table.byNumber(kLookupBritishColumbia)->DESC.str(), "Colombie-Britannique");
  EXPECT_EQ(table.byNumber(kLookupCanada)->ABBREVIATION.str(), "CAN");
  // Codes are found regardless of case, and so are descriptions, accented letters included, as the
  // next line shows.
  EXPECT_EQ(table.byCode(topic::ProvState, "bc")->AUTOINC, kLookupBritishColumbia);
  EXPECT_EQ(table.byDesc(topic::Countries, "états-unis")->AUTOINC, kLookupUsa);
  // NY exists, but not under this topic: a lookup never strays into another one.
  EXPECT_FALSE(table.byCode(topic::Provinces, "NY"));
  EXPECT_FALSE(table.byCode(topic::ProvState, ""));
  EXPECT_FALSE(table.byNumber(0));
  EXPECT_FALSE(table.byNumber(999999));
}

TEST(CodeTables, CountryFollowsTheProvince) {
  ScratchDir dir;
  ASSERT_TRUE(ensureCodeTables().ok());
  Session s;
  CodeTable table(s);
  ASSERT_TRUE(table.open().ok());
  struct Case { const char* province; bool locked; int32_t country; };
  // ZZ leaves the country open to choice. Any other code locks it, and XQ, which is no known
  // province, falls to the USA.
  const Case cases[] = {{"ON", true, kLookupCanada}, {"NY", true, kLookupUsa},
                        {"ZZ", false, 0},            {"XQ", true, kLookupUsa}};
  for (const Case& c : cases) {
    const CountryDerivation d = deriveCountry(table, c.province);
    EXPECT_EQ(d.countryLocked, c.locked) << c.province;
    EXPECT_EQ(d.country ? d.country->AUTOINC : 0, c.country) << c.province;
  }
  EXPECT_EQ(refreshCountryCode(table, kLookupUsa).code, "USA");
  const CountryRef fra = refreshCountryCode(table, table.byCode(topic::Countries, "FRA")->AUTOINC);
  EXPECT_EQ(fra.code, "FRA");
  // A record number not on file falls back to Canada, with code and number replaced together.
  const CountryRef gone = refreshCountryCode(table, 999999);
  EXPECT_EQ(gone.code, "CAN");
  EXPECT_EQ(gone.pdl, kLookupCanada);
}

TEST(CodeTables, DropListKeepsTheWholeItemsThatFit) {
  ScratchDir dir;
  {
    static const RecordLayout creating = lookupLayout().view("Lookup", "LOO", true);
    Session s;
    File<Lookup> f(s, creating, QString("English.TPS"));
    ASSERT_TRUE(f.open().ok());
    // Topic 20: eight descriptions of 35 characters, 36 a piece with the bar.
    for (int i = 0; i < 8; ++i) {
      f.clear();
      f->TOPIC = 20;
      f->ABBREVIATION = QString::number(i + 1);
      // 34 letters and a closing x give 35 characters; a cut description would lose the x, and the
      // letter tells the rows apart.
      f->DESC = QString(34, QChar('a' + i)) + "x";
      ASSERT_TRUE(f.insert().ok());
    }
    f.clear();
    f->TOPIC = 21;
    f->ABBREVIATION = "1";
    f->DESC = "Other topic";
    ASSERT_TRUE(f.insert().ok());
  }
  Session s;
  CodeTable table(s);
  ASSERT_TRUE(table.open().ok());
  const QStringList items = table.dropListItems(20);
  ASSERT_EQ(items.size(), 7);  // 7 * 35 + 6 bars = 251; the eighth would make 287
  EXPECT_EQ(items[6], QString(34, 'g') + "x");
  // The list is cut between items, never inside one, so the text stops at 251 characters although
  // the limit may be higher.
  EXPECT_LE(table.dropListText(20).size(), kDropListLimit);
  EXPECT_EQ(table.dropListItems(21), QStringList{"Other topic"});
  EXPECT_TRUE(table.dropListItems(22).isEmpty());
}

TEST(CodeTables, AMissingTableIsAFileAccessError) {
  ScratchDir dir;
  Session s;
  CodeTable table(s);
  const Status st = table.open();
  EXPECT_EQ(st.message, msg::AccessError);
  // A failed open must not leave an empty table behind, which would then count as present.
  EXPECT_FALSE(QFileInfo::exists("English.TPS"));
}
