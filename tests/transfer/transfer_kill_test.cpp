/*
 * Checks that a payer copy, a prior-year import and two file imports survive SIGKILL at varied
 * moments. Each run to be killed is forked through killDuringRun, and the parent then reads the
 * files the child left on disk. Copies and prior-year imports are judged after each run by
 * expectWholePayers. The line and row imports are instead repeated over the same target, finished
 * by one undisturbed run, and then counted. Each test also demands a minimum number of real kills,
 * since runs that end early would prove nothing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>

#include "test_support.h"
#include "transfer/payer_copy.h"
#include "transfer/prior_import.h"
#include "transfer/special_import.h"
#include "transfer/csv_import.h"
#include "maintenance/code_table_builder.h"
#include <set>
#include "transfer_fixture.h"
#include "transfer_test_steps.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// Gives 300 payers 1 to 23 recipients each, 3589 in all: thirteen full cycles of 276 and one more
// for payer 299. The zero-padded index keeps the names distinct, which matters because the
// expected counts are looked up by name.
std::vector<SourcePayer> manyPayers() {
  std::vector<SourcePayer> sources;
  for (int i = 0; i < 300; ++i) sources.push_back({QString("Payer %1").arg(i, 3, 10, QChar('0')), 1 + i % 23, "2011", 3});
  return sources;
}

// killDuring for a run that reports its progress: it has begun at its first report.
bool killDuringRun(const std::function<void(const Progress&)>& work, useconds_t delayUs) {
  // The adapter calls began at every report, and killDuring writes to its pipe at the first one
  // alone, so the delay counts from there and not from the fork.
  return killDuring(
      [&](const std::function<void()>& began) {
        work([&](int64_t, int64_t) {
          began();
          return true;
        });
      },
      delayUs);
}

// Every target file sound, every payer whole: as many recipients as the source payer
// of that name had (`wanted`, a function of the source count), counters equal to them.
void expectWholePayers(const QString& dir, const std::map<QString, size_t>& wanted) {
  EXPECT_EQ(integrityCheck(dir + kPayerFileName), "ok");
  EXPECT_EQ(integrityCheck(dir + kEmployeeFileName), "ok");
  for (const auto& [number, p] : readAll(dir + kPayerFileName, dir + kEmployeeFileName)) {
    SCOPED_TRACE(p.payer.SLIPNAME_01.str().toStdString());
    // ASSERT ends this helper, not the calling test, and it must precede wanted.at below, which
    // throws for a name the map lacks. The lookup is by name, so the number a payer has in the
    // target does not matter.
    ASSERT_TRUE(wanted.count(p.payer.SLIPNAME_01.str())) << "recipients without their payer: " << number;
    EXPECT_EQ(p.recipients.size(), wanted.at(p.payer.SLIPNAME_01.str()));
    EXPECT_EQ(size_t(p.payer.NUMBERONFILE), p.recipients.size());
    int slips = 0;
    for (const Employee& e : p.recipients) slips += e.PRINT_T4E;
    EXPECT_EQ(p.payer.NUMBERSLIPST4E, slips);
  }
}

}  // namespace

TEST(TransferKill, AKilledCopyOrImportLeavesWholePayersOnly) {
  ScratchDir scratch;
  const QString from = scratch.path() + "from/", to = scratch.path() + "to/";
  QDir().mkpath(from);
  QDir().mkpath(to);
  writePayers(from + kPayerFileName, from + kEmployeeFileName, manyPayers());
  // The same data under the 2011 names serves the prior-year import, so one source directory feeds
  // both kinds of run.
  QFile::copy(from + kPayerFileName, from + kPayer2011FileName);
  QFile::copy(from + kEmployeeFileName, from + kEmployee2011FileName);
  const auto sourceBytes = directoryBytes(from);
  std::map<QString, size_t> copied, imported;  // recipients per payer name
  CopyRequest copy{from, to, {}};
  for (const SourcePayer& p : manyPayers()) {
    copy.payers.push_back(int32_t(copy.payers.size() + 1));
    copied[p.name] = size_t(p.recipients);
    int slips = 0;
    // Counts the indexes that carry a slip: 5 recipients with slipsEvery 3 give i = 0 and 3, so 2
    // are expected after the import.
    for (int i = 0; i < p.recipients; ++i) slips += i % p.slipsEvery == 0;
    imported[p.name] = size_t(slips);  // the default options leave out recipients without a slip
  }

  int killed = 0;
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    // Delays grow from 2 ms to 30 ms, so the kills can fall at different stages. Even runs copy
    // and odd runs import; neither target is emptied between runs, so later ones start on what
    // earlier ones left.
    const useconds_t delay = useconds_t(2000 + run * 4000);
    if (run % 2 == 0) {
      killed += killDuringRun([&](const Progress& p) { copyPayers(copy, p); }, delay);
      expectWholePayers(to, copied);
    } else {
      const PriorRequest prior{from, to + "prior/" + kPayerFileName, to + "prior/" + kEmployeeFileName, "2012", {}};
      QDir().mkpath(to + "prior");
      killed += killDuringRun([&](const Progress& p) { importPriorYear(prior, p); }, delay);
      expectWholePayers(to + "prior/", imported);
    }
    EXPECT_EQ(directoryBytes(from), sourceBytes) << "a source file was changed";
  }
  EXPECT_GE(killed, 4) << "the runs ended before they could be killed: give them more to do";
}

TEST(TransferKill, ASpecialImportKilledAndRunAgainStoresEachLineOnce) {
  ScratchDir scratch;
  ASSERT_TRUE(ensureCodeTables().ok());
  const QString dir = scratch.path() + "data/";
  QDir().mkpath(dir);
  writePayers(dir + kPayerFileName, dir + kEmployeeFileName, {{"Target", 0}});
  constexpr int kLines = 60000;
  const QString file = scratch.path() + "people.prn";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kLines; ++i) {
      // Every third recipient has no amount, so the slip counter differs from the other.
      const QString name = QString("PERSON %1, ANN").arg(i).leftJustified(30);
      // i = 0, 3, 6 and so on leave box 17 blank, 20000 of 60000 lines; the others hold 1.00 to
      // 1000.00, never zero. That is why 40000 slips are expected below.
      const QString box17 = i % 3 == 0 ? QString() : QString("%1.00").arg(i % 1000 + 1);
      f.write((name + QString("1 Main St").leftJustified(38) + QString("Victoria").leftJustified(20) +
               QString("BC").leftJustified(6) + QString("V8W 1A1").leftJustified(12) + QString().leftJustified(15) +
               box17.rightJustified(15) + QString().rightJustified(15) + "\n")
                  .toLatin1());
    }
  }
  const SpecialRequest r{file, 1, dir + kPayerFileName, dir + kEmployeeFileName};
  std::srand(20120);
  int killed = 0;
  for (int run = 0; run < 8; ++run) {
    killed += killDuringRun([&](const Progress& p) { importSpecial(r, p); }, useconds_t(20000 + std::rand() % 200000));
    EXPECT_EQ(integrityCheck(dir + kPayerFileName), "ok");
    EXPECT_EQ(integrityCheck(dir + kEmployeeFileName), "ok");
  }
  TransferSummary last = importSpecial(r);
  // When a run in the loop got to its end, this last call reports importedBefore; its summary is
  // then reset so that the counts below decide.
  if (last.importedBefore) last = {};  // a run before the last ended on its own
  EXPECT_FALSE(last.failed()) << last.failure;
  const StoredPayer p = readAll(dir + kPayerFileName, dir + kEmployeeFileName).at(1);
  ASSERT_EQ(p.recipients.size(), size_t(kLines));
  EXPECT_EQ(p.payer.NUMBERONFILE, kLines);
  int slips = 0;
  // Distinct names catch what the count alone would miss: one line lost and another stored twice
  // still total 60000.
  std::set<QString> names;
  for (const Employee& e : p.recipients) {
    slips += e.PRINT_T4E;
    names.insert(e.NAME_01.str());
  }
  EXPECT_EQ(p.payer.NUMBERSLIPST4E, slips);
  EXPECT_EQ(slips, kLines - kLines / 3);
  EXPECT_EQ(names.size(), size_t(kLines)) << "a line stored twice";
  EXPECT_GE(killed, 6) << "the runs ended before they could be killed: give them more to do";
}

TEST(TransferKill, ACsvImportKilledAndRunAgainStoresEachRowOnce) {
  ScratchDir scratch;
  ASSERT_TRUE(ensureCodeTables().ok());
  const QString dir = scratch.path() + "data/";
  QDir().mkpath(dir);
  writePayers(dir + kPayerFileName, dir + kEmployeeFileName, {{"Target", 0}});
  constexpr int kRows = 30000;
  const QString file = scratch.path() + "people.csv";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Nom;Prénom;Adresse;Ville;Province;Case 17\n");
    // Every fourth row has no amount, 7500 of 30000, leaving 22500 slips. The quoted address
    // contains the separator itself and the amounts use a decimal comma, so a wrong split would
    // shift the fields.
    for (int i = 0; i < kRows; ++i)
      f.write(QString("\"Person %1\";Ann;\"1 Main St; Apt %2\";Victoria;BC;%3\n")
                  .arg(i).arg(i % 7).arg(i % 4 == 0 ? QString() : QString("%1,50").arg(i % 900))
                  .toUtf8());
  }
  CsvImportRequest r;
  r.file = file;
  r.payer = 1;
  r.payerFile = dir + kPayerFileName;
  r.recipientFile = dir + kEmployeeFileName;
  std::srand(20121);
  int killed = 0;
  for (int run = 0; run < 4; ++run)
    killed += killDuringRun([&](const Progress& p) { importCsv(r, p); }, useconds_t(20000 + std::rand() % 150000));
  const TransferSummary last = importCsv(r);
  EXPECT_FALSE(last.failed() && !last.importedBefore) << last.failure;
  const StoredPayer p = readAll(dir + kPayerFileName, dir + kEmployeeFileName).at(1);
  ASSERT_EQ(p.recipients.size(), size_t(kRows));
  EXPECT_EQ(p.payer.NUMBERONFILE, kRows);
  int slips = 0;
  std::set<QString> names;
  for (const Employee& e : p.recipients) {
    slips += e.PRINT_T4E;
    names.insert(e.SURNAME_1.str());
  }
  EXPECT_EQ(p.payer.NUMBERSLIPST4E, slips);
  EXPECT_EQ(slips, kRows - kRows / 4);
  EXPECT_EQ(names.size(), size_t(kRows)) << "a row stored twice";
  EXPECT_GE(killed, 2);
  // The logs of the killed runs were never put in place; the last run removed
  // their temporaries and left its own log only.
  EXPECT_EQ(QDir(scratch.path()).entryList({"people.log*"}, QDir::Files | QDir::Hidden), QStringList{"people.log"});
}
