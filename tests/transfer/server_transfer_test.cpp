// The transfers work on a server location as on a folder: imports into it (last
// year's files from a folder, a special file), copies to and from it; info
// connects to it; a password written into a location by hand is never printed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "cli_support.h"
#include "pg_server.h"
#include "records/pg_location.h"
#include "test_support.h"
#include "transfer_fixture.h"
#include "transfer_test_steps.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// The macro declares its variable in the scope of the caller and can leave that function through
// GTEST_SKIP, so it stands directly in a test body and is not wrapped in a block.
#define NEED_SERVER(server)                      \
  PgTestServer* server = PgTestServer::shared(); \
  if (!server) GTEST_SKIP() << PgTestServer::skipReason().toStdString()

// The same folder is the work directory, the start directory and the settings directory. Relative
// names such as "last" or "SPECIAL.prn" are therefore found in it, and so is a Vemba.ini a test
// puts there.
CliRun run(const ScratchDir& dir, const QStringList& args) {
  return runCli(QStringList({"--workdir", dir.path()}) + args, CliStart().startIn(dir.path()).settingsIn(dir.path()));
}

}  // namespace

// The commands run one after the other on the same location and their results add up, so the order
// of the cases is part of the test. Payers are numbered as they arrive: Alpha 1, Beta 2, Old Co 3,
// Gamma 4.
TEST(ServerTransfer, ImportsAndCopiesGoIntoAndOutOfAServerLocationAsWithAFolder) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation();
  const QString office = location + "/";
  const QString b = dir.makeDir("b"), last = dir.makeDir("last"), a = dir.makeDir("a");
  writePayers(office + kPayerFileName, office + kEmployeeFileName, {{"Alpha", 2}, {"Beta", 3}});
  // The commands below name their payer by this identifier, not by the name Beta.
  setIdentifier(office + kPayerFileName, 2, "BETA");
  // With a slip for every second recipient, only recipients 0 and 2 of the four have amounts; the
  // run with --keep-empty must still store all 4.
  writePayers(last + kPayer2011FileName, last + kEmployee2011FileName, {{"Old Co", 4, "2011", 2}});
  writePayers(a + kPayerFileName, a + kEmployeeFileName, {{"Gamma", 6}});

  QFile special(dir.path() + "SPECIAL.prn");
  ASSERT_TRUE(special.open(QIODevice::WriteOnly));
  special.write("ROE, ANN\nDOE, JOHN" + QByteArray(121 - 9, ' ') + "12X\n");
  special.close();
  QFile csv(dir.path() + "people.csv");
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("Surname,Given name\nRoe,Ann\n");
  csv.close();

  struct Case {
    QStringList args;
    int code;
    const char* says;
  };
  // The special file ends with code 1 although its first line is stored. The copy of BETA out of
  // the location comes after both imports, which is why it counts 3 + 1 + 1 = 5 recipients. The
  // location with and without its final slash must be seen as one place.
  const std::vector<Case> cases = {
      {{"--datadir", location, "import-prior", "--from", "last", "--keep-empty"}, 0, "Stored 1 payers with 4 recipients."},
      {{"--datadir", location, "import-special", "SPECIAL.prn", "--payer", "BETA"}, 1, "Line 2: box 17 holds \"12X\""},
      {{"--datadir", location, "import-csv", "people.csv", "--payer", "BETA"}, 0, "recipients stored: 1"},
      {{"--datadir", location, "copy", "--from", "a", "--to", location, "--all"}, 0, "Stored 1 payers with 6 recipients."},
      {{"copy", "--from", location, "--to", "b", "--payer", "BETA"}, 0, "Stored 1 payers with 5 recipients."},
      {{"copy", "--from", location, "--to", location + "/", "--all"}, 1, "From = To"},
      {{"--datadir", location, "info"}, 0, "reachable and ready"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = run(dir, c.args);
    EXPECT_EQ(r.code, c.code) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE((r.out + r.err).contains(c.says)) << r.out.toStdString() << r.err.toStdString();
    // This holds for the runs that are expected to fail as well: their reason must be another one
    // than a place that was not found.
    EXPECT_FALSE((r.out + r.err).contains("does not exist")) << r.err.toStdString();
  }
  const auto stored = readAll(office + kPayerFileName, office + kEmployeeFileName);
  // The lookups by number below would throw on a payer that is absent, so the count stops the test
  // first. Four also shows that the refused copy onto itself added nobody.
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored.at(2).payer.NUMBERONFILE, 5);  // Beta: 3 + the special file's good line + the CSV row
  EXPECT_EQ(stored.at(3).payer.NUMBERONFILE, 4);  // last year's payer
  EXPECT_EQ(stored.at(4).payer.NUMBERONFILE, 6);  // copied from the folder
  EXPECT_EQ(readAll(b + kPayerFileName, b + kEmployeeFileName).size(), 1u);
}

