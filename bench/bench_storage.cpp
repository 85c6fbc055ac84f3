// The storage layer against bare SQLite doing the same reads and writes on files of
// the same schema, with the same durability settings.
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench_support.h"
using t4e::bench::fillRecipient;
#include "records/key_repair.h"
#include "records/records.h"
#include "records/storage.h"

using namespace t4e;
using t4e::bench::openRaw;

namespace {

// The directory is made on first use and shared by all the benchmarks of the process.
// QTemporaryDir deletes it with its files when the static is destroyed at exit.
QTemporaryDir& scratch() {
  static QTemporaryDir d;
  return d;
}
QString path(const QString& name) { return scratch().path() + "/" + name; }

// An empty Employee file made by the storage layer: the baseline gets the same schema.
void makeEmpty(const QString& file) {
  // Without the removal, opening would find the rows of the previous iteration and the insert
  // would not start from an empty table.
  QFile::remove(file);
  Session s;
  File<Employee> e(s, file);
  e.open();
}



void insertOurs(const QString& file, int payers, int perPayer) {
  Session s;
  File<Employee> e(s, file);
  e.open();
  // `n` runs on across payers, while `k` starts again for each one. insertBare() counts in the
  // same way, so both sides write the same names.
  int n = 0;
  for (int p = 1; p <= payers; ++p) {
    for (int i = 0; i < perPayer; i += 100) {
      Transaction t(s);
      for (int k = i; k < i + 100 && k < perPayer; ++k, ++n) {
        e.prime();
        fillRecipient(e.rec, p, n);
        e.insert();
      }
      t.commit();
    }
  }
}

// The same rows through one prepared statement, committing every 100 rows.
void insertBare(const QString& file, int payers, int perPayer) {
  sqlite3* db = openRaw(file);
  const RecordLayout& l = employeeLayout();
  QStringList cols, marks;
  // Columns and marks follow the order of the layout, so field c is always parameter c + 1 in the
  // binding loop below.
  for (const FieldDesc& f : l.fields) { cols << f.column(); marks << "?"; }
  const QByteArray sql = ("INSERT INTO Employee (" + cols.join(",") + ") VALUES (" + marks.join(",") + ")").toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  Employee e;
  int n = 0;
  for (int p = 1; p <= payers; ++p) {
    for (int i = 0; i < perPayer; i += 100) {
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      for (int k = i; k < i + 100 && k < perPayer; ++k, ++n) {
        // One record is used for all rows, so it is cleared before each fill.
        clearRecord(l, &e);
        fillRecipient(e, p, n);
        for (size_t c = 0; c < l.fields.size(); ++c) {
          const FieldDesc& f = l.fields[c];
          if (f.isText()) {
            const QByteArray u = field::getText(f, &e).toUtf8();
            // The UTF-8 bytes are gone at the end of this block, before the statement is stepped,
            // so SQLite has to take its own copy.
            sqlite3_bind_text(st, int(c) + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
          } else if (c == 1) {
            // NULL leaves the numbering to SQLite, where the 0 set by fillRecipient() would be
            // stored as it is. The test goes by position, so the auto-numbered field must stay
            // second in the layout.
            sqlite3_bind_null(st, int(c) + 1);
          } else {
            sqlite3_bind_int64(st, int(c) + 1, field::getInt(f, &e));
          }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
      }
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

void BM_Insert100k_Ours(benchmark::State& state) {
  for (auto _ : state) {
    // Deleting the old file and creating the schema are kept out of the measured time.
    state.PauseTiming();
    makeEmpty(path("ours.tps"));
    state.ResumeTiming();
    insertOurs(path("ours.tps"), 1, 100000);
  }
}
void BM_Insert100k_Bare(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    makeEmpty(path("bare.tps"));
    state.ResumeTiming();
    insertBare(path("bare.tps"), 1, 100000);
  }
}

// 101 payers: payer 1 has 10 000 recipients, the others spread the rest of 1 000 000.
const QString& bigFile() {
  // Built on the first call and then shared by the read benchmarks. They call this before their
  // loops, so the building is not timed.
  static QString file = [] {
    const QString f = path("big.tps");
    makeEmpty(f);
    insertBare(f, 1, 10000);
    sqlite3* db = openRaw(f);
    // i runs from 10000 to 999999, which adds 990 000 rows, 9 900 for each of the payers 2 to 101.
    // The first row is "Name G 10000" of payer 2.
    sqlite3_exec(db,
                 "BEGIN; WITH RECURSIVE n(i) AS (SELECT 10000 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
                 "INSERT INTO Employee (PAYERAUTOINC, NAME_01, SURNAME_1, CITY, SIN_1) "
                 "SELECT 2 + i % 100, 'Name ' || char(65 + (i * 7919) % 26) || ' ' || i, 'Surname', 'Ottawa', 46454286 FROM n; COMMIT;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return f;
  }();
  return file;
}

void BM_ReadPayer10k_Ours(benchmark::State& state) {
  Session s;
  File<Employee> e(s, bigFile());
  e.open();
  const int byName = employeeLayout().keyIndex("EMP:KeyName");
  int64_t sum = 0;
  for (auto _ : state) {
    // Setting the order again takes each iteration back to the payer's first record.
    e.setOrder(byName, {KeyValue(1)});
    while (e.next().ok()) sum += e->AUTOINC;
  }
  benchmark::DoNotOptimize(sum);
}

// Reads every column of each row, as the storage layer does.
int64_t stepAll(sqlite3_stmt* st) {
  // The sum has no meaning of its own; it makes use of every value read, so that no read can be
  // dropped. Texts are turned into QString to include the cost of the conversion.
  int64_t sum = 0;
  const int n = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < n; ++c) {
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        sum += QString::fromUtf8(t, sqlite3_column_bytes(st, c)).size();
      } else {
        sum += sqlite3_column_int64(st, c);
      }
    }
  }
  // The reset lets the caller bind and run the same statement again.
  sqlite3_reset(st);
  return sum;
}

QByteArray allColumns() {
  QStringList cols;
  for (const FieldDesc& f : employeeLayout().fields) cols << f.column();
  return ("rowid, _ver, " + cols.join(", ")).toUtf8();
}

void BM_ReadPayer10k_Bare(benchmark::State& state) {
  sqlite3* db = openRaw(bigFile());
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT " + allColumns() + " FROM Employee WHERE PAYERAUTOINC = 1 ORDER BY NAME_01, AUTOINC", -1, &st, nullptr);
  int64_t sum = 0;
  for (auto _ : state) sum += stepAll(st);
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

void BM_Page30At1M_Ours(benchmark::State& state) {
  Session s;
  File<Employee> e(s, bigFile());
  e.open();
  const int byName = employeeLayout().keyIndex("EMP:KeyName");
  int i = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    // The step of 37 spreads the pages over all 100 payers. It is odd, so payer and letter are
    // both even or both odd in their counts, as they are in the rows of bigFile(). Each payer has
    // only 13 of the letters, but the one sought is always among them, with over 700 rows, so a
    // page is full.
    const int payer = 2 + (i * 37) % 100;
    e.setOrder(byName, {KeyValue(payer)});
    e.seekFirst({KeyValue(payer), KeyValue(QString("Name ") + kLetters[i++ % 26])});
    for (int k = 0; k < 30 && e.next().ok(); ++k) sum += e->AUTOINC;
  }
  benchmark::DoNotOptimize(sum);
}

void BM_Page30At1M_Bare(benchmark::State& state) {
  sqlite3* db = openRaw(bigFile());
  sqlite3_stmt* st = nullptr;
  // The limit must match the 30 records read by BM_Page30At1M_Ours, and the payer and letter below
  // must follow the same sequence.
  sqlite3_prepare_v2(db, "SELECT " + allColumns() + " FROM Employee WHERE PAYERAUTOINC = ? AND NAME_01 >= ? "
                     "ORDER BY PAYERAUTOINC, NAME_01, AUTOINC LIMIT 30", -1, &st, nullptr);
  int i = 0;
  int64_t sum = 0;
  for (auto _ : state) {
    const int payer = 2 + (i * 37) % 100;
    const QByteArray from = QByteArray("Name ") + kLetters[i++ % 26];
    sqlite3_bind_int(st, 1, payer);
    sqlite3_bind_text(st, 2, from.constData(), -1, SQLITE_TRANSIENT);
    sum += stepAll(st);
  }
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace

// A fixed iteration count becomes part of the benchmark's name, as "/iterations:3". The pairs in
// main() have to spell it the same way, or the pair is left out of the results.
BENCHMARK(BM_Insert100k_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insert100k_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPayer10k_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPayer10k_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Page30At1M_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Page30At1M_Bare)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return t4e::bench::runAlternating(argc, argv,
                                   {{"BM_Insert100k_Ours/iterations:3", "BM_Insert100k_Bare/iterations:3"},
                                    {"BM_ReadPayer10k_Ours", "BM_ReadPayer10k_Bare"},
                                    {"BM_Page30At1M_Ours", "BM_Page30At1M_Bare"}});
}
