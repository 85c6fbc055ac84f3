// The filing run (work files and XML return) against a plain baseline: bare SQLite
// reading the same rows of the same files, each recipient formatted as a
// fixed-width record and as an XML element per value (escaped text, amounts with
// their point), both written, and the same number of bytes in all: one payer with
// 100 000 recipients, and 1 000 payers with 100 recipients each. Program and
// baseline alternate for 5 rounds; the median ratio and its spread are printed.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

#include "bench_alternate.h"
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

// Appends the text with the five XML characters escaped.
void appendEscaped(std::string& to, const char* text, int length) {
  for (int i = 0; i < length; ++i) {
    switch (text[i]) {
      case '&': to += "&amp;"; break;
      case '<': to += "&lt;"; break;
      case '>': to += "&gt;"; break;
      case '"': to += "&quot;"; break;
      case '\'': to += "&apos;"; break;
      default: to += text[i];
    }
  }
}

// The baseline: the tag rows in name order, each payer, its recipients in entry
// order, every column read; per recipient a 432-byte record of its values in
// fixed widths and an XML element per value that is not blank; the rest of
// `bytes` at the end, then synced to disk as our files are.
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
  FILE* xml = std::fopen((dir + "bare.xml").toUtf8().constData(), "wb");
  std::vector<std::string> open, close;
  for (int c = 0; c < sqlite3_column_count(emps); ++c) {
    open.push_back(std::string("               <") + sqlite3_column_name(emps, c) + ">");
    close.push_back(std::string("</") + sqlite3_column_name(emps, c) + ">\r\n");
  }
  char record[kReturnRecordLength + 64];
  std::string element;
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
      int at = 0;
      element = "         <T4ESlip>\r\n";
      for (int c = 0; c < n; ++c) {
        if (sqlite3_column_type(emps, c) == SQLITE_TEXT) {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(emps, c));
          const int length = sqlite3_column_bytes(emps, c);
          sum += QString::fromUtf8(text, length).size();
          if (at < kReturnRecordLength) at += std::snprintf(record + at, sizeof record - at, "%-30.30s", text);
          if (length == 0) continue;
          element += open[c];
          appendEscaped(element, text, length);
          element += close[c];
        } else {
          const int64_t v = sqlite3_column_int64(emps, c);
          sum += v;
          if (at < kReturnRecordLength) at += std::snprintf(record + at, sizeof record - at, "%012lld", static_cast<long long>(v));
          if (v <= 0) continue;
          char amount[32];
          std::snprintf(amount, sizeof amount, "%lld.%02lld", static_cast<long long>(v / 100), static_cast<long long>(v % 100));
          element += open[c];
          element += amount;
          element += close[c];
        }
      }
      element += "         </T4ESlip>\r\n";
      written += std::fwrite(record, 1, kReturnRecordLength, out);
      written += std::fwrite(element.data(), 1, element.size(), xml);
    }
    sqlite3_reset(emps);
  }
  const QByteArray chunk(1 << 16, 'y');
  while (written < bytes) written += std::fwrite(chunk.constData(), 1, std::min<int64_t>(chunk.size(), bytes - written), out);
  for (FILE* f : {out, xml}) {
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
  }
  for (sqlite3_stmt* st : {tags, payer, emps}) sqlite3_finalize(st);
  for (sqlite3* db : {tagDb, payerDb, empDb}) sqlite3_close(db);
  benchmark::DoNotOptimize(sum);
}

void run(benchmark::State& state, const QString& dir, const char* name) {
  enter(dir);
  int64_t bytes = fileOurs(dir);
  t4e::bench::Alternation turns;
  for (auto _ : state)
    for (int r = 0; r < 5; ++r)
      turns.round([&] { bytes = fileOurs(dir); }, [&] { fileBare(dir, bytes); });
  if (bytes == 0) state.SkipWithError("the filing run did not complete");
  state.counters["bytes"] = double(bytes);
  state.counters["ratio"] = turns.medianRatio();
  turns.print(name);
}

const QString& onePayer() {
  static const QString d = scenario("1x100000", 1, 100000);
  return d;
}
const QString& manyPayers() {
  static const QString d = scenario("1000x100", 1000, 100);
  return d;
}

void BM_File1x100k(benchmark::State& state) { run(state, onePayer(), "filing, 1 payer x 100 000"); }
void BM_File1000x100(benchmark::State& state) { run(state, manyPayers(), "filing, 1 000 payers x 100"); }

}  // namespace

BENCHMARK(BM_File1x100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_File1000x100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
  return t4e::bench::runWithRatios(argc, argv, {});
}
