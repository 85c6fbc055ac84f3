/*
 * Runs the info command and checks its exit code, its printed lines and the shared settings file
 * before or after the run. The fixture gives a test fresh temporary directories, so a missing
 * settings file stands for a first run. Tests that need stored values write them before calling
 * cli, and whole-file comparisons show what the command stored or left alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_support.h"

// t4e-cli info, run as a script would, with its own config home and working directory.
namespace {

class InfoCommand : public ::testing::Test {
 protected:
  QTemporaryDir config, work;

  QString sharedFile() const { return config.path() + "/Vemba.ini"; }
  QByteArray readShared() const { return fileBytes(sharedFile()); }
  void writeShared(const QByteArray& data) const { ASSERT_TRUE(writeFileBytes(sharedFile(), data)); }
  CliRun cli(const QStringList& args) const {
    return runCli(QStringList{"--workdir", work.path()} + args, CliStart().settingsIn(config.path()).untrimmed());
  }
};

}  // namespace

TEST_F(InfoCommand, FirstRunShowsTheWorkingDirectoryAsDataDirectoryAndRemembersIt) {
  // Directories are printed with a closing slash that QTemporaryDir::path() lacks: /tmp/x is
  // expected as /tmp/x/, and the payer file as /tmp/x/T4EP120.TPS.
  const QString w = work.path() + "/";
  const CliRun r = cli({"info"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  for (const QString& line : {"Working directory:  " + w, "Data directory:     " + w,
                              "Payer file:         " + w + "T4EP120.TPS",
                              "Recipient file:     " + w + "T4EC120.TPS",
                              "Shared settings:    " + sharedFile(),
                              "[Initialization] DataPathSLX12   = " + w + "\n",
                              QString("[Global] DefaultProv             = **  (default)"),
                              QString("[Global] DefaultProvPDL          = 183  (default)"),
                              QString("[Global] DefaultCountry          = CAN  (default)"),
                              QString("[Global] GreenBar                = 1  (default)")})
    EXPECT_TRUE(r.out.contains(line)) << line.toStdString() << "\n" << r.out.toStdString();
  for (const char* key : {"DataPathSLX11", "Quor", "Language", "PreviewFormsT4E",
                          "PreviewRprtsT4E", "DefaultCountryPDL"})
    EXPECT_TRUE(r.out.contains(key)) << key;
  // Comparing the whole file also proves that the defaults listed above are shown without being
  // stored.
  EXPECT_EQ(QString::fromUtf8(readShared()), "[Initialization]\nDataPathSLX12=" + w + "\n");
}

TEST_F(InfoCommand, DataDirForOneRunLeavesTheSettingAsItWas) {
  // The comment line and the second section are there to be lost if the file were rewritten.
  writeShared("; shared with other editions\n[Initialization]\nDataPathSLX12=/srv/t45/data/\n"
              "[Global]\nDefaultProv=ON\n");
  const QByteArray before = readShared();
  QTemporaryDir other;
  const CliRun r = cli({"--datadir", other.path(), "info"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Data directory:     " + other.path() + "/  (--datadir, this run only)"));
  EXPECT_TRUE(r.out.contains("Payer file:         " + other.path() + "/T4EP120.TPS"));
  // The newline right after the value rules out a trailing note such as "(default)".
  EXPECT_TRUE(r.out.contains("DataPathSLX12   = /srv/t45/data/\n"));
  EXPECT_TRUE(r.out.contains("DefaultProv             = ON\n"));
  EXPECT_EQ(readShared(), before);
}

TEST_F(InfoCommand, ExtraArgumentsAreBadUsage) {
  const CliRun r = cli({"info", "extra"});
  EXPECT_EQ(r.code, 2);
  EXPECT_FALSE(r.err.isEmpty());
  // A successful first run would have stored DataPathSLX12 here, so empty content shows the
  // arguments were rejected before that.
  EXPECT_TRUE(readShared().isEmpty());
}
