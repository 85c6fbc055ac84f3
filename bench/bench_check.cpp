// The check before filing against bare SQLite reading the same rows: the payers
// and their recipients in entry order, every column read. One payer with 100 000
// recipients, and 1 000 payers with 100 recipients each. Ours and the baseline
// alternate for several rounds; the ratio of each round, their median and spread
// are printed.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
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

int64_t checkOurs(const std::vector<int32_t>& payers) {
  Session s;
  const filing::CheckOutcome o = filing::checkReturn(s, payers);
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

double seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ours and the baseline, alternating: A B A B ...; one ratio per round.
void alternate(const Scenario& sc) {
  const QString dir = scenario(sc.name, sc.payers, sc.perPayer);
  enter(dir);
  const std::vector<int32_t> payers = listedPayers();
  checkOurs(payers);  // warm both up once
  readBare(dir, payers);
  std::vector<double> ratios, walkRatios;
  double ours = 0, bare = 0;
  for (int round = 0; round < kRounds; ++round) {
    const double a = seconds([&] { benchmark::DoNotOptimize(checkOurs(payers)); });
    const double b = seconds([&] { benchmark::DoNotOptimize(readBare(dir, payers)); });
    const double c = seconds([&] { benchmark::DoNotOptimize(walkOurs(payers)); });
    ratios.push_back(a / b);
    walkRatios.push_back(c / b);
    ours += a;
    bare += b;
  }
  auto report = [&](const char* what, std::vector<double> r) {
    std::sort(r.begin(), r.end());
    std::printf("%-6s %-9s %d rounds: ratio median %.2fx, spread %.2fx .. %.2fx of the bare read\n", what,
                sc.name, kRounds, r[r.size() / 2], r.front(), r.back());
  };
  std::printf("check  %-9s ours %.1f ms, bare read %.1f ms on average\n", sc.name, 1000 * ours / kRounds,
              1000 * bare / kRounds);
  report("check", ratios);
  report("walk", walkRatios);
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
  for (const Scenario& sc : kScenarios) alternate(sc);
  return t4e::bench::runWithRatios(argc, argv,
                                   {{"BM_Check1x100k_Ours/real_time", "BM_Check1x100k_Bare/real_time"}});
}
