#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "shell/ini_file.h"
#include "test_support.h"

using namespace t4e;

namespace {
QByteArray readFile(const QString& path) { return fileBytes(path); }
void writeFile(const QString& path, const QByteArray& data) { ASSERT_TRUE(writeFileBytes(path, data)); }
}  // namespace

// The shared file belongs to the other editions too: a write must not lose or
// rename anything of theirs.
TEST(IniFile, WritingAKeyKeepsEveryOtherSectionKeyAndComment) {
  ScratchDir dir;
  const QString path = dir.file("Vemba.ini");
  writeFile(path,
            "; written by the 2011 edition\n"
            "[Global]\n"
            "; last language\n"
            "Language=1\n"
            "GreenBar=0\n"
            "\n"
            "[T4E slips]\n"
            "TopMargin=120\n"
            "\n"
            "[Initialization]\n"
            "DataPathSLX11=/home/t45/data2011/\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.write("Global", "Language", 0));
  ASSERT_TRUE(ini.write("Initialization", "DataPathSLX12", "/home/t45/data/"));
  ASSERT_TRUE(ini.write("Labels", "Across", "3"));

  const QString text = QString::fromUtf8(readFile(path));
  for (const char* kept : {"; written by the 2011 edition", "; last language", "GreenBar=0",
                           "[T4E slips]", "TopMargin=120", "DataPathSLX11=/home/t45/data2011/"})
    EXPECT_TRUE(text.contains(kept)) << kept << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains("Language=1"));
  EXPECT_EQ(text.count("[Global]"), 1);
  EXPECT_EQ(text.count("[Initialization]"), 1);
  EXPECT_LT(text.indexOf("[Global]"), text.indexOf("[T4E slips]"));  // order kept

  EXPECT_EQ(ini.number("Global", "Language", 7), 0);
  EXPECT_EQ(ini.text("Initialization", "DataPathSLX12"), "/home/t45/data/");
  EXPECT_EQ(ini.text("Initialization", "DataPathSLX11"), "/home/t45/data2011/");
  EXPECT_EQ(ini.number("T4E slips", "TopMargin"), 120);
  EXPECT_EQ(ini.number("Labels", "Across"), 3);

  // Writing the same value again leaves the file byte for byte as it was.
  const QByteArray before = readFile(path);
  ASSERT_TRUE(ini.write("Global", "Language", 0));
  EXPECT_EQ(readFile(path), before);
}

TEST(IniFile, SectionsAndKeysMatchWithoutCaseAndAreRewrittenInPlace) {
  ScratchDir dir;
  const QString path = dir.file("Vemba.ini");
  writeFile(path, "[global]\nlanguage=1\n");
  IniFile ini(path);
  EXPECT_EQ(ini.number("Global", "Language"), 1);
  ASSERT_TRUE(ini.write("GLOBAL", "LANGUAGE", 0));
  EXPECT_EQ(readFile(path), "[global]\nlanguage=0\n");
}

TEST(IniFile, MissingFileGivesDefaultsAndIsCreatedOnWrite) {
  ScratchDir dir;
  const QString path = dir.file("config/sub/Vemba.ini");  // its directory is missing too
  IniFile ini(path);
  EXPECT_EQ(ini.text("Global", "DefaultCountry", "CAN"), "CAN");
  EXPECT_EQ(ini.number("Global", "DefaultProvPDL", 183), 183);
  EXPECT_FALSE(ini.contains("Global", "DefaultCountry"));
  ASSERT_TRUE(ini.write("Global", "DefaultCountry", "USA"));
  EXPECT_EQ(ini.text("Global", "DefaultCountry", "CAN"), "USA");
  EXPECT_EQ(readFile(path), "[Global]\nDefaultCountry=USA\n");
}

TEST(IniFile, ValueThatIsNotANumberReadsAsZero) {
  ScratchDir dir;
  const QString path = dir.file("Vemba.ini");
  writeFile(path, "[Global]\na=12\nb= 7 \nc=abc\nd=\ne=-3\nf=12abc\ng=1.5\n");
  const IniFile ini(path);
  const std::pair<const char*, int> cases[] = {
      {"a", 12}, {"b", 7}, {"c", 0}, {"d", 0}, {"e", -3}, {"f", 0}, {"g", 0}, {"absent", 99}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(ini.number("Global", key, 99), expected) << key;
}

// A file that is there but cannot be read gives defaults; writing it would lose
// every other key, so the write is refused and the file left alone.
TEST(IniFile, UnreadableFileGivesDefaultsAndIsNotOverwritten) {
  ScratchDir dir;
  const QString path = dir.file("Vemba.ini");
  ASSERT_TRUE(QDir().mkdir(path));  // a directory where the file should be
  IniFile ini(path);
  EXPECT_EQ(ini.number("Global", "GreenBar", 1), 1);
  EXPECT_FALSE(ini.write("Global", "GreenBar", 0));
  EXPECT_TRUE(QFileInfo(path).isDir());
}
