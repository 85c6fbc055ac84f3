// t4e-cli server-setup, move-office and a command on a server location, run as a
// script would, against the tests' PostgreSQL server.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "pg_server.h"

namespace {

struct CliRun {
  int code;
  QString out;
  QString err;
};

CliRun cli(const QString& work, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", work + "/config");
  env.remove("T4E_WORKDIR");
  p.setProcessEnvironment(env);
  p.start(T4E_CLI, QStringList{"--workdir", work} + args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(ServerCommands, SetUpAServerMoveAFolderOfficeOntoItAndWorkThere) {
  PgTestServer* server = PgTestServer::shared();
  if (!server) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
  QTemporaryDir work;
  const QString folder = work.path() + "/data";
  QDir().mkpath(folder);
  const QString location = server->uri() + "#cli_office_" + QString::number(QCoreApplication::applicationPid());

  CliRun r = cli(work.path(), {"server-setup", "postgresql://clerk:secret@/office#x"});
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.err.contains("must not hold a password")) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("secret"));

  r = cli(work.path(), {"server-setup", location});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("_station")) << r.out.toStdString();

  r = cli(work.path(), {"--datadir", folder, "seed", "--payers", "3", "--recipients", "20"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  r = cli(work.path(), {"move-office", folder, location});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Moved 3 payers and 60 recipients")) << r.out.toStdString();
  r = cli(work.path(), {"move-office", folder, location});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("nothing was stored")) << r.err.toStdString();

  r = cli(work.path(), {"--datadir", location, "info"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Data directory:     " + location + "/")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("Returns and PDFs:   " + QDir(work.path()).canonicalPath() + "/returns/cli_office_"))
      << r.out.toStdString();
  // The demonstration data lands on the server as in a folder.
  r = cli(work.path(), {"--datadir", location, "seed", "--payers", "1", "--recipients", "5"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
}
