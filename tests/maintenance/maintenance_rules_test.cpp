/*
 * Checks the rules behind the operator, transmitter and preferences forms without opening a form.
 * Each test works on files in a scratch directory, while the current operator and the default
 * province are global values that the tests set themselves. Settings live in a shared file, which
 * is removed wherever a test depends on what has or has not been written. Several steps build on
 * the records left by the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <sqlite3.h>

#include "maintenance/code_table.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/operator_rules.h"
#include "maintenance/preferences_rules.h"
#include "maintenance/transmitter_rules.h"
#include "shell/globals.h"
#include "shell/ini_file.h"
#include "shell/settings.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Primes the record before filling it, since priming prepares the buffer that insert then writes.
// Returns the number the new record received, and leaves that record in the buffer.
int32_t addOperator(File<User>& users, const QString& name) {
  primeOperator(users);
  users->USERNAME = name;
  EXPECT_TRUE(users.insert().ok());
  return users->AUTOINC;
}

void setUser(int32_t u) {
  globals().update([u](GlobalValues& g) { g.user = u; });
}

}  // namespace

TEST(OperatorRules, ClosingTheListMakesTheOnlyOperatorCurrentAndForgetsADeletedOne) {
  ScratchDir dir;
  Session s;
  File<User> users(s, kUsersFile);
  ASSERT_TRUE(users.open().ok());
  EXPECT_EQ(applyOperatorClosingRules(users), 0);  // none on file

  const int32_t ann = addOperator(users, "Ann");
  EXPECT_EQ(applyOperatorClosingRules(users), ann);  // the only one, though never selected

  // From here on two operators are on file, so the rule for a single one no longer applies.
  const int32_t bob = addOperator(users, "Bob");
  setUser(0);
  EXPECT_EQ(applyOperatorClosingRules(users), 0);  // two: none is chosen for the operator
  setUser(bob);
  // A current operator who is still on file is kept, however many others there are.
  EXPECT_EQ(applyOperatorClosingRules(users), bob);

  ASSERT_TRUE(users.fetchByAutoNumber(bob).ok());
  ASSERT_TRUE(users.remove().ok());
  // The current operator was deleted: the only one left becomes current.
  EXPECT_EQ(applyOperatorClosingRules(users), ann);
  ASSERT_TRUE(users.fetchByAutoNumber(ann).ok());
  ASSERT_TRUE(users.remove().ok());
  EXPECT_EQ(applyOperatorClosingRules(users), 0);
  // The rule also clears the global value; otherwise it would go on naming a deleted operator.
  EXPECT_EQ(G().user, 0);
}

TEST(OperatorRules, SummaryContact) {
  User u;
  u.CONTACTGIVENNAME = "Ann";
  u.CONTACTSURNAME = "Lee";
  u.CONTACTPHONE.set(6045550199);
  u.CERTIFYTITLE = "Controller";
  OperatorContact c = operatorContact(u);
  EXPECT_EQ(c.name, "Ann Lee");
  EXPECT_EQ(c.telephone, "(604) 555-0199");
  EXPECT_EQ(c.title, "Controller");
  u.CONTACTGIVENNAME = "";
  u.CONTACTPHONE.set(0);
  c = operatorContact(u);
  // The blank between the names stays even when the given name is empty. A telephone number of
  // zero, by contrast, gives empty text.
  EXPECT_EQ(c.name, " Lee");
  EXPECT_EQ(c.telephone, "");
}

TEST(TransmitterRules, FirstOpeningPreparesRecordOneLaterOnesChangeIt) {
  ScratchDir dir;
  // Settings left from elsewhere would change the defaults checked below, so the test starts
  // without any.
  QFile::remove(sharedSettingsPath());
  ASSERT_TRUE(writeSetting(Setting::DefaultProv, "ON"));
  ASSERT_TRUE(writeSetting(Setting::DefaultProvPDL, 207));
  Session s;
  File<Transmitter> file(s, kTransmitterFile);
  ASSERT_TRUE(file.open().ok());
  // Starts with the opposite of the expected answer, so that a call which leaves the flag
  // untouched is noticed.
  bool onFile = true;
  ASSERT_TRUE(openTransmitter(file, &onFile).ok());
  EXPECT_FALSE(onFile);
  EXPECT_EQ(file->TECHSEX.str(), "M");
  EXPECT_EQ(file->FEDDATATYPE.str(), "1");
  EXPECT_EQ(file->QUERELEVESOURCE.str(), "1");
  // The province and its record number come from the two settings written above, not from the code
  // table, which this test never builds.
  EXPECT_EQ(file->PROV.str(), "ON");
  EXPECT_EQ(file->PDL_PROV, 207);
  EXPECT_EQ(file->SERIAL_R1_LASER, kFirstLaserSerial);
  EXPECT_EQ(file->SERIAL_R1_MFILE, 0);
  file->NAME01 = "Transmitter One";
  // The flag repeats what openTransmitter reported: false adds the record, true changes the one on
  // file.
  ASSERT_TRUE(saveTransmitter(file, false).ok());
  EXPECT_EQ(file->AUTOINC, 1);

  // Later openings change record 1; serials of 10 000 000 and above stay.
  file.clear();
  ASSERT_TRUE(openTransmitter(file, &onFile).ok());
  EXPECT_TRUE(onFile);
  EXPECT_EQ(file->NAME01.str(), "Transmitter One");
  file->SERIAL_R1_LASER = 10000000;
  // One below the border: 9999999 comes back as 0, while 10000000 in the other serial is kept.
  file->SERIAL_R1_MFILE = 9999999;
  ASSERT_TRUE(saveTransmitter(file, true).ok());
  ASSERT_TRUE(openTransmitter(file, &onFile).ok());
  EXPECT_EQ(file->SERIAL_R1_LASER, 10000000);
  EXPECT_EQ(file->SERIAL_R1_MFILE, 0);
  // Saving with true must change the record and not add a second.
  EXPECT_EQ(file.count(), 1);

  file->TECHSEX = "X";  // only damaged data gets here: the file layer's list check
  EXPECT_EQ(saveTransmitter(file, true).message, msg::ValueList);
}

// A transmitter record that cannot be read is reported, not taken for none: the
// form would otherwise offer to add record 1 over it.
TEST(TransmitterRules, ATransmitterThatCannotBeReadIsReportedNotAdded) {
  ScratchDir dir;
  {
    Session s;
    File<Transmitter> file(s, kTransmitterFile);
    ASSERT_TRUE(file.open().ok());
    bool onFile = true;
    ASSERT_TRUE(openTransmitter(file, &onFile).ok());
    file->NAME01 = "Transmitter One";
    ASSERT_TRUE(saveTransmitter(file, false).ok());
  }
  // The damage is done through SQLite directly, because the file layer's own checks would refuse
  // such a value. The block above has closed its session by then, and a new one reads the record
  // afresh.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(kTransmitterFile, &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE Transmitter SET TECHSEX = 'Mr. X, a name'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  Session s;
  File<Transmitter> file(s, kTransmitterFile);
  ASSERT_TRUE(file.open().ok());
  bool onFile = false;
  const Status opened = openTransmitter(file, &onFile);
  EXPECT_EQ(opened.message, msg::RecordRetrieval);
  // The error names the field at fault, so the user can tell which value is damaged.
  EXPECT_TRUE(opened.errorText.contains("TECHSEX")) << opened.errorText.toStdString();
}

TEST(TransmitterRules, ADefaultProvinceNeverSetIsBritishColumbia) {
  ScratchDir dir;
  // With no settings file there is no default province to read, and the built-in one applies.
  QFile::remove(sharedSettingsPath());
  Session s;
  File<Transmitter> file(s, kTransmitterFile);
  ASSERT_TRUE(file.open().ok());
  bool onFile = true;
  ASSERT_TRUE(openTransmitter(file, &onFile).ok());
  EXPECT_EQ(file->PROV.str(), "BC");
  EXPECT_EQ(file->PDL_PROV, kLookupBritishColumbia);
}

TEST(PreferencesRules, ProvinceDecidesTheCountryAndTheWriteOrder) {
  ScratchDir dir;
  ASSERT_TRUE(ensureCodeTables().ok());
  Session s;
  CodeTable table(s);
  ASSERT_TRUE(table.open().ok());
  struct Case { const char* prov; PreferencesClose result; const char* country; int32_t countryPdl; };
  // The country follows from the province. DC counts as a state. ZZ, an empty code and an unknown
  // one are refused, so for them no country is expected.
  const Case cases[] = {
      {"ON", PreferencesClose::Saved, "CAN", kLookupCanada},
      {"NY", PreferencesClose::Saved, "USA", kLookupUsa},
      {"DC", PreferencesClose::Saved, "USA", kLookupUsa},
      {"ZZ", PreferencesClose::ProvinceRefused, nullptr, 0},
      {"", PreferencesClose::ProvinceRefused, nullptr, 0},
      {"QQ", PreferencesClose::ProvinceRefused, nullptr, 0},
  };
  for (const Case& c : cases) {
    // Each case starts without a file; otherwise a refused province would seem to have saved what
    // the case before it wrote.
    QFile::remove(sharedSettingsPath());
    globals().update([&](GlobalValues& g) {
      g.defaultProv = c.prov;
      // A value of 0 is written out like any other, so the key's presence tells whether anything
      // was saved.
      g.greenBarOnRpt = 0;
    });
    EXPECT_EQ(closePreferences(table), c.result) << c.prov;
    const IniFile ini = sharedSettings();
    if (c.result != PreferencesClose::Saved) {
      EXPECT_FALSE(ini.contains("Global", "GreenBar")) << c.prov;  // nothing saved
      continue;
    }
    EXPECT_EQ(ini.text("Global", "DefaultProv"), c.prov);
    EXPECT_EQ(ini.number("Global", "DefaultProvPDL"), table.byCode(4, c.prov)->AUTOINC);
    EXPECT_EQ(ini.text("Global", "DefaultCountry"), c.country);
    EXPECT_EQ(ini.number("Global", "DefaultCountryPDL"), c.countryPdl);
    EXPECT_EQ(ini.number("Global", "GreenBar"), 0);
    // Saving updates the running program's global values as well as the file.
    EXPECT_EQ(G().defaultCountryPDL, c.countryPdl);
  }
  QFile::remove(sharedSettingsPath());
  // Written once more into a fresh file, so that the positions found below reflect the order of
  // writing alone.
  globals().update([](GlobalValues& g) { g.defaultProv = "ON"; });
  ASSERT_EQ(closePreferences(table), PreferencesClose::Saved);
  QFile f(sharedSettingsPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  qsizetype last = -1;
  // The equals sign keeps DefaultProv from matching DefaultProvPDL, and DefaultCountry likewise.
  for (const char* key : {"GreenBar", "PreviewFormsT4E", "PreviewRprtsT4E", "DefaultProv=",
                          "DefaultProvPDL", "DefaultCountry=", "DefaultCountryPDL"}) {
    const qsizetype at = text.indexOf(QString::fromLatin1(key));
    // Each key must stand after the one before it. A missing key gives -1, which is never greater
    // than last, so it fails too.
    EXPECT_GT(at, last) << key;
    last = at;
  }
}
