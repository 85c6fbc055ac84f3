// The transfers against bare SQLite doing the same inserts on the same files in
// one transaction per payer: the copy and the prior-year import of 100 000
// recipients of 1 000 payers, and the special import of 100 000 lines.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "bench_support.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/seed_data.h"
#include "records/data_directory.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "transfer/payer_copy.h"
#include "transfer/prior_import.h"
#include "transfer/special_import.h"

using namespace t4e;
using t4e::bench::openRaw;

namespace {

// 1 000 payers with 100 recipients each make 100 000 recipients, as many as the special file has
// lines.
constexpr int kPayers = 1000;
constexpr int kPerPayer = 100;
constexpr int kSpecialLines = 100000;

// These paths end in a slash because file names are appended to them directly.
QString base() { return QDir::tempPath() + "/t4e_bench_transfer/"; }
QString source() { return base() + "source/"; }
QString target() { return base() + "target/"; }

// The source data (made once and kept between runs), last year's files beside it,
// and the special file.
void makeData() {
  // The static runs this once per process, however many benchmarks call makeData(). The source
  // files outlast the process, while the special file is written anew each time.
  static const bool made = [] {
    QDir().mkpath(source());
    QDir().mkpath(target());
    QDir::setCurrent(base());
    ensureCodeTables();
    // This has to come before the seeding, which writes to the data directory set here; the path
    // handed to seedDemonstrationData() is only shown in its message.
    useDataDirectoryForRun(source());
    bool ready = false;
    // The prior-year payer file is copied after the seeding, so its presence shows that the
    // seeding ended. The recipient count then catches data made with other sizes.
    if (QFileInfo::exists(source() + kPayer2011FileName)) {
      Session s;
      File<Employee> e(s, source() + kEmployeeFileName);
      ready = e.open().ok() && e.count() == kPayers * kPerPayer;
    }
    if (!ready) {
      // All four files go, including the prior-year ones, because QFile::copy() does not overwrite
      // an existing file.
      for (const char* f : {kPayerFileName, kEmployeeFileName, kPayer2011FileName, kEmployee2011FileName})
        QFile::remove(source() + f);
      bench::seedDemonstrationData(source(), kPayers, kPerPayer);
      QFile::copy(source() + kPayerFileName, source() + kPayer2011FileName);
      QFile::copy(source() + kEmployeeFileName, source() + kEmployee2011FileName);
    }
    QFile special(base() + kSpecialFileName);
    special.open(QIODevice::WriteOnly);
    for (int i = 0; i < kSpecialLines; ++i) {
      const QString line = QString("SURNAME%1, GIVEN").arg(i).leftJustified(30) + QString("%1 Main Street").arg(i).leftJustified(38) +
                           QString("Vancouver").leftJustified(20) + QString(i % 3 ? "bc" : "pq").leftJustified(6) +
                           QString("v6b1a1").leftJustified(12) + QString("130 692 544").leftJustified(15) +
                           QString("%1.%2").arg(i % 90000).arg(i % 100, 2, 10, QChar('0')).rightJustified(15) +
                           QString("%1.00").arg(i % 5000).rightJustified(15) + "\n";
      special.write(line.toUtf8());
    }
    return true;
  }();
  (void)made;
}

// Empty target files, made by the storage layer (outside the timing).
void freshTarget() {
  // The import mark is removed with the data, so that each iteration starts as the first one did.
  for (const char* f : {kPayerFileName, kEmployeeFileName, kImportMarkFileName}) QFile::remove(target() + f);
  Session s;
  File<Payer> p(s, target() + kPayerFileName);
  File<Employee> e(s, target() + kEmployeeFileName);
  p.open();
  e.open();
}

QStringList columnsOf(sqlite3* db, const char* schema, const char* table) {
  QStringList cols;
  sqlite3_stmt* st = nullptr;
  // The schema name picks one of the attached databases. In each row of the answer, column 1 is
  // the name of a table column.
  sqlite3_prepare_v2(db, QString("PRAGMA %1.table_info(%2)").arg(schema, table).toUtf8().constData(), -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  sqlite3_finalize(st);
  return cols;
}

sqlite3_stmt* prepare(sqlite3* db, const QString& sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
  return st;
}

// An INSERT of every column but the auto-numbered one (its position: `skip`).
QString insertOf(const char* table, const QStringList& cols, int skip) {
  QStringList names, marks;
  // Columns A, B and C with `skip` 1 give "(A, C) VALUES (?, ?)". Whoever binds the values must
  // pass over the same position.
  for (int i = 0; i < cols.size(); ++i)
    if (i != skip) names << cols[i], marks << "?";
  return QString("INSERT INTO main.%1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", "));
}

// The bare copy: per payer, one transaction: the payer, its recipients, its counters.
void bareCopy(const QString& from, const char* payerFile, const char* recipientFile) {
  // The target payer file is the main database and the recipient file is attached to the same
  // connection, so one transaction covers both.
  sqlite3* db = openRaw(target() + kPayerFileName);
  sqlite3_exec(db, ("ATTACH '" + target() + kEmployeeFileName + "' AS emp; ATTACH '" + from + payerFile +
                    "' AS sp; ATTACH '" + from + recipientFile + "' AS se")
                       .toUtf8().constData(), nullptr, nullptr, nullptr);
  // The names come from the target tables and are used for reading the source as well, so position
  // c means the same column on both sides.
  const QStringList pc = columnsOf(db, "main", "Payer"), ec = columnsOf(db, "emp", "Employee");
  const int pAuto = int(pc.indexOf("AUTOINC")), eAuto = int(ec.indexOf("AUTOINC")), eLink = int(ec.indexOf("PAYERAUTOINC"));
  sqlite3_stmt* payers = prepare(db, "SELECT " + pc.join(", ") + " FROM sp.Payer ORDER BY AUTOINC");
  sqlite3_stmt* recipients = prepare(db, "SELECT " + ec.join(", ") + " FROM se.Employee WHERE PAYERAUTOINC = ? ORDER BY AUTOINC");
  sqlite3_stmt* putPayer = prepare(db, insertOf("Payer", pc, pAuto));
  // insertOf() writes to the main database, but the recipient table is in the attached one, so the
  // name is changed here.
  sqlite3_stmt* putRecipient = prepare(db, insertOf("Employee", ec, eAuto).replace("main.Employee", "emp.Employee"));
  sqlite3_stmt* counts = prepare(db, "UPDATE main.Payer SET NUMBERONFILE = ?, NUMBERSLIPST4E = ? WHERE AUTOINC = ?");
  while (sqlite3_step(payers) == SQLITE_ROW) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // `c` counts columns and `p` parameters, which start at 1 in SQLite. `p` moves only when
    // something is bound, so it falls one behind after the skipped column.
    for (int c = 0, p = 1; c < pc.size(); ++c)
      if (c != pAuto) sqlite3_bind_value(putPayer, p++, sqlite3_column_value(payers, c));
    sqlite3_step(putPayer);
    sqlite3_reset(putPayer);
    // The new payer's number is taken now, because the first recipient inserted would replace the
    // last rowid.
    const int64_t number = sqlite3_last_insert_rowid(db);
    // The recipients are found by the payer's old number in the source and stored with its new
    // number in the target.
    sqlite3_bind_int64(recipients, 1, sqlite3_column_int64(payers, pAuto));
    int onFile = 0, slips = 0;
    while (sqlite3_step(recipients) == SQLITE_ROW) {
      for (int c = 0, p = 1; c < ec.size(); ++c) {
        if (c == eAuto) continue;
        if (c == eLink) sqlite3_bind_int64(putRecipient, p++, number);
        else sqlite3_bind_value(putRecipient, p++, sqlite3_column_value(recipients, c));
      }
      sqlite3_step(putRecipient);
      sqlite3_reset(putRecipient);
      ++onFile;
      slips += sqlite3_column_int(recipients, int(ec.indexOf("PRINT_T4E")));
    }
    // The statement has run to its end and is reset so that the next payer's number can be bound.
    sqlite3_reset(recipients);
    // The counters are known only after the recipients are stored, so they are set by an update
    // within the same transaction.
    sqlite3_bind_int(counts, 1, onFile);
    sqlite3_bind_int(counts, 2, slips);
    sqlite3_bind_int64(counts, 3, number);
    sqlite3_step(counts);
    sqlite3_reset(counts);
    // The statement that reads the payers stays on its row across the commit, which SQLite allows
    // for a pending read.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  for (sqlite3_stmt* st : {payers, recipients, putPayer, putRecipient, counts}) sqlite3_finalize(st);
  sqlite3_close(db);
}

void BM_CopyPayers_Ours(benchmark::State& state) {
  makeData();
  CopyRequest r{source(), target(), {}};
  // The payers are named by number, 1 to 1000, as numbered in newly seeded files.
  for (int i = 1; i <= kPayers; ++i) r.payers.push_back(i);
  for (auto _ : state) {
    state.PauseTiming();
    freshTarget();
    state.ResumeTiming();
    const TransferSummary s = copyPayers(r);
    if (s.recipientsStored != kPayers * kPerPayer) state.SkipWithError("the copy did not store everything");
  }
}

void BM_PriorImport_Ours(benchmark::State& state) {
  makeData();
  const PriorRequest r{source(), target() + kPayerFileName, target() + kEmployeeFileName, "2012", {false, false, false}};
  for (auto _ : state) {
    state.PauseTiming();
    freshTarget();
    state.ResumeTiming();
    const TransferSummary s = importPriorYear(r);
    if (s.recipientsStored != kPayers * kPerPayer) state.SkipWithError("the import did not store everything");
  }
}

// Serves as the baseline for the copy and for the prior-year import. The prior-year files are
// copies of the current ones, so the same rows are read in both cases.
void BM_CopyPerPayer_Bare(benchmark::State& state) {
  makeData();
  for (auto _ : state) {
    state.PauseTiming();
    freshTarget();
    state.ResumeTiming();
    bareCopy(source(), kPayerFileName, kEmployeeFileName);
  }
}

// A target with the one payer the special lines go to.
void targetWithOnePayer() {
  // In a fresh file the payer inserted here gets number 1, which the import request and the bare
  // statements both name outright.
  freshTarget();
  Session s;
  File<Payer> p(s, target() + kPayerFileName);
  p.open();
  p.prime();
  p->SLIPNAME_01 = "Special Payer";
  p.insert();
}

void BM_SpecialImport_Ours(benchmark::State& state) {
  makeData();
  const SpecialRequest r{base() + kSpecialFileName, 1, target() + kPayerFileName, target() + kEmployeeFileName};
  for (auto _ : state) {
    state.PauseTiming();
    targetWithOnePayer();
    state.ResumeTiming();
    const TransferSummary s = importSpecial(r);
    if (s.recipientsStored != kSpecialLines) state.SkipWithError("the import did not store every line");
  }
}

// The same file read and its columns inserted with bare statements, one transaction.
void BM_SpecialInsert_Bare(benchmark::State& state) {
  makeData();
  for (auto _ : state) {
    state.PauseTiming();
    targetWithOnePayer();
    state.ResumeTiming();
    QFile f(base() + kSpecialFileName);
    f.open(QIODevice::ReadOnly);
    // The reading and splitting of the file are inside the timing, as the measured import has to
    // read the same file.
    const QString text = QString::fromUtf8(f.readAll());
    sqlite3* db = openRaw(target() + kPayerFileName);
    sqlite3_exec(db, ("ATTACH '" + target() + kEmployeeFileName + "' AS emp").toUtf8().constData(), nullptr, nullptr, nullptr);
    // Parameters 1 to 7 are the texts, 8 is the number and 9 to 11 are the amounts. The payer, the
    // country and the print mark are fixed values.
    sqlite3_stmt* put = prepare(db,
        "INSERT INTO emp.Employee (PAYERAUTOINC, SURNAME_1, GIVEN_1, NAME_01, ADDR_01, CITY, PROV, PCODE, COUNTRY_CODE, "
        "SIN_1, T4E_17_EMPLOYMENTBENEFITS, T4E_14_TOTALBENEFITSPAID, T4E_22_INCOMETAX, PRINT_T4E) "
        "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 'CAN', ?, ?, ?, ?, 1)");
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int n = 0;
    // The file ends with a line break, and skipping empty parts keeps the piece after it from
    // becoming a row.
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
      const QByteArray surname = line.left(line.indexOf(',')).toUtf8(), given = line.mid(line.indexOf(',') + 2, 20).trimmed().toUtf8();
      const QByteArray fields[] = {surname, given, surname + ", " + given, line.mid(30, 30).trimmed().toUtf8(),
                                   line.mid(68, 20).trimmed().toUtf8(), line.mid(88, 2).toUpper().toUtf8(),
                                   line.mid(94, 10).trimmed().toUpper().toUtf8()};
      for (int i = 0; i < 7; ++i) sqlite3_bind_text(put, i + 1, fields[i].constData(), int(fields[i].size()), SQLITE_TRANSIENT);
      // Removing all the spaces clears the padding as well as the gaps: "130 692 544" becomes
      // 130692544.
      sqlite3_bind_int64(put, 8, line.mid(106, 15).remove(' ').toLongLong());
      // Adding 0.5 before the cut to an integer rounds to the nearest cent. Without it an amount
      // such as 0.29, which times 100 falls just below 29 in a double, would lose a cent. The
      // result goes into two columns.
      const qint64 b17 = qint64(line.mid(121, 15).trimmed().toDouble() * 100 + 0.5);
      sqlite3_bind_int64(put, 9, b17);
      sqlite3_bind_int64(put, 10, b17);
      sqlite3_bind_int64(put, 11, qint64(line.mid(136, 15).trimmed().toDouble() * 100 + 0.5));
      sqlite3_step(put);
      sqlite3_reset(put);
      ++n;
    }
    // The payer's count is updated before the commit, so it is stored together with the rows it
    // counts.
    sqlite3_exec(db, ("UPDATE main.Payer SET NUMBERONFILE = " + QString::number(n) + " WHERE AUTOINC = 1").toUtf8().constData(),
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(put);
    sqlite3_close(db);
  }
}

}  // namespace

BENCHMARK(BM_CopyPayers_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PriorImport_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyPerPayer_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpecialImport_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SpecialInsert_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two pairs share the bare copy, so it runs twice in each round, each time right after the side it
// is compared with.
int main(int argc, char** argv) {
  return t4e::bench::runAlternating(argc, argv,
                                   {{"BM_CopyPayers_Ours/iterations:3", "BM_CopyPerPayer_Bare/iterations:3"},
                                    {"BM_PriorImport_Ours/iterations:3", "BM_CopyPerPayer_Bare/iterations:3"},
                                    {"BM_SpecialImport_Ours/iterations:3", "BM_SpecialInsert_Bare/iterations:3"}});
}