TEST(ServerTransfer, InfoTellsALocationThatIsNotReadyAndExitsOne) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation();
  ServerLocation l;
  // The unaltered location must parse, so that the failures below come from what each case changes
  // in it.
  ASSERT_TRUE(parseServerLocation(location, &l));
  // One case replaces the schema after '#', the other the port. The second works on a copy because
  // replace() changes the string it is called on.
  const struct {
    QString location;
    const char* says;
  } cases[] = {
      {location.left(location.indexOf('#')) + "#nothing_here", "the schema nothing_here does not exist"},
      {QString(location).replace(QRegularExpression("port=\\d+"), "port=1"), "no connection to the server"},
  };
  for (const auto& c : cases) {
    const CliRun r = run(dir, {"--datadir", c.location, "info"});
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("not ready")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(c.says)) << r.out.toStdString();
  }
}

TEST(ServerTransfer, APasswordWrittenIntoTheSettingByHandIsNeverPrinted) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation();
  QString withPassword = location;
  withPassword.replace("postgresql://t4e@", "postgresql://t4e:hunter2@");
  // replace() leaves the text as it was when it finds no match. Without this check the test would
  // then pass with no password in the setting at all.
  ASSERT_NE(withPassword, location);
  QFile ini(dir.path() + "Vemba.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(("[Initialization]\nDataPathSLX12=" + withPassword + "\n").toUtf8());
  ini.close();
  for (const QStringList& args : {QStringList{"seed", "--payers", "1", "--recipients", "1"}, QStringList{"info"},
                                  QStringList{"file", "--random", "48151623", "--all"},
                                  QStringList{"file", "--random", "48151623", "--all", "--pdf-dir", "."},
                                  QStringList{"import-special", "x.prn", "--payer", "A"}}) {
    const CliRun r = run(dir, args);
    // Both streams are searched, whatever the exit code, since a refused command may quote the
    // location in its error text.
    EXPECT_FALSE((r.out + r.err).contains("hunter2")) << args.join(' ').toStdString() << r.out.toStdString()
                                                       << r.err.toStdString();
    // A run refused for the location says so, and never takes it for a folder.
    if (args.front() == "file") {
      EXPECT_EQ(r.code, 1) << r.err.toStdString();
      EXPECT_TRUE(r.err.contains("must not hold a password")) << r.err.toStdString();
    }
    // These two commands do show the location, so the mask must stand where the password was.
    if (args.front() == "seed" || args.front() == "info") {
      EXPECT_TRUE((r.out + r.err).contains("t4e:****@")) << r.out.toStdString() << r.err.toStdString();
    }
  }
}

TEST(ServerTransfer, AMoveThatStoresNothingLeavesNothingAndAMoveIntoAnOfficeInUseSaysItIsNotEmpty) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation();
  const QString missing = location.left(location.indexOf('#')) + "#no_such_office";
  const QString empty = dir.makeDir("empty");
  CliRun r = run(dir, {"move-office", missing, empty});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("nothing was stored")) << r.err.toStdString();
  // A move that fails must not leave empty data files behind, or the folder would look like an
  // office.
  EXPECT_TRUE(QDir(empty).entryList(QDir::Files).isEmpty()) << QDir(empty).entryList(QDir::Files).join(' ').toStdString();

  // Two moves into one office at once: one stores it, the other is told.
  const QString a = dir.makeDir("a");
  // The test does not depend on how far the two moves overlap: if one ends before the other
  // begins, the later one finds the office filled and must give the same answer.
  writePayers(a + kPayerFileName, a + kEmployeeFileName, {{"Alpha", 300}, {"Beta", 300}});
  QProcess first, second;
  const CliStart how = CliStart().startIn(dir.path()).settingsIn(dir.path());
  startCli(first, {"--workdir", dir.path(), "move-office", a, location}, how);
  startCli(second, {"--workdir", dir.path(), "move-office", a, location}, how);
  // An exit code means something only once its process has ended, so a timeout of either one stops
  // the test here.
  ASSERT_TRUE(first.waitForFinished(60000) && second.waitForFinished(60000));
  // A sum of 1 means one code 0 and one code 1; two successes would give 0, two refusals 2.
  const int codes = first.exitCode() + second.exitCode();
  EXPECT_EQ(codes, 1) << "one move stores, the other is refused";
  const QString refused = QString::fromUtf8(first.exitCode() ? first.readAllStandardError() : second.readAllStandardError());
  EXPECT_TRUE(refused.contains("the office at " + location + " is not empty")) << refused.toStdString();
  // The loser must be told in the program's own words, not by a duplicate key error from the
  // database.
  EXPECT_FALSE(refused.contains("duplicate")) << refused.toStdString();
  // Two payers, not four: the refused move left nothing of its own beside the other's.
  EXPECT_EQ(readAll(location + "/" + kPayerFileName, location + "/" + kEmployeeFileName).size(), 2u);
}
