// The payer and recipient maintenance against bare SQLite doing the same work on
// the same files: the recipient list's pages on a payer with a million
// recipients, the payer totals recount, and saving a recipient with its payer's
// counters.
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "maintenance/seed_data.h"
#include "maintenance/totals_run.h"
#include "records/data_directory.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "shell/globals.h"

using namespace t4e;
using t4e::bench::openRaw;

namespace {

// The bare statements spell this number out as LIMIT 30, so a change here has to be made in their
// SQL too, or the two sides read different numbers of rows.
constexpr int kPage = 30;            // rows the list shows
// These are payer numbers, not counts. dataDir() seeds the large payer first and the smaller one
// second, and the benchmarks rely on that order.
constexpr int32_t kLargePayer = 1;   // 1 000 000 recipients
constexpr int32_t kTotalsPayer = 2;  // 100 000 recipients
// Eighteen letters, and both locator benchmarks wrap around with a literal 18. A longer or shorter
// list needs that number changed with it.
const char kLetters[] = "ABCDEFGHJKLMNPRSTW";

// The demonstration data, made once and kept between runs (it takes a minute).
QString dataDir() {
  // The lambda runs on the first call only, so later calls return the path without setting the
  // current or data directory again. A benchmark that switches the data directory has to switch it
  // back itself.
  static const QString dir = [] {
    const QString d = QDir::tempPath() + "/t4e_bench_maintenance/";
    QDir().mkpath(d);
    QDir::setCurrent(d);
    useDataDirectoryForRun(d);
    bool ready = false;
    if (QFileInfo::exists(d + kEmployeeFileName)) {
      Session s;
      File<Employee> e(s, recipientFileName);
      // 1 100 000 is the 1 000 000 recipients of the first seeding plus the 100 000 of the second.
      // A file left short by an interrupted run gives another count and is made again.
      ready = e.open().ok() && e.count() == 1100000;
    }
    if (!ready) {
      std::fprintf(stderr, "making the demonstration data in %s (once)...\n", qUtf8Printable(d));
      QFile::remove(d + kPayerFileName);
      QFile::remove(d + kEmployeeFileName);
      SeedOptions big;
      big.payers = 1;
      big.recipientsPerPayer = 1000000;
      seedData(big, nullptr);
      SeedOptions small = big;
      small.recipientsPerPayer = 100000;
      small.seed = 2;
      seedData(small, nullptr);
    }
    return d;
  }();
  return dir;
}


// Reads every row of a statement as the list does: every column of each row.
int64_t stepAll(sqlite3_stmt* st) {
  // Text lengths and integer values are added into one number, which the callers hand to
  // DoNotOptimize so the column reads cannot be dropped. A row of 7, "Ann" and NULL adds 7 + 3 + 0
  // = 10.
  int64_t n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(st); ++c)
      if (sqlite3_column_type(st, c) == SQLITE_TEXT) n += sqlite3_column_bytes(st, c);
      else n += sqlite3_column_int64(st, c);
  }
  // The reset lets callers that keep one prepared statement bind it and run it again in the next
  // iteration.
  sqlite3_reset(st);
  return n;
}

// Built once from the record layout, so the bare statements fetch the layout's columns, plus rowid
// and _ver, without a second list to keep in step.
const QByteArray& selectList() {
  static const QByteArray list = [] {
    QStringList cols;
    for (const FieldDesc& f : employeeLayout().fields) cols << f.column();
    return ("rowid, _ver, " + cols.join(", ")).toUtf8();
  }();
  return list;
}

int keyName() { return employeeLayout().keyIndex("EMP:KeyName"); }

// Reads a page the way the list does: each record copied out of the file.
int readPage(FileBase& f, bool forward) {
  int n = 0;
  // The limit is tested before the read, so a full page ends without fetching a 31st row. A read
  // that is not ok ends the page early with a smaller count.
  while (n < kPage && (forward ? f.next() : f.previous()).ok()) {
    benchmark::DoNotOptimize(f.snapshot());
    ++n;
  }
  return n;
}

