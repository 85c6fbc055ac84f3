// The check before filing against bare SQLite reading the same rows: the payers
// and their recipients in entry order, every column read. One payer with 100 000
// recipients, and 1 000 payers with 100 recipients each. Ours and the baseline
// alternate for several rounds; the ratio of each round, their median and spread
// are printed.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "bench_support.h"
#include "filing/return_check.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "records/data_directory.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/tag_walks.h"
#include "shell/globals.h"

using namespace t4e;

namespace {

constexpr int32_t kOperator = 1;
constexpr int kRounds = 7;

void enter(const QString& dir) {
  QDir::setCurrent(dir);
  useDataDirectoryForRun(dir);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
}

// A working and data directory with demonstration data, made once and kept.
QString scenario(const char* name, int payers, int perPayer) {
  const QString d = QDir::tempPath() + "/t4e_bench_check_" + name + "/";
  QDir().mkpath(d);
  enter(d);
  {
    Session s;
    File<Employee> recipients(s, recipientFileName);
    if (QFileInfo::exists(d + kEmployeeFileName) && recipients.open().ok() &&
        recipients.count() == int64_t(payers) * perPayer)
      return d;
  }
  for (const QString& f : QDir(d).entryList(QDir::Files)) QFile::remove(d + f);
  ensureCodeTables();
  bench::seedDemonstrationData(d, payers, perPayer);
  return d;
}

// The payers the filing list shows, as `t4e-cli check --all` takes them.
std::vector<int32_t> listedPayers() {
  Session s;
  PayerListing listing(s, job::InternetFiling);
  std::vector<int32_t> payers;
  if (listing.open().ok()) forEachListed(listing, {}, [&](int32_t n) { payers.push_back(n); });
  return payers;
}

// For the record: our storage layer's own walk over the same recipients, with no
// check at all (what the check cannot go below).
int64_t walkOurs(const std::vector<int32_t>& payers) {
  Session s;
  File<Employee> recipients(s, recipientFileName);
  if (!recipients.open().ok()) return 0;
  int64_t sum = 0;
  for (int32_t p : payers) {
    recipients.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(p)});
    while (recipients.next().ok()) sum += recipients->SIN_1;
  }
  return sum;
}

// As `t4e-cli check` runs it: no progress to tell. With `withProgress`, as the
// check window runs it (the recipients are counted first for the progress bar).
int64_t checkOurs(const std::vector<int32_t>& payers, bool withProgress = false) {
  Session s;
  const Progress progress = [](int64_t, int64_t) { return true; };
  const filing::CheckOutcome o = filing::checkReturn(s, payers, withProgress ? progress : Progress());
  if (!o.complete()) std::fprintf(stderr, "check stopped: %s\n", qUtf8Printable(o.status.errorText));
  return int64_t(o.findings.size());
}

QByteArray columns(const RecordLayout& l) {
  QStringList cols;
  for (const FieldDesc& f : l.fields) cols << f.column();
  return cols.join(", ").toUtf8();
}

int64_t readColumns(sqlite3_stmt* st) {
  int64_t sum = 0;
  const int n = sqlite3_column_count(st);
  for (int c = 0; c < n; ++c) {
    if (sqlite3_column_type(st, c) == SQLITE_TEXT)
      sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c))
                 .size();
    else
      sum += sqlite3_column_int64(st, c);
  }
  return sum;
}

// The baseline: each payer's row and its recipients in entry order, every column.
int64_t readBare(const QString& dir, const std::vector<int32_t>& payers) {
  sqlite3* payerDb = bench::openRaw(dir + kPayerFileName);
  sqlite3* empDb = bench::openRaw(dir + kEmployeeFileName);
  sqlite3_stmt *payer = nullptr, *emps = nullptr;
  sqlite3_prepare_v2(payerDb, "SELECT " + columns(payerLayout()) + " FROM Payer WHERE AUTOINC = ?", -1, &payer,
                     nullptr);
  sqlite3_prepare_v2(empDb, "SELECT " + columns(employeeLayout()) +
                     " FROM Employee WHERE PAYERAUTOINC = ? ORDER BY PAYERAUTOINC, AUTOINC", -1, &emps, nullptr);
  int64_t sum = 0;
  for (int32_t p : payers) {
    sqlite3_bind_int(payer, 1, p);
    while (sqlite3_step(payer) == SQLITE_ROW) sum += readColumns(payer);
    sqlite3_reset(payer);
    sqlite3_bind_int(emps, 1, p);
    while (sqlite3_step(emps) == SQLITE_ROW) sum += readColumns(emps);
    sqlite3_reset(emps);
  }
  sqlite3_finalize(payer);
  sqlite3_finalize(emps);
  sqlite3_close(payerDb);
  sqlite3_close(empDb);
  return sum;
}

struct Scenario {
  const char* name;
  int payers, perPayer;
};
const Scenario kScenarios[] = {{"1x100000", 1, 100000}, {"1000x100", 1000, 100}};


// Ours, the baseline, the storage layer's walk alone and the check as the window
// runs it, in turns (A B C D A B C D ...).
void alternateScenario(const Scenario& sc) {
  const QString dir = scenario(sc.name, sc.payers, sc.perPayer);
  enter(dir);
  const std::vector<int32_t> payers = listedPayers();
  checkOurs(payers);  // warm both up once
  readBare(dir, payers);
  const bench::Alternated a = bench::alternate(
      std::string("check ") + sc.name, kRounds,
      {{"check (program)", {}, [&] { benchmark::DoNotOptimize(checkOurs(payers)); }},
       {"bare read", {}, [&] { benchmark::DoNotOptimize(readBare(dir, payers)); }},
       {"walk (storage layer)", {}, [&] { benchmark::DoNotOptimize(walkOurs(payers)); }},
       {"check with a progress", {}, [&] { benchmark::DoNotOptimize(checkOurs(payers, true)); }}});
  a.printRatio(2, 1);
  a.printRatio(3, 1);
}

void BM_Check1x100k_Ours(benchmark::State& state) {
  const QString dir = scenario("1x100000", 1, 100000);
  enter(dir);
  const std::vector<int32_t> payers = listedPayers();
  for (auto _ : state) benchmark::DoNotOptimize(checkOurs(payers));
}
void BM_Check1x100k_Bare(benchmark::State& state) {
  const QString dir = scenario("1x100000", 1, 100000);
  enter(dir);
  const std::vector<int32_t> payers = listedPayers();
  for (auto _ : state) benchmark::DoNotOptimize(readBare(dir, payers));
}

}  // namespace

BENCHMARK(BM_Check1x100k_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Check1x100k_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  for (const Scenario& sc : kScenarios) alternateScenario(sc);
  return t4e::bench::runWithRatios(argc, argv,
                                   {{"BM_Check1x100k_Ours/real_time", "BM_Check1x100k_Bare/real_time"}});
}
