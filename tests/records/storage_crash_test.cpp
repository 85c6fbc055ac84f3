#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QMap>

#include "records/key_repair.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Adds payers each with as many recipients as its NUMBERONFILE says, and deletes
// old payers with their recipients, forever: every change is one transaction.
[[noreturn]] void churn(int started) {
  Session s;
  File<Payer> payers(s, G().fileParent);
  File<Employee> emps(s, G().fileChild);
  if (!payers.open().ok() || !emps.open().ok()) _exit(3);
  for (int round = 0;; ++round) {
    Transaction t(s);
    payers.prime();
    payers->SLIPNAME_01 = QString("Payer %1").arg(round);
    const int n = 1 + round % 17;
    payers->NUMBERONFILE = int32_t(n);
    if (!payers.insert().ok()) _exit(4);
    for (int i = 0; i < n; ++i) {
      emps.prime();
      emps->PAYERAUTOINC = payers->AUTOINC;
      emps->NAME_01 = QString("Recipient %1").arg(i);
      if (!emps.insert().ok()) _exit(5);
    }
    if (!t.commit().ok()) _exit(6);
    if (round == 0 && write(started, "x", 1) != 1) _exit(8);  // the first change is in
    if (round % 3 == 2) {
      payers.setOrder(0);
      if (payers.next().ok() && !payers.remove().ok()) _exit(7);
    }
  }
}

}  // namespace

TEST(StorageCrash, AKilledProcessLeavesEveryFileReadableAndConsistent) {
  ScratchDir dir;
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(testing::Message() << "kill number " << run + 1);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) churn(pipeEnds[1]);
    char started = 0;
    ASSERT_EQ(read(pipeEnds[0], &started, 1), 1) << "the writer ended before its first change";
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    usleep(useconds_t(20000 + run * 37000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

    Session s;
    File<Payer> payers(s, G().fileParent);
    File<Employee> emps(s, G().fileChild);
    ASSERT_TRUE(payers.open().ok());
    ASSERT_TRUE(emps.open().ok());  // rolls back what the killed writer left half done
    EXPECT_EQ(integrityCheck(G().fileParent), "ok");
    EXPECT_EQ(integrityCheck(G().fileChild), "ok");
    QMap<int32_t, int> expected;
    payers.setOrder(0);
    while (payers.next().ok()) expected[payers->AUTOINC] = payers->NUMBERONFILE;
    ASSERT_FALSE(expected.isEmpty());
    QMap<int32_t, int> found;
    emps.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"));
    while (emps.next().ok()) found[emps->PAYERAUTOINC]++;
    EXPECT_EQ(found, expected) << "run " << run;
  }
}

namespace {
// Inside an open change that has already spilled pages into the file, makes the
// file's first page claim more pages than the file holds, as when a writer dies
// between writing the first page and the pages it adds; then waits to be killed.
[[noreturn]] void dieInsideAGrowingChange(const QString& path, int started) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) _exit(3);
  registerKeyCollations(db);
  sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (int i = 0; i < 3000; ++i) {
    const QByteArray sql = "INSERT INTO Payer (SLIPNAME_01) VALUES ('Grown " + QByteArray::number(i) + "')";
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) _exit(5);
  QByteArray head = f.read(100);
  head.replace(28, 4, QByteArray("\x7f\xff\xff\xff", 4));  // pages the file does not hold
  head.replace(92, 4, head.mid(24, 4));                     // and the count taken as valid
  f.seek(0);
  f.write(head);
  f.close();
  if (write(started, "x", 1) != 1) _exit(6);
  for (;;) pause();
}
}  // namespace

TEST(StorageCrash, AFileLeftMidChangeIsRecoveredNotReportedTruncated) {
  ScratchDir dir;
  {
    Session s;
    File<Payer> payers(s, G().fileParent);
    ASSERT_TRUE(payers.open().ok());
    for (int i = 0; i < 3; ++i) {
      payers.prime();
      payers->SLIPNAME_01 = QString("Kept %1").arg(i);
      ASSERT_TRUE(payers.insert().ok());
    }
  }
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) dieInsideAGrowingChange(G().fileParent, pipeEnds[1]);
  char started = 0;
  ASSERT_EQ(read(pipeEnds[0], &started, 1), 1) << "the writer ended before its change";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  ASSERT_TRUE(QFile::exists(G().fileParent + "-journal"));

  Session s;
  File<Payer> payers(s, G().fileParent);
  const Status opened = payers.open();
  ASSERT_TRUE(opened.ok()) << opened.errorText.toStdString();
  EXPECT_EQ(payers.count(), 3);  // the killed change is rolled back
  EXPECT_EQ(integrityCheck(G().fileParent), "ok");
}

namespace {
// Inside an open change that has already spilled pages into the file, waits to
// be killed: its journal is then the only copy of what the file held.
[[noreturn]] void dieInsideAChange(const QString& path, int started) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) _exit(3);
  registerKeyCollations(db);
  sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (int i = 0; i < 3000; ++i) {
    const QByteArray sql = "INSERT INTO Payer (SLIPNAME_01) VALUES ('Half " + QByteArray::number(i) + "')";
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
  }
  if (write(started, "x", 1) != 1) _exit(6);
  for (;;) pause();
}

void killInsideAChange(const QString& path) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) dieInsideAChange(path, pipeEnds[1]);
  char started = 0;
  ASSERT_EQ(read(pipeEnds[0], &started, 1), 1) << "the writer ended before its change";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  ASSERT_GT(QFileInfo(path + "-journal").size(), 0);
}
}  // namespace

// An opening for reading only meets the journal of a killed change: the change is
// rolled back first, so the file reads as it was, on every opening (the first of
// the session, and one attached beside a file already open).
TEST(StorageCrash, AReadOnlyOpeningRollsBackAnInterruptedChangeFirst) {
  ScratchDir dir;
  {
    Session s;
    File<Payer> payers(s, G().fileParent);
    File<Employee> emps(s, G().fileChild);
    ASSERT_TRUE(payers.open().ok());
    ASSERT_TRUE(emps.open().ok());
    for (int i = 0; i < 3; ++i) {
      payers.prime();
      payers->SLIPNAME_01 = QString("Kept %1").arg(i);
      ASSERT_TRUE(payers.insert().ok());
    }
  }
  for (bool besideAnother : {false, true}) {
    SCOPED_TRACE(besideAnother ? "attached beside an open file" : "first file of the session");
    killInsideAChange(G().fileParent);
    Session s;
    File<Employee> emps(s, G().fileChild);
    if (besideAnother) {
      ASSERT_TRUE(emps.open().ok());
    }
    File<Payer> payers(s, G().fileParent);
    payers.setReadOnly(true);
    const Status opened = payers.open();
    ASSERT_TRUE(opened.ok()) << opened.errorText.toStdString();
    EXPECT_EQ(payers.count(), 3);
    EXPECT_FALSE(QFile::exists(G().fileParent + "-journal"));
    EXPECT_EQ(integrityCheck(G().fileParent), "ok");
  }
}
