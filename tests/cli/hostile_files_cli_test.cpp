#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "cli_support.h"
#include "test_support.h"

// Damaged, hostile and concurrent data files met by t4e-cli as a script would:
// every run ends in a clear message naming the file and a non-zero exit with the
// data files as they were, or in a correct run; never in a wrong return.
namespace {

const QStringList kDataFiles = {"T4EP120.TPS", "T4EC120.TPS", "Transmtr.TPS", "USERS", "English.TPS", "French.TPS"};

class Dir {
 public:
  Dir() { QDir().mkpath(config.path()); }
  QString path() const { return work.path(); }
  QString file(const QString& name) const { return work.path() + "/" + name; }

  QStringList dirs(const QString& dataDir = {}) const {
    return {"--workdir", path(), "--datadir", dataDir.isEmpty() ? path() : dataDir};
  }
  CliRun cli(const QStringList& args, const QString& dataDir = {}) const {
    return runCli(dirs(dataDir) + args, CliStart().settingsIn(config.path()));
  }
  QMap<QString, QByteArray> dataFiles() const {
    QMap<QString, QByteArray> out;
    for (const QString& name : kDataFiles)
      out[name] = QFile::exists(file(name)) ? fileBytes(file(name)) : QByteArray("(missing)");
    return out;
  }
  QStringList filesLike(const QString& pattern) const { return QDir(path()).entryList({pattern}, QDir::Files); }

  QTemporaryDir config, work;
};

void runSql(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Every page of a file but its first (the schema) overwritten with zeros.
void zeroPages(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const qint64 size = f.size();
  ASSERT_GT(size, 4096);
  f.seek(4096);
  f.write(QByteArray(size - 4096, '\0'));
}


const QStringList kFile = {"file", "--random", "48151623", "--all"};

// The messages a batch run prints are text, with the file named.
void expectPlainRefusal(const CliRun& r, const QString& named, const QString& says) {
  EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(named)) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(says)) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("file layer message")) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("Press OK")) << r.err.toStdString();
}

}  // namespace

