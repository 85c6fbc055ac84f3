// The filing run (work files and XML return) against bare SQLite reading the same
// rows of the same files and writing the same number of bytes: one payer with
// 100 000 recipients, and 1 000 payers with 100 recipients each.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

#include "bench_support.h"
#include "filing/make_file.h"
#include "selection/job_codes.h"
#include "filing/work_files.h"
#include "filing/work_records.h"
#include "filing/xml_return.h"
#include "maintenance/payer_store.h"
#include "maintenance/seed_data.h"
#include "records/data_directory.h"
#include "selection/listing.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "shell/globals.h"

using namespace t4e;
using namespace t4e::filing;

namespace {

constexpr int32_t kOperator = 1;
const QByteArray kRef = "48151623";

// A working and data directory with demonstration data and the job-7 tags of
// every payer the filing selection would list, made once and kept between runs.
QString scenario(const char* name, int payers, int perPayer) {
  const QString d = QDir::tempPath() + "/t4e_bench_filing_" + name + "/";
  QDir().mkpath(d);
  QDir::setCurrent(d);
  useDataDirectoryForRun(d);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
  Session s;
  File<TagFile> tags(s, kTagFile);
  File<Employee> recipients(s, recipientFileName);
  if (QFileInfo::exists(d + kEmployeeFileName) && recipients.open().ok() &&
      recipients.count() == int64_t(payers) * perPayer && tags.open().ok() && tags.count() > 0)
    return d;
  recipients.close();
  tags.close();
  for (const QString& f : QDir(d).entryList(QDir::Files)) QFile::remove(d + f);
  bench::seedDemonstrationData(d, payers, perPayer);
  tags.close();
  bench::tagPayersForFiling(kOperator);
  return d;
}

void enter(const QString& dir) {
  QDir::setCurrent(dir);
  useDataDirectoryForRun(dir);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
}

// Our run: the work files, then the XML return. Returns the bytes written.
int64_t fileOurs(const QString& dir) {
  Session s;
  const MakeFileOutcome made = RevCanMakeFile(s);
  if (!made.ok()) {
    std::fprintf(stderr, "filing run stopped: %s\n", qUtf8Printable(made.text(0)));
    return 0;
  }
  const QString xml = dir + "T4E-2012-48151623-001.xml";
  if (!RevCanMakeT4EXML(kReturnWorkFile, xml, kRef).ok()) return 0;
  return QFileInfo(kReturnWorkFile).size() + QFileInfo(kSummaryWorkFile).size() + QFileInfo(xml).size();
}

sqlite3* openRaw(const QString& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  registerKeyCollations(db);
  return db;
}

// Reads every column of the statement's rows; returns how many rows.
int64_t stepAll(sqlite3_stmt* st, int64_t* sum) {
  int64_t rows = 0;
  const int n = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < n; ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_TEXT)
        *sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                  sqlite3_column_bytes(st, c)).size();
      else
        *sum += sqlite3_column_int64(st, c);
    }
  }
  sqlite3_reset(st);
  return rows;
}

QByteArray columns(const RecordLayout& l) {
  QStringList cols;
  for (const FieldDesc& f : l.fields) cols << f.column();
  return ("rowid, _ver, " + cols.join(", ")).toUtf8();
}

