/*
 * Checks how the data directory setting becomes the global paths that file names are built on, and
 * how it goes back to the settings file. A path enters by the stored setting, by a change the user
 * makes or by a one-run override; the last leaves the settings file untouched. The results land in
 * process-wide globals, so the tests first set up a SettingsHome or ScratchDir, then call, then
 * read G(). The later tests cover the rules for typed directory names, the creation of missing
 * levels and the wording of the messages, in both path styles and both languages.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "records/data_directory.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/settings_home.h"

using namespace t4e;

TEST(DataDirectory, StoredPathWithoutTrailingSlashGetsOneAndIsWrittenBack) {
  SettingsHome home;
  // The SLX11 key and the ";" line are bystanders: the checks below find them unchanged, so
  // writing back the completed path must replace one value and not regenerate the file.
  home.writeShared("; other editions\n[Initialization]\nDataPathSLX11=/srv/t45/2011\n"
                   "DataPathSLX12=/srv/t45/data\n");
  ASSERT_TRUE(resolveDataDirectory());
  EXPECT_EQ(G().startDir, home.path());
  EXPECT_EQ(G().dataPath, "/srv/t45/data/");
  // File names are joined straight onto dataPath, which is why the slash matters: without it the
  // parent file would become /srv/t45/dataT4EP120.TPS.
  EXPECT_EQ(G().fileParent, "/srv/t45/data/T4EP120.TPS");
  EXPECT_EQ(G().fileChild, "/srv/t45/data/T4EC120.TPS");
  const QString stored = QString::fromUtf8(home.readShared());
  EXPECT_TRUE(stored.contains("DataPathSLX12=/srv/t45/data/\n")) << stored.toStdString();
  EXPECT_TRUE(stored.contains("DataPathSLX11=/srv/t45/2011\n"));
  EXPECT_TRUE(stored.contains("; other editions"));
}

TEST(DataDirectory, AServerLocationInTheSettingIsADataDirectoryWithItsOwnReturnsFolder) {
  SettingsHome home;
  home.writeShared("[Initialization]\nDataPathSLX12=postgresql://clerk@db/t4e?sslmode=require#acme\n");
  ASSERT_TRUE(resolveDataDirectory());
  // The slash goes after the whole location, even behind "#acme", so that joining a file name
  // works the same as for a folder. chopped(1) in the checks below removes just that slash to get
  // back the text as given.
  const QString location = "postgresql://clerk@db/t4e?sslmode=require#acme/";
  EXPECT_EQ(G().dataPath, location);
  EXPECT_EQ(G().fileParent, location + "T4EP120.TPS");
  // Written back as it was given: the "/" is only how file names follow it.
  EXPECT_TRUE(QString::fromUtf8(home.readShared()).contains("DataPathSLX12=" + location.chopped(1) + "\n"));
  // Chosen in the window (its text ends in "/" as every data directory's): the same.
  ASSERT_TRUE(changeDataDirectory("postgresql://clerk@db/t4e#other/"));
  EXPECT_EQ(G().dataPath, "postgresql://clerk@db/t4e#other/");
  EXPECT_TRUE(QString::fromUtf8(home.readShared()).contains("DataPathSLX12=postgresql://clerk@db/t4e#other\n"));
  ASSERT_TRUE(changeDataDirectory(location));
  EXPECT_EQ(dataDirectoryStatusText(0), "Data Dir = " + location.chopped(1));
  // A server has no folder to put returns in, so they go under the home folder, in a subfolder
  // named by the part after "#": "#acme" gives returns/acme/. The next check needs that folder to
  // exist already, as the test never makes it.
  EXPECT_EQ(outputFolder(), home.path() + "returns/acme/");
  EXPECT_TRUE(QFileInfo(outputFolder()).isDir());
  useDataDirectoryForRun(home.path());
  EXPECT_EQ(outputFolder(), home.path());  // a folder keeps its returns itself
}

// A blank setting would make the root the data directory; it counts as absent.
TEST(DataDirectory, BlankSettingMeansTheWorkingDirectory) {
  SettingsHome home;
  home.writeShared("[Initialization]\nDataPathSLX12=\n");
  ASSERT_TRUE(resolveDataDirectory());
  // home.path() already ends in a slash, so it can be compared with dataPath directly. The
  // fallback is also stored, which means the setting is no longer blank at the next start.
  EXPECT_EQ(G().dataPath, home.path());
  EXPECT_TRUE(QString::fromUtf8(home.readShared()).contains("DataPathSLX12=" + home.path()));
}

TEST(DataDirectory, DirectoryForOneRunLeavesTheSettingAlone) {
  SettingsHome home;
  home.writeShared("[Initialization]\nDataPathSLX12=/srv/t45/data/\n");
  // The whole file is compared byte for byte, so even a rewrite that kept the same values but
  // changed the layout would fail.
  const QByteArray before = home.readShared();
  useDataDirectoryForRun("/tmp/other");
  EXPECT_EQ(G().dataPath, "/tmp/other/");
  EXPECT_EQ(G().fileParent, "/tmp/other/T4EP120.TPS");
  EXPECT_EQ(home.readShared(), before);
}

TEST(DataDirectory, ChangingItClearsTheCurrentPayerAndIsRemembered) {
  SettingsHome home;
  ASSERT_TRUE(resolveDataDirectory());
  // A payer number only has meaning within one directory's files. These values are set so that the
  // reset is visible: if 12 survived the change, it would refer to whatever record 12 is in the
  // new directory.
  globals().update([](GlobalValues& g) {
    g.currentPayer = 12;
    g.currentPayerName = "Acme Ltd";
  });
  QDir(home.path()).mkdir("client");
  const QString client = home.path() + "client";
  ASSERT_TRUE(changeDataDirectory(client));
  // This copies the globals once, so the checks that follow all look at the same state.
  const GlobalValues g = G();
  EXPECT_EQ(g.dataPath, client + "/");
  EXPECT_EQ(g.fileParent, client + "/T4EP120.TPS");
  EXPECT_EQ(g.fileChild, client + "/T4EC120.TPS");
  EXPECT_EQ(g.currentPayer, 0);
  EXPECT_TRUE(g.currentPayerName.isEmpty());
  EXPECT_EQ(settingValue(Setting::DataPathSLX12), client + "/");

  // The new folder is still empty. Creating an empty parent file is enough to turn the answer to
  // true: neither its content nor the child file, which is never created here, is required.
  EXPECT_FALSE(dataFilesPresent());
  QFile payer(g.fileParent);
  ASSERT_TRUE(payer.open(QIODevice::WriteOnly));
  payer.close();
  EXPECT_TRUE(dataFilesPresent());
}

TEST(DataDirectory, StatusTextDropsTheLastSlashInEitherLanguage) {
  ScratchDir dir;
  globals().update([](GlobalValues& g) { g.dataPath = "/home/t45/data/"; });
  EXPECT_EQ(dataDirectoryStatusText(0), "Data Dir = /home/t45/data");
  EXPECT_EQ(dataDirectoryStatusText(1), QString::fromUtf8("Répertoire = /home/t45/data"));
  // Without an argument the text follows the global language, so the same French line must come
  // out as with an explicit 1.
  globals().update([](GlobalValues& g) { g.language = 1; });
  EXPECT_EQ(dataDirectoryStatusText(), QString::fromUtf8("Répertoire = /home/t45/data"));
}

TEST(DirectoryName, BothRulesAcceptAndRefuseAsTheEntryExpects) {
  struct Case { PathRule rule; const char* text; bool ok; const char* name; };
  const Case cases[] = {
      {PathRule::Windows, "c:\\new", true, "C:\\new"},
      {PathRule::Windows, "D:\\T45\\data\\  ", true, "D:\\T45\\data\\"},
      {PathRule::Windows, "C:", false, ""},
      {PathRule::Windows, "C:\\", false, ""},
      {PathRule::Windows, "C:\\   ", false, ""},
      {PathRule::Windows, "1:\\data", false, ""},
      {PathRule::Windows, "C\\data", false, ""},
      {PathRule::Windows, "C:/data", false, ""},
      {PathRule::Windows, "C:\\da?a", false, ""},
      {PathRule::Windows, "C:\\da*a", false, ""},
      {PathRule::Windows, "", false, ""},
      {PathRule::Linux, "/home/x", true, "/home/x"},
      {PathRule::Linux, "/home/x/  ", true, "/home/x/"},
      {PathRule::Linux, "/", false, ""},
      {PathRule::Linux, "/  ", false, ""},
      {PathRule::Linux, "", false, ""},
      {PathRule::Linux, "relative/x", false, ""},
      {PathRule::Linux, " /home/x", false, ""},
      {PathRule::Linux, "/a*b", false, ""},
      {PathRule::Linux, "/a?b", false, ""},
  };
  for (const Case& c : cases) {
    QString name;
    EXPECT_EQ(checkDirectoryName(c.text, c.rule, &name), c.ok) << c.text;
    // The name is compared only for accepted input; what it holds after a refusal is left open.
    if (c.ok) {
      EXPECT_EQ(name, c.name) << c.text;
    }
  }
}

TEST(DirectoryName, LevelsAreCreatedOutermostFirst) {
  // The root itself is not listed, since it cannot be created. The order matters because a level
  // can only be made once its parent exists.
  EXPECT_EQ(directoryLevels("C:\\A\\B\\C\\", PathRule::Windows),
            QStringList({"C:\\A", "C:\\A\\B", "C:\\A\\B\\C"}));
  EXPECT_EQ(directoryLevels("C:\\new", PathRule::Windows), QStringList({"C:\\new"}));
  EXPECT_EQ(directoryLevels("/A/B/C/", PathRule::Linux), QStringList({"/A", "/A/B", "/A/B/C"}));
  // A doubled slash must not produce an empty level, so "/home//x" gives two entries, not three.
  EXPECT_EQ(directoryLevels("/home//x", PathRule::Linux), QStringList({"/home", "/home/x"}));
}

TEST(CreateDirectory, CreatesEveryMissingLevelAndReturnsItWithATrailingSlash) {
  ScratchDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("A"));
  // A exists while B and C do not, so the call has to pass over a present level before it creates
  // the missing ones.
  const QString target = dir.path() + "A/B/C";
  const CreatedDirectory made = createDirectory(target, PathRule::Linux);
  EXPECT_EQ(made.result, CreateDirResult::Created);
  EXPECT_EQ(made.path, target + "/");
  EXPECT_TRUE(QFileInfo(dir.path() + "A/B").isDir());
  EXPECT_TRUE(QFileInfo(target).isDir());
  // An existing directory is fine: it is simply returned.
  EXPECT_EQ(createDirectory(target + "/", PathRule::Linux).result, CreateDirResult::Created);
}

TEST(CreateDirectory, BadNameCreatesNothingAndAFailedLevelIsReported) {
  ScratchDir dir;
  EXPECT_EQ(createDirectory("new/sub", PathRule::Linux).result, CreateDirResult::IncorrectFormat);
  EXPECT_FALSE(QFileInfo(dir.path() + "new").exists());

  QFile blocker(dir.path() + "plain");  // a file where a directory level should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The name is well formed, so it passes the format check and fails only when "sub" is to be made
  // beneath a plain file. The path stays empty, so a caller cannot take a half-made directory for
  // the result.
  const CreatedDirectory made = createDirectory(dir.path() + "plain/sub", PathRule::Linux);
  EXPECT_EQ(made.result, CreateDirResult::CannotCreate);
  EXPECT_TRUE(made.path.isEmpty());
}

TEST(DataDirectoryMessages, FormatHelpFollowsTheRuleAndTheLanguage) {
  ScratchDir dir;
  const DialogMessage linuxFr = dataDirectoryMessage(DataDirMessage::IncorrectFormat, 1, PathRule::Linux);
  EXPECT_EQ(linuxFr.caption, QString::fromUtf8("Format erroné"));
  EXPECT_EQ(linuxFr.text, QString::fromUtf8("Voici le format juste :||Barre oblique + Répertoire + "
                                            "Barre oblique + Sous-répertoires||Exemple :  "
                                            "/home/t45/données"));
  const DialogMessage windowsEn = dataDirectoryMessage(DataDirMessage::IncorrectFormat, 0, PathRule::Windows);
  EXPECT_EQ(windowsEn.caption, "Incorrect format");
  EXPECT_EQ(windowsEn.text, "The correct format is:||Drive letter  +  Colon  +  Back slash + "
                            "Sub-directories||Example:  C:\\T45\\data");
  EXPECT_TRUE(dataDirectoryMessage(DataDirMessage::CannotCreate, 0).text.contains("with your file manager"));
  EXPECT_TRUE(dataDirectoryMessage(DataDirMessage::CannotCreate, 1)
                  .text.contains(QString::fromUtf8("dans votre gestionnaire de fichiers")));
  // With the language left out, the message follows the global one, as the status text does.
  globals().update([](GlobalValues& g) { g.language = 1; });
  EXPECT_EQ(dataDirectoryMessage(DataDirMessage::EmptyDatapath).caption,
            QString::fromUtf8("Chemin de données vide"));
}