// One table of damaged and hostile files, each run through info, file and seed.
TEST(HostileFilesCli, EachDamagedOrHostileFileEndsInAClearRefusalOrACorrectRun) {
  const struct {
    const char* what;
    std::function<void(const Dir&)> damage;
    const char* named;  // the file the refusals name
    const char* says;   // what they say
    bool seedRuns;      // seeding does not read what is damaged: a correct run
  } cases[] = {
      {"a key's stored definition with extra statements",
       [](const Dir& d) {
         runSql(d.file("T4EC120.TPS"), "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || "
                                       "'; DELETE FROM Employee' WHERE name = 'Employee_KeyName'");
       },
       "T4EC120.TPS", "not a data file of this program", false},
      {"a trigger",
       [](const Dir& d) {
         runSql(d.file("T4EP120.TPS"), "CREATE TRIGGER t AFTER INSERT ON Payer BEGIN DELETE FROM Payer; END");
       },
       "T4EP120.TPS", "not a data file of this program", false},
      {"a repayment rate of 5000",
       [](const Dir& d) { runSql(d.file("T4EC120.TPS"), "UPDATE Employee SET T4E_07_REPAYMENTRATE = 5000 WHERE AUTOINC = 2"); },
       "T4EC120.TPS", "EMP:T4E_07_RepaymentRate holds 5000", true},
      {"a box 14 of 12 345 678.90",
       [](const Dir& d) { runSql(d.file("T4EC120.TPS"), "UPDATE Employee SET T4E_14_TOTALBENEFITSPAID = 1234567890 WHERE AUTOINC = 3"); },
       "T4EC120.TPS", "EMP:T4E_14_TOTALBENEFITSPAID holds 12345678.90", true},
      {"a ten-digit SIN",
       [](const Dir& d) { runSql(d.file("T4EC120.TPS"), "UPDATE Employee SET SIN_1 = 1046454286 WHERE AUTOINC = 4"); },
       "T4EC120.TPS", "EMP:SIN_1 holds 1046454286", true},
      {"a control character in a name",
       [](const Dir& d) { runSql(d.file("T4EC120.TPS"), "UPDATE Employee SET SURNAME_1 = 'Ab' || char(9) || 'c' WHERE AUTOINC = 1"); },
       "T4EC120.TPS", "EMP:SURNAME_1 holds the control character U+0009", true},
      {"a payer's flag of 7",
       [](const Dir& d) { runSql(d.file("T4EP120.TPS"), "UPDATE Payer SET LANGUAGEISFRENCH = 7 WHERE AUTOINC = 2"); },
       "T4EP120.TPS", "PYR:LANGUAGEISFRENCH holds 7", true},
      {"a seven-digit transmitter number",
       [](const Dir& d) { runSql(d.file("Transmtr.TPS"), "UPDATE Transmitter SET FEDMMNUMBER = 1234567"); },
       "Transmtr.TPS", "TRA:FEDMMNUMBER holds 1234567", false},
      {"a payer counting a slip the recipient file does not hold",
       [](const Dir& d) { runSql(d.file("T4EC120.TPS"), "DELETE FROM Employee WHERE AUTOINC = (SELECT min(AUTOINC) FROM Employee WHERE PRINT_T4E = 1)"); },
       "Payer ", "T4E slips, but the recipient file holds", true},
      {"a zeroed payer file", [](const Dir& d) { zeroPages(d.file("T4EP120.TPS")); }, "T4EP120.TPS", "", false},
      {"a zeroed recipient file", [](const Dir& d) { zeroPages(d.file("T4EC120.TPS")); }, "T4EC120.TPS", "", false},
      {"a zeroed transmitter file", [](const Dir& d) { zeroPages(d.file("Transmtr.TPS")); }, "Transmtr.TPS", "", false},
      {"a zeroed operators file", [](const Dir& d) { zeroPages(d.file("USERS")); }, "USERS", "", false},
      {"a zeroed code table", [](const Dir& d) { zeroPages(d.file("English.TPS")); }, "English.TPS", "", false},
      {"a folder in place of the recipient file",
       [](const Dir& d) {
         QFile::remove(d.file("T4EC120.TPS"));
         QDir().mkdir(d.file("T4EC120.TPS"));
       },
       "T4EC120.TPS", "it is a folder, not a file", false},
      {"an empty transmitter file", [](const Dir& d) { writeFileBytes(d.file("Transmtr.TPS"), {}); },
       "Transmtr.TPS", "the file is empty", false},
      {"an operators file that is not a database",
       [](const Dir& d) { writeFileBytes(d.file("USERS"), QByteArray("operators: Dana\n").repeated(40)); },
       "USERS", "not a data file of this program", false},
      {"a missing recipient file", [](const Dir& d) { QFile::remove(d.file("T4EC120.TPS")); },
       "T4EC120.TPS", "the recipient file is missing beside the payer file", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Dir d;
    ASSERT_EQ(d.cli({"seed", "--payers", "3", "--recipients", "4"}).code, 0);
    c.damage(d);
    const QMap<QString, QByteArray> before = d.dataFiles();

    EXPECT_EQ(d.cli({"info"}).code, 0);
    EXPECT_EQ(d.dataFiles(), before);

    const CliRun filed = d.cli(kFile);
    expectPlainRefusal(filed, c.named, c.says);
    EXPECT_TRUE(d.filesLike("*.xml").isEmpty());
    EXPECT_TRUE(d.filesLike("*.pdf").isEmpty());
    EXPECT_EQ(d.dataFiles(), before);

    const CliRun seeded = d.cli({"seed", "--payers", "1", "--recipients", "2"});
    if (c.seedRuns) {
      EXPECT_EQ(seeded.code, 0) << seeded.err.toStdString();
    } else {
      expectPlainRefusal(seeded, c.named, c.says);
      EXPECT_EQ(d.dataFiles(), before);
    }
  }
}

// Two first starts at once: both build the code tables and create the files, and
// only one operator and one transmitter are added.
TEST(HostileFilesCli, TwoFirstStartsAndSeedsAtOnceBothSucceed) {
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial + 1);
    Dir d;
    QProcess a, b;
    for (QProcess* p : {&a, &b})
      startCli(*p, d.dirs() + QStringList{"seed", "--payers", "20", "--recipients", "30"},
               CliStart().settingsIn(d.config.path()));
    for (QProcess* p : {&a, &b}) {
      ASSERT_TRUE(p->waitForFinished(120000));
      EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(d.file("USERS").toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, ("ATTACH '" + d.file("Transmtr.TPS") + "' AS t; ATTACH '" + d.file("T4EC120.TPS") + "' AS e")
                         .toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM Users), (SELECT count(*) FROM t.Transmitter), "
                           "(SELECT count(*) FROM e.Employee)", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    EXPECT_EQ(sqlite3_column_int(st, 2), 2 * 20 * 30);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(d.filesLike("*.new*") + d.filesLike("*.part*"), QStringList());
  }
}

