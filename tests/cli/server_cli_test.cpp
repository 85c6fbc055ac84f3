// t4e-cli server-setup, move-office and a command on a server location, run as a
// script would, against the tests' PostgreSQL server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "cli_support.h"
#include "pg_server.h"

namespace {

// t4e-cli with `work` as working directory, its settings in `work`/config.
CliRun cliAt(const QString& work, const QStringList& args) {
  return runCli(QStringList{"--workdir", work} + args, CliStart().settingsIn(work + "/config").untrimmed());
}

}  // namespace

TEST(ServerCommands, SetUpAServerMoveAFolderOfficeOntoItAndWorkThere) {
  NEED_SERVER(server);
  QTemporaryDir work;
  const QString folder = work.path() + "/data";
  QDir().mkpath(folder);
  const QString location = server->uri() + "#cli_office_" + QString::number(QCoreApplication::applicationPid());

  CliRun r = cliAt(work.path(), {"server-setup", "postgresql://clerk:secret@/office#x"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("must not hold a password")) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("secret"));

  r = cliAt(work.path(), {"server-setup", location});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("_station")) << r.out.toStdString();

  r = cliAt(work.path(), {"--datadir", folder, "seed", "--payers", "3", "--recipients", "20"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  r = cliAt(work.path(), {"move-office", folder, location});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Moved 3 payers and 60 recipients")) << r.out.toStdString();
  r = cliAt(work.path(), {"move-office", folder, location});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("nothing was stored")) << r.err.toStdString();

  r = cliAt(work.path(), {"--datadir", location, "info"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Data directory:     " + location + "/")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Returns and PDFs:   " + QDir(work.path()).canonicalPath() + "/returns/cli_office_"))
      << r.out.toStdString();
  // The demonstration data lands on the server as in a folder.
  r = cliAt(work.path(), {"--datadir", location, "seed", "--payers", "1", "--recipients", "5"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
}