// The baseline: the tag rows in name order, each payer, its recipients in entry
// order, every column read; a 432-byte record written per recipient and the rest
// of `bytes` at the end, then synced to disk as our files are.
void fileBare(const QString& dir, int64_t bytes) {
  sqlite3* tagDb = openRaw(dir + kTagFile);
  sqlite3* payerDb = openRaw(dir + kPayerFileName);
  sqlite3* empDb = openRaw(dir + kEmployeeFileName);
  sqlite3_stmt *tags = nullptr, *payer = nullptr, *emps = nullptr;
  sqlite3_prepare_v2(tagDb, "SELECT " + columns(tagFileLayout()) +
                     " FROM TagFile WHERE USR = ? AND TBL = ? ORDER BY SUMNAME, PAYERAUTOINC", -1, &tags, nullptr);
  sqlite3_prepare_v2(payerDb, "SELECT " + columns(payerLayout()) + " FROM Payer WHERE AUTOINC = ?", -1, &payer, nullptr);
  sqlite3_prepare_v2(empDb, "SELECT " + columns(employeeLayout()) +
                     " FROM Employee WHERE PAYERAUTOINC = ? ORDER BY PAYERAUTOINC, AUTOINC", -1, &emps, nullptr);
  FILE* out = std::fopen((dir + "bare.out").toUtf8().constData(), "wb");
  const QByteArray record(kReturnRecordLength, 'x');
  int64_t written = 0, sum = 0;
  sqlite3_bind_int(tags, 1, kOperator);
  sqlite3_bind_int(tags, 2, job::InternetFiling);
  std::vector<int64_t> payers;
  while (sqlite3_step(tags) == SQLITE_ROW) payers.push_back(sqlite3_column_int64(tags, 6));
  sqlite3_reset(tags);
  for (int64_t p : payers) {
    sqlite3_bind_int64(payer, 1, p);
    stepAll(payer, &sum);
    sqlite3_bind_int64(emps, 1, p);
    const int n = sqlite3_column_count(emps);
    while (sqlite3_step(emps) == SQLITE_ROW) {
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(emps, c) == SQLITE_TEXT)
          sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(emps, c)),
                                   sqlite3_column_bytes(emps, c)).size();
        else
          sum += sqlite3_column_int64(emps, c);
      }
      written += std::fwrite(record.constData(), 1, record.size(), out);
    }
    sqlite3_reset(emps);
  }
  const QByteArray chunk(1 << 16, 'y');
  while (written < bytes) written += std::fwrite(chunk.constData(), 1, std::min<int64_t>(chunk.size(), bytes - written), out);
  std::fflush(out);
  fsync(fileno(out));
  std::fclose(out);
  for (sqlite3_stmt* st : {tags, payer, emps}) sqlite3_finalize(st);
  for (sqlite3* db : {tagDb, payerDb, empDb}) sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
}

int64_t& bytesOf(const QString& dir) {
  static std::map<QString, int64_t> bytes;
  return bytes[dir];
}

void runOurs(benchmark::State& state, const QString& dir) {
  enter(dir);
  for (auto _ : state) bytesOf(dir) = fileOurs(dir);
  if (bytesOf(dir) == 0) state.SkipWithError("the filing run did not complete");
  state.counters["bytes"] = double(bytesOf(dir));
}

void runBare(benchmark::State& state, const QString& dir) {
  enter(dir);
  if (bytesOf(dir) == 0) bytesOf(dir) = fileOurs(dir);
  for (auto _ : state) fileBare(dir, bytesOf(dir));
}

const QString& onePayer() {
  static const QString d = scenario("1x100000", 1, 100000);
  return d;
}
const QString& manyPayers() {
  static const QString d = scenario("1000x100", 1000, 100);
  return d;
}

void BM_File1x100k_Ours(benchmark::State& state) { runOurs(state, onePayer()); }
void BM_File1x100k_Bare(benchmark::State& state) { runBare(state, onePayer()); }
void BM_File1000x100_Ours(benchmark::State& state) { runOurs(state, manyPayers()); }
void BM_File1000x100_Bare(benchmark::State& state) { runBare(state, manyPayers()); }

}  // namespace

BENCHMARK(BM_File1x100k_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_File1x100k_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_File1000x100_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_File1000x100_Bare)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  return t4e::bench::runWithRatios(argc, argv,
                                   {{"BM_File1x100k_Ours/real_time", "BM_File1x100k_Bare/real_time"},
                                    {"BM_File1000x100_Ours/real_time", "BM_File1000x100_Bare/real_time"}});
}