// A filing run while another holds the work files is told they are in use and
// touches nothing; a lock left by a run that was killed is taken over.
TEST(HostileFilesCli, ASecondFilingRunIsToldTheWorkFilesAreInUse) {
  Dir d;
  ASSERT_EQ(d.cli({"seed", "--payers", "3", "--recipients", "4"}).code, 0);
  ASSERT_EQ(d.cli(kFile).code, 0);
  {
    QLockFile other(d.file("TERCTTAX.001.lock"));  // another run, alive
    ASSERT_TRUE(other.tryLock(0));
    const QMap<QString, QByteArray> before = d.dataFiles();
    QFile::remove(d.file("T4E-2012-48151623-001.xml"));
    const CliRun second = d.cli(kFile);
    expectPlainRefusal(second, d.file("TERCTTAX.001"), "in use by another filing run (process " +
                                                          QString::number(getpid()) + ")");
    EXPECT_TRUE(d.filesLike("*.xml").isEmpty());
    EXPECT_TRUE(QFile::exists(d.file("TERCTTAX.001")));  // the other run's work files stay
    EXPECT_EQ(d.dataFiles(), before);
  }
  // A run killed while it held the work files: its lock names a process that ended.
  const pid_t child = fork();
  if (child == 0) {
    QLockFile killed(d.file("TERCTTAX.001.lock"));
    killed.tryLock(0);
    _exit(0);  // leaves the lock file behind
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(QFile::exists(d.file("TERCTTAX.001.lock")));
  const CliRun after = d.cli(kFile);
  EXPECT_EQ(after.code, 0) << after.err.toStdString();
}

// What killed runs left (files being created, their journals, a work file and a
// return being written) is cleaned up by the next run, never left to pile up.
TEST(HostileFilesCli, LeftoversOfKilledRunsAreRemovedByTheNextRun) {
  Dir d;
  ASSERT_EQ(d.cli({"seed", "--payers", "2", "--recipients", "2"}).code, 0);
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  int status = 0;
  waitpid(ended, &status, 0);
  const QString dead = QString::number(ended);
  const QStringList leftovers = {"T4EC120.TPS.new" + dead, "T4EC120.TPS.new" + dead + "-journal",
                                 "T4EP120.TPS.rebuild" + dead, "English.TPS.part" + dead,
                                 "TERCTTAX.001.a1B2c3", "RCSumsT4E.Zz9Yy8", "T4E-2012-48151623-001.xml.Qw3rTy"};
  for (const QString& name : leftovers) writeFileBytes(d.file(name), "half written");
  const QString alive = "T4EC120.TPS.new" + QString::number(getpid());  // this process is still at work
  writeFileBytes(d.file(alive), "being made");
  ASSERT_EQ(d.cli(kFile).code, 0);
  for (const QString& name : leftovers) EXPECT_FALSE(QFile::exists(d.file(name))) << name.toStdString();
  EXPECT_TRUE(QFile::exists(d.file(alive)));
}

// A full disk: no report and no return is left under its final name, and the
// message names the file with the system's reason. Needs a small file system of
// its own, which the test mounts when it runs as root.
TEST(HostileFilesCli, AFullDiskLeavesNoReportAndNoReturnUnderItsName) {
  Dir d;
  ASSERT_EQ(d.cli({"seed", "--payers", "3", "--recipients", "4"}).code, 0);
  const QString small = d.file("small");
  QDir().mkpath(small);
  if (geteuid() != 0 || mount("tmpfs", small.toUtf8().constData(), "tmpfs", 0, "size=512k") != 0)
    GTEST_SKIP() << "a small file system cannot be mounted here (the test mounts a 512 KiB tmpfs as root): "
                 << std::strerror(errno);
  struct Unmount {
    QString at;
    ~Unmount() { umount2(at.toUtf8().constData(), MNT_DETACH); }
  } unmount{small};

  // Fills the small file system but for a little room: a file written there starts,
  // then runs out of space.
  const auto fillAllButALittle = [&small](qint64 room = 8192) {
    QFile fill(small + "/fill");
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (fill.write(block) == block.size() && fill.flush()) {
    }
    fill.close();
    fill.resize(fill.size() - room);
  };

  // The first report does not fit: no report is left under its name.
  fillAllButALittle();
  const CliRun reports = d.cli(kFile + QStringList{"--pdf-dir", small});
  expectPlainRefusal(reports, small + "/RevCanRptInternal.pdf", "No space left on device");
  EXPECT_EQ(QDir(small).entryList(QDir::Files), QStringList({"fill"}));

  // Slips a file each: the room runs out after the first few, and none of them
  // stays to be taken for the whole run.
  for (const QString& f : QDir(small).entryList(QDir::Files)) QFile::remove(small + "/" + f);
  fillAllButALittle(100 * 1024);
  const CliRun each = d.cli({"slips", "--all", "--each", small + "/each"});
  expectPlainRefusal(each, small + "/each/", "No space left on device");
  EXPECT_TRUE(QDir(small + "/each").entryList(QDir::Files).isEmpty());
  QDir(small + "/each").removeRecursively();

  // A data directory with room for its files but not for the return.
  for (const QString& f : QDir(small).entryList(QDir::Files)) QFile::remove(small + "/" + f);
  for (const char* f : {"T4EP120.TPS", "T4EC120.TPS"}) ASSERT_TRUE(QFile::copy(d.file(f), small + "/" + f));
  fillAllButALittle();
  const CliRun xml = d.cli(kFile + QStringList{"--pdf-dir", d.path()}, small);
  expectPlainRefusal(xml, small + "/T4E-2012-48151623-001.xml", "No space left on device");
  EXPECT_TRUE(QDir(small).entryList({"*.xml*"}, QDir::Files).isEmpty());

  // A working directory with no room at all: the run says the disk is full.
  for (const QString& f : QDir(small).entryList(QDir::Files)) QFile::remove(small + "/" + f);
  for (const char* f : {"USERS", "Transmtr.TPS", "English.TPS", "French.TPS"})
    ASSERT_TRUE(QFile::copy(d.file(f), small + "/" + f));
  fillAllButALittle();
  {
    QFile rest(small + "/rest");
    ASSERT_TRUE(rest.open(QIODevice::WriteOnly));
    while (rest.write(QByteArray(512, 'x')) == 512 && rest.flush()) {
    }
  }
  const CliRun full = runCli({"--workdir", small, "--datadir", d.path(), "file", "--random", "48151623", "--all"},
                             CliStart().settingsIn(d.config.path()));
  expectPlainRefusal(full, small, "No space left on device");
}

// The converter never writes over the work file it reads, under any of its names.
TEST(HostileFilesCli, AnXmlOutputThatIsItsInputIsRefusedAndTouchesNothing) {
  Dir d;
  ASSERT_EQ(d.cli({"seed", "--payers", "2", "--recipients", "2"}).code, 0);
  ASSERT_EQ(d.cli(kFile).code, 0);
  const QByteArray work = fileBytes(d.file("TERCTTAX.001"));
  ASSERT_EQ(link(d.file("TERCTTAX.001").toUtf8().constData(), d.file("linked").toUtf8().constData()), 0);
  for (const QString& output : {QString("TERCTTAX.001"), d.path() + "/./TERCTTAX.001", d.file("linked")}) {
    SCOPED_TRACE(output.toStdString());
    const CliRun r = runCli(d.dirs() + QStringList{"xml", "TERCTTAX.001", output, "--ref", "48151623"},
                            CliStart().settingsIn(d.config.path()).startIn(d.path()));
    expectPlainRefusal(r, "is the return work file " + d.file("TERCTTAX.001") + " itself", "No return was written");
    EXPECT_EQ(fileBytes(d.file("TERCTTAX.001")), work);
  }
}

// Another program holds the write lock of the tag file: every run that tags payers
// stops with the file layer's message and writes nothing. None goes on with the
// tags an earlier run of its operator left, which would print or file payers that
// were not asked for. Each run has an operator of its own, so they wait at once.
TEST(HostileFilesCli, ATagFileLockedByAnotherProgramStopsEveryRunThatTags) {
  Dir d;
  ASSERT_EQ(d.cli({"seed", "--payers", "3", "--recipients", "4"}).code, 0);
  // Three more operators, each a copy of the first but for the name.
  runSql(d.file("USERS"),
         "CREATE TEMP TABLE o AS SELECT * FROM Users WHERE AUTOINC = 1; "
         "INSERT INTO Users SELECT n.column1, USERNAME || n.column1, TAXOFFICE, TAXOFFICENAME, CONTACTSURNAME, "
         "CONTACTGIVENNAME, CONTACTPHONE, CERTIFYTITLE, PATHLASTUSED, FIRMNAME1, FIRMNAME2, FIRMNAME3, FIRMNAME4, "
         "FIRMNAME5, FIRMPHONE, 0 FROM o, (VALUES (2), (3), (4)) n");
  QString first;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(d.file("T4EP120.TPS").toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT USER_ID FROM Payer WHERE AUTOINC = 1", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  struct Run {
    QStringList every, one;  // the earlier run over every payer, then this run's
    QString output;
  };
  const QList<Run> runs = {
      {{"slips", "--all", "--pdf", d.file("s.pdf")}, {"slips", "--payer", first, "--pdf", d.file("s.pdf")}, "s.pdf"},
      {{"labels", "payers", "--all", "--on-file", "--pdf", d.file("l.pdf")},
       {"labels", "payers", "--payer", first, "--on-file", "--pdf", d.file("l.pdf")}, "l.pdf"},
      {{"report", "audit", "--all", "--pdf", d.file("r.pdf")}, {"report", "audit", "--payer", first, "--pdf", d.file("r.pdf")}, "r.pdf"},
      {{"file", "--random", "48151623", "--all"}, {"file", "--random", "48151623", "--payer", first},
       "T4E-2012-48151623-001.xml"},
  };
  for (int i = 0; i < runs.size(); ++i) {
    const CliRun r = d.cli(runs[i].every + QStringList{"--operator", QString::number(i + 1)});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_TRUE(QFile::remove(d.file(runs[i].output)));
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(d.file("TAGFILE_").toUtf8().constData(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::vector<std::unique_ptr<QProcess>> started;
  for (int i = 0; i < runs.size(); ++i) {
    started.push_back(std::make_unique<QProcess>());
    startCli(*started.back(), d.dirs() + runs[i].one + QStringList{"--operator", QString::number(i + 1)},
             CliStart().settingsIn(d.config.path()));
  }
  for (int i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i].one.join(' ').toStdString());
    QProcess& p = *started[i];
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("database is locked") && err.contains("TAGFILE_")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(d.file(runs[i].output)));
  }
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}