// ------------------------------------------------------------ the list's first page

void BM_ListOpenFirstPage_Ours(benchmark::State& state) {
  // Called before the loop so that making the data is not timed.
  dataDir();
  for (auto _ : state) {
    // The session and file are created in the loop because opening them is part of what is
    // measured here. The bare side likewise opens, prepares and closes in its loop.
    Session s;
    File<Employee> e(s, recipientFileName);
    e.open();
    e.setOrder(keyName(), {KeyValue(kLargePayer)});
    benchmark::DoNotOptimize(readPage(e, true));
  }
}

void BM_ListOpenFirstPage_Bare(benchmark::State& state) {
  const QByteArray file = (dataDir() + kEmployeeFileName).toUtf8();
  // AUTOINC settles the order of recipients with the same name, so the same 30 rows come back in
  // each run.
  const QByteArray sql = "SELECT " + selectList() +
                         " FROM Employee WHERE PAYERAUTOINC = ? ORDER BY PAYERAUTOINC, NAME_01, AUTOINC LIMIT 30";
  for (auto _ : state) {
    sqlite3* db = openRaw(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kLargePayer);
    benchmark::DoNotOptimize(stepAll(st));
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
}

// ------------------------------------------------------------ Ctrl+End: the last page

void BM_ListLastPage_Ours(benchmark::State& state) {
  dataDir();
  Session s;
  File<Employee> e(s, recipientFileName);
  e.open();
  for (auto _ : state) {
    // The file stays open across iterations and only the positioning is repeated: set the payer's
    // order, go to its end, then read 30 rows backwards.
    e.setOrder(keyName(), {KeyValue(kLargePayer)});
    e.seekLast();
    benchmark::DoNotOptimize(readPage(e, false));
  }
}

void BM_ListLastPage_Bare(benchmark::State& state) {
  sqlite3* db = openRaw(dataDir() + kEmployeeFileName);
  sqlite3_stmt* st = nullptr;
  // All three sort columns are descending, which is the exact reverse of the list order. The last
  // 30 rows therefore come first and LIMIT can stop there.
  const QByteArray sql = "SELECT " + selectList() +
                         " FROM Employee WHERE PAYERAUTOINC = ? "
                         "ORDER BY PAYERAUTOINC DESC, NAME_01 DESC, AUTOINC DESC LIMIT 30";
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  for (auto _ : state) {
    sqlite3_bind_int(st, 1, kLargePayer);
    benchmark::DoNotOptimize(stepAll(st));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// ------------------------------------------------------------ the locator: a typed letter

void BM_ListLocateLetter_Ours(benchmark::State& state) {
  dataDir();
  Session s;
  File<Employee> e(s, recipientFileName);
  e.open();
  e.setOrder(keyName(), {KeyValue(kLargePayer)});
  int i = 0;
  for (auto _ : state) {
    // The key is the payer and one letter. The counter walks kLetters and starts over, so the
    // iteration with i = 18 asks for A again, and successive iterations land in different parts of
    // the file.
    e.seekFirst({KeyValue(kLargePayer), KeyValue(QString(QChar(kLetters[i++ % 18])))});
    benchmark::DoNotOptimize(readPage(e, true));
  }
}

void BM_ListLocateLetter_Bare(benchmark::State& state) {
  sqlite3* db = openRaw(dataDir() + kEmployeeFileName);
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = "SELECT " + selectList() +
                         " FROM Employee WHERE PAYERAUTOINC = ? AND NAME_01 >= ? "
                         "ORDER BY PAYERAUTOINC, NAME_01, AUTOINC LIMIT 30";
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  int i = 0;
  for (auto _ : state) {
    // SQLite is told the length is 1. It takes its own copy because the binding stays on the
    // statement after this array has gone.
    const char letter[2] = {kLetters[i++ % 18], 0};
    sqlite3_bind_int(st, 1, kLargePayer);
    sqlite3_bind_text(st, 2, letter, 1, SQLITE_TRANSIENT);
    benchmark::DoNotOptimize(stepAll(st));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// ------------------------------------------------------------ the totals over 100 000

void BM_Totals100k_Ours(benchmark::State& state) {
  dataDir();
  for (auto _ : state) {
    Session s;
    TotalsRun run(s, kTotalsPayer);
    run.start();
    // The run is driven to its end here: step is called again until it returns true, and only then
    // are the totals read and stored.
    while (!run.step(256)) {}
    benchmark::DoNotOptimize(run.totals().slips);
    run.store();
  }
}

void BM_Totals100k_Bare(benchmark::State& state) {
  const QByteArray file = (dataDir() + kEmployeeFileName).toUtf8();
  QStringList sums;
  // One sum is made for each slip amount box, with recipients that have no slip adding 0. For
  // PRINT_T4E 1, 0, 1 and amounts 100, 50, 25 the sum is 125.
  for (const SlipBox& b : slipAmountBoxes())
    sums << QString("sum(CASE WHEN PRINT_T4E <> 0 THEN %1 ELSE 0 END)").arg(b.field);
  // The comparison yields 1 or 0, so summing it counts the recipients with a slip, while count(*)
  // takes them all.
  const QByteArray sql = ("SELECT count(*), sum(PRINT_T4E <> 0), " + sums.join(", ") +
                          " FROM Employee WHERE PAYERAUTOINC = ?").toUtf8();
  for (auto _ : state) {
    sqlite3* db = openRaw(file);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kTotalsPayer);
    benchmark::DoNotOptimize(stepAll(st));
    sqlite3_finalize(st);
    // The bare side stores the two counts as well.
    sqlite3* payers = openRaw(dataDir() + kPayerFileName);
    // The column is set to itself, so the seeded value survives any number of iterations while a
    // write statement still runs. The literal 2 is kTotalsPayer and has to follow it.
    sqlite3_exec(payers, "UPDATE Payer SET NUMBERONFILE = NUMBERONFILE WHERE AUTOINC = 2", nullptr, nullptr, nullptr);
    sqlite3_close(payers);
    sqlite3_close(db);
  }
}

// ------------------------------------------------------------ saving a recipient

QTemporaryDir& saveDir() {
  // Created on first use and removed with its contents when the program ends. The two save
  // benchmarks use separate folders below it, so neither adds rows to the other's files.
  static QTemporaryDir d;
  return d;
}

Employee sampleRecipient(int32_t payer) {
  Employee e = newRecipient(payer, G());
  e.SURNAME_1 = "Smith";
  e.GIVEN_1 = "Ann";
  // The order matters: the full name is composed once both name parts are set, the boxes are
  // derived once the amount is in, and the slip flag is taken last from the finished record.
  composeFullName(e);
  e.T4E_15_REGULARBENEFITS.set(1234500);
  deriveBoxes(e);
  e.PRINT_T4E = slipFlag(e);
  return e;
}

void BM_SaveRecipientWithCounters_Ours(benchmark::State& state) {
  const QString d = saveDir().path() + "/ours/";
  QDir().mkpath(d);
  // The data directory has to be switched before the stores are opened, so that the new rows go to
  // the scratch folder and not into the kept demonstration data.
  useDataDirectoryForRun(d);
  Session s;
  PayerStore payers(s);
  RecipientStore store(s);
  payers.open();
  store.open();
  Payer p = newPayer(G());
  payers.insert(p);
  for (auto _ : state) {
    // The payer's number is read after its insert. A new record is built in each pass, so nothing
    // an earlier insert left in the record carries over.
    Employee e = sampleRecipient(p.AUTOINC);
    store.insert(e);
  }
  // Without this a later benchmark would look for the demonstration files in the scratch folder,
  // since a repeated dataDir() call alone does not switch back.
  useDataDirectoryForRun(dataDir());
}

void BM_SaveRecipientBareInsert(benchmark::State& state) {
  const QString d = saveDir().path() + "/bare/";
  QDir().mkpath(d);
  useDataDirectoryForRun(d);
  // Declared outside the block so that the payer's number outlives the session, which ends before
  // the raw connection is opened.
  int32_t payer = 0;
  {
    Session s;
    File<Employee> e(s, recipientFileName);
    e.open();  // the same schema, made by the storage layer
    PayerStore payers(s);
    payers.open();
    Payer p = newPayer(G());
    payers.insert(p);
    payer = p.AUTOINC;
  }
  sqlite3* db = openRaw(d + kEmployeeFileName);
  // The payer's counters change with each recipient saved, in the same transaction.
  sqlite3_exec(db, ("ATTACH DATABASE '" + (d + payerFileName()).toUtf8() + "' AS p").constData(), nullptr, nullptr, nullptr);
  sqlite3_stmt* counters = nullptr;
  sqlite3_prepare_v2(db, "UPDATE p.Payer SET NUMBERONFILE = NUMBERONFILE + 1, NUMBERSLIPST4E = NUMBERSLIPST4E + ? "
                         "WHERE AUTOINC = ?", -1, &counters, nullptr);
  QStringList cols, marks;
  // Columns and question marks are added in field order, so field i belongs to parameter i + 1.
  // The binding loop below depends on that.
  for (const FieldDesc& f : employeeLayout().fields) {
    cols << f.column();
    marks << "?";
  }
  const QByteArray sql = ("INSERT INTO Employee (" + cols.join(",") + ") VALUES (" + marks.join(",") + ")").toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  const Employee e = sampleRecipient(payer);
  const RecordLayout& l = employeeLayout();
  for (auto _ : state) {
    // The write lock is taken at the start, and the one transaction covers both the new recipient
    // and the payer's counters, which the attached file makes possible.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (size_t i = 0; i < l.fields.size(); ++i) {
      const FieldDesc& f = l.fields[i];
      if (f.isText()) {
        const QByteArray u = field::getText(f, &e).toUtf8();
        // The converted text lives only until the end of this block, but the statement runs after
        // the whole loop, so SQLite has to copy it.
        sqlite3_bind_text(st, int(i) + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      } else if (f.column() == "AUTOINC") {
        // Binding NULL in place of the sample's own value keeps the repeated inserts from all
        // bringing the same number.
        sqlite3_bind_null(st, int(i) + 1);
      } else {
        sqlite3_bind_int64(st, int(i) + 1, field::getInt(f, &e));
      }
    }
    sqlite3_step(st);
    sqlite3_reset(st);
    // NUMBERONFILE rises by 1 for each recipient, but NUMBERSLIPST4E only when the recipient has a
    // slip.
    sqlite3_bind_int(counters, 1, e.PRINT_T4E ? 1 : 0);
    sqlite3_bind_int(counters, 2, payer);
    sqlite3_step(counters);
    sqlite3_reset(counters);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // Statements are finalized before the connection is closed, because sqlite3_close refuses to
  // close while any are left.
  sqlite3_finalize(counters);
  sqlite3_finalize(st);
  sqlite3_close(db);
  useDataDirectoryForRun(dataDir());
}

}  // namespace

BENCHMARK(BM_ListOpenFirstPage_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListOpenFirstPage_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListLastPage_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListLastPage_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListLocateLetter_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListLocateLetter_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Totals100k_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Totals100k_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRecipientWithCounters_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRecipientBareInsert)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // The pairs are matched by name, so these strings have to equal the registered benchmark names.
  return t4e::bench::runAlternating(argc, argv,
                                   {{"BM_ListOpenFirstPage_Ours", "BM_ListOpenFirstPage_Bare"},
                                    {"BM_ListLastPage_Ours", "BM_ListLastPage_Bare"},
                                    {"BM_ListLocateLetter_Ours", "BM_ListLocateLetter_Bare"},
                                    {"BM_Totals100k_Ours", "BM_Totals100k_Bare"},
                                    {"BM_SaveRecipientWithCounters_Ours", "BM_SaveRecipientBareInsert"}});
}
