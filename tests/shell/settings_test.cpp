/*
 * Checks the settings layer against real INI files: where they live, which defaults a first run
 * takes, how stored text is turned into values, and how window placements are kept apart by
 * procedure. Each test builds a SettingsHome before anything else, because that redirects
 * XDG_CONFIG_HOME and so decides which shared file the later calls reach. From there a test writes
 * raw file text or changes the globals, calls a loader or an accessor, and compares the globals or
 * the file with what it expects.
 */
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/settings_home.h"

using namespace t4e;

TEST(Settings, FilesLiveInTheConfigHomeAndTheWorkingDirectory) {
  SettingsHome home;
  EXPECT_EQ(sharedSettingsPath(), home.configDir() + "/Vemba.ini");
  EXPECT_EQ(programSettingsPath(), home.file("Slx12.INI"));
}

TEST(Settings, FirstRunWithoutSharedFileTakesEveryDefault) {
  SettingsHome home;
  // Language starts at 1 so that the 0 expected below has to come from startUpGlobals() and not
  // from a value left standing.
  globals().update([](GlobalValues& g) { g.language = 1; });
  startUpGlobals();
  const GlobalValues g = G();
  EXPECT_EQ(g.startDir, home.path());
  EXPECT_EQ(g.dataPath, home.path());
  // The name is joined with no separator, so the directory has to carry its own trailing slash.
  EXPECT_EQ(g.fileParent, home.path() + "T4EP120.TPS");
  EXPECT_EQ(g.fileChild, home.path() + "T4EC120.TPS");
  EXPECT_EQ(g.defaultProv, "BC");
  EXPECT_EQ(g.defaultProvPDL, 183);
  EXPECT_EQ(g.defaultCountry, "CAN");
  EXPECT_EQ(g.defaultCountryPDL, 4);
  EXPECT_EQ(g.previewForms, 1);
  EXPECT_EQ(g.previewReports, 1);
  EXPECT_EQ(g.greenBarOnRpt, 1);
  EXPECT_EQ(g.quorBranding, 0);
  EXPECT_EQ(g.language, 0);
  // The data directory is written back, so the key exists after the first run.
  EXPECT_EQ(QString::fromUtf8(home.readShared()),
            "[Initialization]\nDataPathSLX12=" + home.path() + "\n");
}

TEST(Settings, StoredValuesAreReadAndTheInterfaceStillStartsInEnglish) {
  SettingsHome home;
  home.writeShared(
      "[Global]\nLanguage=1\nQuor=1\nPreviewFormsT4E=0\nPreviewRprtsT4E=0\nGreenBar=yes\n"
      "DefaultProv=ON\nDefaultProvPDL=190\nDefaultCountry=USA\nDefaultCountryPDL=1\n");
  loadGlobalSettings();
  const GlobalValues g = G();
  // The file says Language=1, yet loading leaves 0; the lookup file goes with it.
  EXPECT_EQ(g.language, 0);
  EXPECT_EQ(g.lookupName, "English.TPS");
  EXPECT_EQ(g.quorBranding, 1);
  EXPECT_EQ(g.previewForms, 0);
  EXPECT_EQ(g.previewReports, 0);
  EXPECT_EQ(g.greenBarOnRpt, 0);  // not a number
  EXPECT_EQ(g.defaultProv, "ON");
  EXPECT_EQ(g.defaultProvPDL, 190);
  EXPECT_EQ(g.defaultCountry, "USA");
  EXPECT_EQ(g.defaultCountryPDL, 1);
}

// "**" stands for a province never set: BC is used, and its number stays the one stored.
TEST(Settings, ProvinceNeverSetBecomesBritishColumbiaKeepingItsNumber) {
  SettingsHome home;
  home.writeShared("[Global]\nDefaultProv=**\nDefaultProvPDL=55\n");
  loadGlobalSettings();
  EXPECT_EQ(G().defaultProv, "BC");
  EXPECT_EQ(G().defaultProvPDL, 55);
}

TEST(Settings, ValuesInUseFallBackToTheirDefaults) {
  SettingsHome home;
  // A stored 0 has to win over GreenBar's default of 1. Quor=x is no number, so its value is "0",
  // but the key still counts as stored.
  home.writeShared("[Global]\nGreenBar=0\nQuor=x\n[Initialization]\nDataPathSLX11=\n");
  globals().update([](GlobalValues& g) { g.dataPath = "/data/2012/"; });
  EXPECT_EQ(settingValue(Setting::GreenBar), "0");
  EXPECT_EQ(settingValue(Setting::Quor), "0");
  EXPECT_TRUE(settingStored(Setting::Quor));
  EXPECT_EQ(settingValue(Setting::PreviewFormsT4E), "1");
  EXPECT_FALSE(settingStored(Setting::PreviewFormsT4E));
  // A blank directory counts as absent: last year's directory is then this one.
  EXPECT_EQ(settingValue(Setting::DataPathSLX11), "/data/2012/");
  EXPECT_FALSE(settingStored(Setting::DataPathSLX11));
  // Writing one key must keep the others: GreenBar=0 is still in the file afterwards.
  ASSERT_TRUE(writeSetting(Setting::Language, 1));
  EXPECT_EQ(settingNumber(Setting::Language), 1);
  EXPECT_TRUE(QString::fromUtf8(home.readShared()).contains("GreenBar=0"));
}

TEST(Settings, WindowPlacementRoundTripsPerProcedure) {
  SettingsHome home;
  WindowPlacement p;
  EXPECT_FALSE(readWindowPlacement("Main", &p));

  // The position is negative and the geometry holds a zero byte. The explicit length 6 keeps
  // QByteArray from stopping at that byte.
  const WindowPlacement main{QRect(-20, 40, 900, 640), true, QByteArray("\x01\x00\xffgeo", 6)};
  ASSERT_TRUE(writeWindowPlacement("Main", main));
  ASSERT_TRUE(writeWindowPlacement("BrowsePayers", {QRect(10, 20, 300, 200), false, {}}));

  ASSERT_TRUE(readWindowPlacement("Main", &p));
  EXPECT_EQ(p.rect, main.rect);
  EXPECT_TRUE(p.maximized);
  EXPECT_EQ(p.geometry, main.geometry);
  ASSERT_TRUE(readWindowPlacement("BrowsePayers", &p));
  EXPECT_EQ(p.rect, QRect(10, 20, 300, 200));
  EXPECT_FALSE(p.maximized);
  EXPECT_TRUE(p.geometry.isEmpty());
  EXPECT_FALSE(readWindowPlacement("UpdatePayer", &p));
  // Window positions go to the program's own file, never to the shared one.
  EXPECT_TRUE(home.readShared().isEmpty());
}
