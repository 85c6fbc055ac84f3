// A process killed in the middle of a bulk write into a server location (copy,
// import of last year's data, seeding, moving an office) leaves whole changes
// only: every payer's counters equal the recipients stored with it, no
// recipient without its payer, an office moved whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include "maintenance/seed_data.h"
#include "pg_server.h"
#include "records/data_directory.h"
#include "records/server_setup.h"
#include "test_support.h"
#include "transfer/payer_copy.h"
#include "transfer/prior_import.h"
#include "transfer_fixture.h"
#include "transfer_test_steps.h"

using namespace t4e;
using namespace transfer_test;

namespace {

std::vector<SourcePayer> manyPayers() {
  std::vector<SourcePayer> sources;
  for (int i = 0; i < 120; ++i) sources.push_back({QString("Payer %1").arg(i, 3, 10, QChar('0')), 40 + i % 23, "2011", 3});
  return sources;
}

// Every payer whole: its counters equal what is stored with it; with `wanted`,
// as many recipients as its source had. The number of payers stored.
size_t expectWholePayers(const QString& dir, const std::map<QString, size_t>* wanted = nullptr) {
  const auto all = readAll(dir + kPayerFileName, dir + kEmployeeFileName);
  for (const auto& [number, p] : all) {
    SCOPED_TRACE(p.payer.SLIPNAME_01.str().toStdString());
    EXPECT_NE(p.payer.AUTOINC, 0) << "recipients without their payer: " << number;
    if (wanted && wanted->count(p.payer.SLIPNAME_01.str())) {
      EXPECT_EQ(p.recipients.size(), wanted->at(p.payer.SLIPNAME_01.str()));
    }
    EXPECT_EQ(size_t(p.payer.NUMBERONFILE), p.recipients.size());
    int slips = 0;
    for (const Employee& e : p.recipients) slips += e.PRINT_T4E;
    EXPECT_EQ(p.payer.NUMBERSLIPST4E, slips);
  }
  return all.size();
}

}  // namespace

TEST(ServerKill, EachBulkWriteKilledLeavesWholeChangesOnlyAndExactCounters) {
  ScratchDir scratch;
  NEED_SERVER(server);
  const QString from = scratch.makeDir("from");
  writePayers(from + kPayerFileName, from + kEmployeeFileName, manyPayers());
  QFile::copy(from + kPayerFileName, from + kPayer2011FileName);
  QFile::copy(from + kEmployeeFileName, from + kEmployee2011FileName);
  std::map<QString, size_t> copied;
  CopyRequest copy{from, {}, {}};
  for (const SourcePayer& p : manyPayers()) {
    copy.payers.push_back(int32_t(copy.payers.size() + 1));
    copied[p.name] = size_t(p.recipients);
  }
  const size_t sourcePayers = manyPayers().size();

  int killed = 0;
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    const QString to = server->newLocation() + "/";
    ASSERT_NE(to, "/");
    const useconds_t delay = useconds_t(3000 + run * 5000);
    switch (run % 4) {
      case 0:
        copy.toDir = to;
        killed += killDuring([&](const std::function<void()>& began) {
          copyPayers(copy, [&](int64_t, int64_t) { began(); return true; });
        }, delay);
        expectWholePayers(to, &copied);
        break;
      case 1: {
        const PriorRequest prior{from, to + kPayerFileName, to + kEmployeeFileName, "2012", {true, true, false}};
        killed += killDuring([&](const std::function<void()>& began) {
          importPriorYear(prior, [&](int64_t, int64_t) { began(); return true; });
        }, delay);
        expectWholePayers(to, &copied);
        break;
      }
      case 2:
        killed += killDuring([&](const std::function<void()>& began) {
          useDataDirectoryForRun(to);
          SeedOptions seed;
          seed.payers = 40;
          seed.recipientsPerPayer = 500;
          seed.batch = 1000;
          seed.progress = [&](int64_t, int64_t) { began(); };
          seedData(seed, nullptr);
        }, delay);
        useDataDirectoryForRun(scratch.path());
        expectWholePayers(to);
        break;
      case 3: {
        killed += killDuring([&](const std::function<void()>& began) {
          began();
          OfficeMoveResult moved;
          QString problem;
          moveOffice(from, to, &moved, &problem);
        }, delay);
        // Moved whole or not at all.
        const size_t stored = expectWholePayers(to, &copied);
        EXPECT_TRUE(stored == 0 || stored == sourcePayers) << stored;
        break;
      }
    }
  }
  EXPECT_GE(killed, 4) << "the runs ended before they could be killed: give them more to do";
}
