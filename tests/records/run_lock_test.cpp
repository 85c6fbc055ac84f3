// The run lock: one holder at a time among the processes that share a working
// directory, and on a server location among the stations that share an office
// even when each has its own working directory; released with its holder.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "pg_server.h"
#include "records/run_lock.h"

using namespace t4e;

namespace {

std::unique_ptr<RunLock> take(const QString& file, const QString& data, int32_t number, RunLock::Outcome* o) {
  Status error;
  std::unique_ptr<RunLock> lock = RunLock::take(file, data, "operator", number, o, &error);
  EXPECT_NE(*o, RunLock::Outcome::Failed) << error.errorText.toStdString();
  return lock;
}

}  // namespace

TEST(RunLock, OneHolderAtATimeOnAFolderAndOnAServer) {
  QTemporaryDir stationA, stationB;
  const QString fileA = stationA.filePath("T4EOPR1.LCK"), fileB = stationB.filePath("T4EOPR1.LCK");
  PgTestServer* server = PgTestServer::shared();
  const QString office = server ? server->newLocation() + "/" : QString();
  struct Case {
    const char* what;
    QString secondFile, data;
    bool apart;  // the second holder is kept apart from the first
  } cases[] = {
      {"one working directory", fileA, stationA.path() + "/", true},
      {"two working directories of one folder office", fileB, stationA.path() + "/", false},
      {"two stations of one server office", fileB, office, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.data.isEmpty()) {
      GTEST_LOG_(INFO) << "no server: " << PgTestServer::skipReason().toStdString();
      continue;
    }
    RunLock::Outcome first, second, again;
    std::unique_ptr<RunLock> held = take(fileA, c.data, 1, &first);
    ASSERT_EQ(first, RunLock::Outcome::Taken);
    std::unique_ptr<RunLock> other = take(c.secondFile, c.data, 1, &second);
    EXPECT_EQ(second, c.apart ? RunLock::Outcome::Busy : RunLock::Outcome::Taken);
    EXPECT_EQ(bool(other), !c.apart);
    // Another operator's runs (their own lock file and number) are never kept apart from these.
    EXPECT_TRUE(take(QString(c.secondFile).replace("OPR1", "OPR2"), c.data, 2, &again));
    other.reset();
    held.reset();  // let go: the next one takes it at once
    other = take(c.secondFile, c.data, 1, &again);
    EXPECT_EQ(again, RunLock::Outcome::Taken);
  }
}
