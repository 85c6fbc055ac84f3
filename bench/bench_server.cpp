// The server engine against bare libpq doing the same statements on the same
// tables in the same run, and the same paths on the embedded engine, so that an
// office can see what the server costs. The server is the tests' own: started in
// a temporary folder on a private socket and stopped at the end.
#include <libpq-fe.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "bench_support.h"
using t4e::bench::fillRecipient;
#include "filing/make_file.h"
#include "filing/work_files.h"
#include "filing/work_records.h"
#include "filing/xml_return.h"
#include "maintenance/seed_data.h"
#include "pg_server.h"
#include "records/data_directory.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "records/server_setup.h"
#include "records/storage.h"
#include "records/storage_pg_sql.h"
#include "selection/job_codes.h"
#include "transfer/payer_copy.h"
#include "selection/listing.h"
#include "shell/globals.h"

using namespace t4e;

namespace {

constexpr int kInsertRows = 100000;
constexpr int kBatch = 1000;
constexpr int kPayerRows = 10000;     // recipients of the payer read in name order
constexpr int kPageTable = 1000000;   // rows of the table a page is read from
constexpr int kFilingSlips = 100000;

PgTestServer* server() {
  static std::unique_ptr<PgTestServer> s = [] {
    QString problem;
    auto p = PgTestServer::startPrivate(&problem);
    if (!p) std::fprintf(stderr, "no PostgreSQL server: %s\n", qUtf8Printable(problem));
    return p;
  }();
  return s.get();
}

QTemporaryDir& scratch() {
  static QTemporaryDir d;
  return d;
}

// A fresh office on the server, or a fresh folder: its data directory text.
QString freshLocation(bool onServer) {
  static int n = 0;
  if (onServer) return server()->newLocation() + "/";
  const QString d = scratch().path() + QString("/folder%1/").arg(++n);
  QDir().mkpath(d);
  return d;
}


struct Bare {
  PGconn* c = nullptr;
  QString table;
  explicit Bare(const QString& location) {
    ServerFile f;
    parseServerFile(location + kEmployeeFileName, &f);
    c = PQconnectdb(f.location.uri.toUtf8().constData());
    table = pgQuoted(f.location.schema) + "." + pgQuoted(f.table);
  }
  ~Bare() { PQfinish(c); }
  void exec(const char* sql) { PQclear(PQexec(c, sql)); }
  void prepare(const char* name, const QString& sql, int params) {
    PQclear(PQprepare(c, name, sql.toUtf8().constData(), params, nullptr));
  }
  PGresult* run(const char* name, const std::vector<QByteArray>& params) {
    std::vector<const char*> v;
    for (const QByteArray& p : params) v.push_back(p.constData());
    return PQexecPrepared(c, name, int(v.size()), v.data(), nullptr, nullptr, 0);
  }
};

// Employee rows of a result into records, as a program must.
int64_t loadAll(PGresult* r) {
  const RecordLayout& l = employeeLayout();
  Employee e;
  int64_t sum = 0;
  for (int row = 0; row < PQntuples(r); ++row) {
    for (size_t i = 0; i < l.fields.size(); ++i) {
      const FieldDesc& f = l.fields[i];
      const char* v = PQgetvalue(r, row, 2 + int(i));
      if (f.isText()) field::setText(f, &e, QString::fromUtf8(v, PQgetlength(r, row, 2 + int(i))));
      else field::setInt(f, &e, std::strtoll(v, nullptr, 10));
    }
    sum += e.AUTOINC;
  }
  return sum;
}

// ------------------------------------------------------------ insert in batches

// kInsertRows recipients in changes of kBatch, as seeding, copying and importing
// store them (one change per payer).
void insertOurs(const QString& location) {
  Session s;
  File<Employee> e(s, location + kEmployeeFileName);
  e.open();
  for (int i = 0; i < kInsertRows; i += kBatch) {
    Transaction t(s);
    for (int k = i; k < i + kBatch; ++k) {
      e.prime();
      fillRecipient(e.rec, 1 + k % 100, k);
      e.insert();
    }
    t.commit();
  }
}

// The plainest fast way with bare libpq: per batch, take the numbering, read the
// highest number once, and send the rows in one COPY, as text the baseline
// writes itself.
void insertBare(const QString& location) {
  Bare b(location);
  const RecordLayout& l = employeeLayout();
  const PgLayoutSql& sql = pgSqlFor(l);
  QStringList cols;
  for (const QString& c : sql.columns) cols << c;
  for (int f : sql.sortKeyFields) cols << sql.sortColumns[f];
  const QByteArray copy = ("COPY " + b.table + " (" + cols.join(", ") + ") FROM STDIN").toUtf8();
  const QByteArray lock = ("SELECT pg_advisory_xact_lock(29748, hashtext('" + b.table + "'))").toUtf8();
  const QByteArray highest = ("SELECT COALESCE(max(\"autoinc\"), 0) FROM " + b.table).toUtf8();
  auto escaped = [](const QByteArray& v, QByteArray* out) {
    for (char ch : v) {
      if (ch == '\\' || ch == '\t' || ch == '\n' || ch == '\r') {
        out->append('\\');
        out->append(ch == '\t' ? 't' : ch == '\n' ? 'n' : ch == '\r' ? 'r' : '\\');
      } else {
        out->append(ch);
      }
    }
  };
  Employee e;
  for (int i = 0; i < kInsertRows; i += kBatch) {
    b.exec("BEGIN");
    b.exec(lock.constData());
    PGresult* r = PQexec(b.c, highest.constData());
    int64_t next = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    PQclear(r);
    QByteArray data;
    for (int k = i; k < i + kBatch; ++k) {
      clearRecord(l, &e);
      fillRecipient(e, 1 + k % 100, k);
      e.AUTOINC = int32_t(++next);
      for (size_t f = 0; f < l.fields.size(); ++f) {
        if (f > 0) data.append('\t');
        const FieldDesc& fd = l.fields[f];
        if (fd.isText()) escaped(field::getText(fd, &e).toUtf8(), &data);
        else data.append(QByteArray::number(qlonglong(field::getInt(fd, &e))));
      }
      for (int f : sql.sortKeyFields) {
        data.append('\t');
        escaped(caseFoldedSortKey(field::getText(l.fields[f], &e)).toUtf8(), &data);
      }
      data.append('\n');
    }
    PQclear(PQexec(b.c, copy.constData()));
    PQputCopyData(b.c, data.constData(), int(data.size()));
    PQputCopyEnd(b.c, nullptr);
    while (PGresult* done = PQgetResult(b.c)) PQclear(done);
    b.exec("COMMIT");
  }
}

void BM_Insert_Alternated(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  QString where;
  for (auto _ : state) {
    const bench::Alternated m = bench::alternate(
        "insert 100 000 recipients in changes of 1 000", 5,
        {{"server (program)", [&] { where = freshLocation(true); }, [&] { insertOurs(where); }},
         {"bare libpq (COPY)", [&] { where = freshLocation(true); }, [&] { insertBare(where); }},
         {"folder engine", [&] { where = freshLocation(false); }, [&] { insertOurs(where); }}});
    state.counters["vs_libpq"] = m[0] / m[1];
    state.counters["vs_folder"] = m[0] / m[2];
  }
}

// ------------------------------------------------------------ one payer in name order

// A location with kPayerRows recipients of payer 1 among as many of others.
const QString& readLocation(bool onServer) {
  static QString locations[2];
  QString& l = locations[onServer];
  if (!l.isEmpty()) return l;
  l = freshLocation(onServer);
  Session s;
  File<Employee> e(s, l + kEmployeeFileName);
  e.open();
  Transaction t(s);
  for (int k = 0; k < 2 * kPayerRows; ++k) {
    e.prime();
    fillRecipient(e.rec, 1 + k % 2, k);
    e.insert();
  }
  t.commit();
  return l;
}

// The file stays open between reads, as the baseline's connection does: what is
// measured is the reading.
void readPayerOurs(benchmark::State& state, const QString& location) {
  Session s;
  File<Employee> e(s, location + kEmployeeFileName);
  e.open();
  for (auto _ : state) {
    e.setOrder(employeeLayout().keyIndex("EMP:KeyName"), {KeyValue(1)});
    int64_t n = 0;
    while (e.next().ok()) n += e->AUTOINC;
    benchmark::DoNotOptimize(n);
  }
}

void BM_ReadPayer_Server(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  readPayerOurs(state, readLocation(true));
}

void BM_ReadPayer_BareLibpq(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  Bare b(readLocation(true));
  const PgLayoutSql& sql = pgSqlFor(employeeLayout());
  b.prepare("read", "SELECT " + sql.selectList + " FROM " + b.table +
                        " WHERE \"payerautoinc\" = $1 ORDER BY \"name_01\", \"autoinc\"", 1);
  for (auto _ : state) {
    PGresult* r = b.run("read", {"1"});
    benchmark::DoNotOptimize(loadAll(r));
    PQclear(r);
  }
}

void BM_ReadPayer_Embedded(benchmark::State& state) { readPayerOurs(state, readLocation(false)); }

// ------------------------------------------------------------ a page at a position

const QString& pageLocation(bool onServer) {
  static QString locations[2];
  QString& l = locations[onServer];
  if (!l.isEmpty()) return l;
  l = freshLocation(onServer);
  { Session s; File<Employee> e(s, l + kEmployeeFileName); e.open(); }
  if (onServer) {
    Bare b(l);
    b.exec(("INSERT INTO " + b.table + " (payerautoinc, autoinc, name_01, surname_1, city) "
            "SELECT 1 + g % 1000, g, 'Name ' || md5(g::text), 'Surname', 'Vancouver' "
            "FROM generate_series(1, " + QString::number(kPageTable) + ") g").toUtf8().constData());
    // As the server's autovacuum leaves a table some time after a bulk load.
    b.exec(("VACUUM ANALYZE " + b.table).toUtf8().constData());
  } else {
    sqlite3* db = bench::openRaw(l + kEmployeeFileName);
    sqlite3_exec(db, ("WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < " +
                      QString::number(kPageTable) + ") INSERT INTO Employee (PAYERAUTOINC, AUTOINC, NAME_01, "
                      "SURNAME_1, CITY) SELECT 1 + n % 1000, n, 'Name ' || hex(randomblob(8)), 'Surname', "
                      "'Vancouver' FROM g").toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  return l;
}

// The same positions, in the same order, for each of the three.
int64_t positions(int64_t i) { return (i * 7919 * 104729) % (kPageTable - 30); }

constexpr int kPagesPerRound = 50;

// A list page on a server reads after the last key seen: a page at a position is
// read from a key there (a record of the list, or a value typed into it).
void pagesAtKeys(FileBase& e, Employee& rec, int64_t* round, bool first) {
  e.setOrder(employeeLayout().keyIndex("EMP:KeyAutoInc"));
  for (int p = 0; p < kPagesPerRound; ++p) {
    const int64_t at = 1 + positions(++*round);
    if (first) e.seekFirst();
    else e.seekFirst({KeyValue(qlonglong(at))});
    for (int k = 0; k < 30 && e.next().ok(); ++k) benchmark::DoNotOptimize(rec.AUTOINC);
  }
}

// The million-row table on the server and in a folder, open in one session.
struct PageTables {
  Session s;
  File<Employee> server{s, pageLocation(true) + kEmployeeFileName};
  File<Employee> folder{s, pageLocation(false) + kEmployeeFileName};
  bool filled() {
    return server.open().ok() && folder.open().ok() && server.count() == kPageTable && folder.count() == kPageTable;
  }
};

void BM_Page30_Alternated(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  PageTables tables;
  if (!tables.filled()) return state.SkipWithError("the table was not filled");
  File<Employee>& server = tables.server;
  File<Employee>& folder = tables.folder;
  const QString& onServer = pageLocation(true);
  Bare b(onServer);
  const PgLayoutSql& sql = pgSqlFor(employeeLayout());
  b.prepare("page", "SELECT " + sql.selectList + " FROM " + b.table +
                        " WHERE \"autoinc\" >= $1 ORDER BY \"autoinc\" LIMIT 30", 1);
  int64_t rs = 0, rb = 0, rf = 0, r1 = 0;
  for (auto _ : state) {
    const bench::Alternated m = bench::alternate(
        "a page of 30 at a random position of 1 000 000 rows (50 pages a round)", 7,
        {{"server (program), random", {}, [&] { pagesAtKeys(server, server.rec, &rs, false); }},
         {"bare libpq (keyset), random", {}, [&] {
            for (int p = 0; p < kPagesPerRound; ++p) {
              PGresult* r = b.run("page", {QByteArray::number(qlonglong(1 + positions(++rb)))});
              benchmark::DoNotOptimize(loadAll(r));
              PQclear(r);
            }
          }},
         {"folder engine, random", {}, [&] { pagesAtKeys(folder, folder.rec, &rf, false); }},
         {"server (program), first page", {}, [&] { pagesAtKeys(server, server.rec, &r1, true); }}});
    state.counters["vs_libpq"] = m[0] / m[1];
    state.counters["vs_folder"] = m[0] / m[2];
    state.counters["vs_first"] = m[0] / m[3];
  }
}

// The scroll bar's jump to a place in the list: from the list's key marks (every
// 976th key of a million: 1 024 marks, taken once per list), the page that follows
// the mark before the place, as the list shows it. Taking the
// marks is measured apart, beside the count the list makes anyway.
void jumpsFromMarks(FileBase& e, const KeyMarks& marks, int64_t* round) {
  e.setOrder(employeeLayout().keyIndex("EMP:KeyAutoInc"));
  for (int p = 0; p < kPagesPerRound; ++p) {
    benchmark::DoNotOptimize(e.seekNear(positions(++*round), marks));
    for (int k = 0; k < 30 && e.next().ok(); ++k) benchmark::DoNotOptimize(e.rowId());
  }
}

void BM_Jump30_Alternated(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  PageTables tables;
  if (!tables.filled()) return state.SkipWithError("the table was not filled");
  File<Employee>& server = tables.server;
  File<Employee>& folder = tables.folder;
  const QString& onServer = pageLocation(true);
  const int byNumber = employeeLayout().keyIndex("EMP:KeyAutoInc");
  KeyMarks serverMarks, folderMarks;
  serverMarks.step = folderMarks.step = kPageTable / 1024;
  // The bare baseline's marks: every 1 024th number, by the same count of places.
  Bare b(onServer);
  const PgLayoutSql& sql = pgSqlFor(employeeLayout());
  std::vector<QByteArray> bareMarks;
  b.prepare("marks", "SELECT \"autoinc\" FROM (SELECT \"autoinc\", row_number() OVER (ORDER BY \"autoinc\") n FROM " +
                         b.table + ") m WHERE n % " + QString::number(kPageTable / 1024) + " = 0 ORDER BY n", 0);
  b.prepare("jump", "SELECT " + sql.selectList + " FROM " + b.table +
                        " WHERE \"autoinc\" > $1 ORDER BY \"autoinc\" LIMIT 30", 1);
  b.prepare("count", "SELECT count(*) FROM " + b.table, 0);
  for (auto _ : state) {
    bench::Alternated m = bench::alternate(
        "marking a list of 1 000 000 rows (once per list), beside counting it", 5,
        {{"server (program), marks", {}, [&] { server.setOrder(byNumber); server.takeKeyMarks(&serverMarks); }},
         {"bare libpq, marks", {}, [&] {
            PGresult* r = b.run("marks", {});
            bareMarks.clear();
            for (int i = 0; i < PQntuples(r); ++i) bareMarks.push_back(PQgetvalue(r, i, 0));
            PQclear(r);
          }},
         {"folder engine, marks", {}, [&] { folder.setOrder(byNumber); folder.takeKeyMarks(&folderMarks); }},
         {"server (program), count", {}, [&] { server.setOrder(byNumber); benchmark::DoNotOptimize(server.count(true)); }},
         {"bare libpq, count", {}, [&] { PQclear(b.run("count", {})); }}});
    state.counters["marks_vs_libpq"] = m[0] / m[1];
    state.counters["marks_vs_folder"] = m[0] / m[2];
    state.counters["marks_vs_count"] = m[0] / m[3];
    if (serverMarks.marks.size() != size_t(kPageTable / (kPageTable / 1024)) || folderMarks.marks.size() != serverMarks.marks.size() ||
        bareMarks.size() != serverMarks.marks.size())
      return state.SkipWithError("the marks were not taken");
    int64_t rs = 0, rb = 0, rf = 0, r1 = 0;
    m = bench::alternate(
        "a jump of the scroll bar to a random place of 1 000 000 rows, page of 30 (50 jumps a round)", 7,
        {{"server (program), jump", {}, [&] { jumpsFromMarks(server, serverMarks, &rs); }},
         {"bare libpq (from a mark), jump", {}, [&] {
            for (int p = 0; p < kPagesPerRound; ++p) {
              const int64_t at = positions(++rb);
              const size_t passed = size_t(std::min<int64_t>(at / serverMarks.step, int64_t(bareMarks.size())));
              PGresult* r = b.run("jump", {passed == 0 ? QByteArray("0") : bareMarks[passed - 1]});
              benchmark::DoNotOptimize(loadAll(r));
              PQclear(r);
            }
          }},
         {"folder engine, jump", {}, [&] { jumpsFromMarks(folder, folderMarks, &rf); }},
         {"server (program), first page", {}, [&] { pagesAtKeys(server, server.rec, &r1, true); }}});
    state.counters["vs_libpq"] = m[0] / m[1];
    state.counters["vs_folder"] = m[0] / m[2];
    state.counters["vs_first"] = m[0] / m[3];
  }
}

// ------------------------------------------------------------ seeding and copying 100 000 recipients

const QString& filingWorkDir();

// Seeding 100 payers of 1 000 recipients into a fresh location, in the working
// directory of the filing run (its operator, transmitter and code tables).
void seedInto(const QString& location) {
  QDir::setCurrent(filingWorkDir());
  useDataDirectoryForRun(location);
  SeedOptions seed;
  seed.payers = 100;
  seed.recipientsPerPayer = kInsertRows / 100;
  seed.batch = kBatch;
  seedData(seed, nullptr);
}

// Copying every payer of the filing run's folder (100 000 recipients) into a fresh location.
void copyInto(const QString& location) {
  CopyRequest r{filingWorkDir() + "data/", location, {}};
  Session s;
  File<Payer> p(s, r.fromDir + kPayerFileName);
  p.setReadOnly(true);
  p.open();
  while (p.next().ok()) r.payers.push_back(p->AUTOINC);
  p.close();
  copyPayers(r);
}

void BM_SeedAndCopy_Alternated(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  filingWorkDir();
  QString where;
  for (auto _ : state) {
    bench::Alternated m = bench::alternate(
        "seed 100 000 recipients (100 payers)", 5,
        {{"server (program)", [&] { where = freshLocation(true); }, [&] { seedInto(where); }},
         {"bare libpq (COPY)", [&] { where = freshLocation(true); }, [&] { insertBare(where); }},
         {"folder engine", [&] { where = freshLocation(false); }, [&] { seedInto(where); }}});
    state.counters["seed_vs_libpq"] = m[0] / m[1];
    state.counters["seed_vs_folder"] = m[0] / m[2];
    m = bench::alternate(
        "copy 100 000 recipients (100 payers) from a folder", 5,
        {{"server (program)", [&] { where = freshLocation(true); }, [&] { copyInto(where); }},
         {"bare libpq (COPY)", [&] { where = freshLocation(true); }, [&] { insertBare(where); }},
         {"folder engine", [&] { where = freshLocation(false); }, [&] { copyInto(where); }}});
    state.counters["copy_vs_libpq"] = m[0] / m[1];
    state.counters["copy_vs_folder"] = m[0] / m[2];
  }
}

// ------------------------------------------------------------ the filing run

constexpr int32_t kOperator = 1;

// kFilingSlips recipients of 100 payers, every payer tagged for filing; the
// working directory (tags, transmitter, code tables) is the same for both.
const QString& filingWorkDir() {
  static QString d;
  if (!d.isEmpty()) return d;
  d = scratch().path() + "/filing/";
  QDir().mkpath(d + "data");
  QDir::setCurrent(d);
  useDataDirectoryForRun(d + "data/");
  globals().update([](GlobalValues& g) { g.user = kOperator; });
  SeedOptions seed;
  seed.payers = 100;
  seed.recipientsPerPayer = kFilingSlips / 100;
  seedData(seed, nullptr);
  bench::tagPayersForFiling(kOperator);
  return d;
}

const QString& filingLocation(bool onServer) {
  static QString locations[2];
  QString& l = locations[onServer];
  if (!l.isEmpty()) return l;
  const QString& d = filingWorkDir();
  l = d + "data/";
  if (onServer) {
    l = freshLocation(true);
    OfficeMoveResult r;
    QString problem;
    if (!moveOffice(d + "data/", l, &r, &problem)) std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
  }
  return l;
}

// What the filing run wrote (work files and XML return): the baseline writes as much.
int64_t& writtenBytes() {
  static int64_t bytes = 0;
  return bytes;
}

int64_t fileOurs(const QString& location) {
  QDir::setCurrent(filingWorkDir());
  useDataDirectoryForRun(location);
  globals().update([](GlobalValues& g) { g.user = kOperator; });
  Session s;
  const filing::MakeFileOutcome made = filing::RevCanMakeFile(s);
  if (!made.ok()) return 0;
  const QString xml = outputFolder() + "T4E-2012-48151623-001.xml";
  if (!filing::RevCanMakeT4EXML(filing::kReturnWorkFile, xml, "48151623").ok()) return 0;
  writtenBytes() = QFileInfo(filing::kReturnWorkFile).size() + QFileInfo(filing::kSummaryWorkFile).size() +
                   QFileInfo(xml).size();
  return made.slips;
}

void BM_Filing_Server(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  const QString& l = filingLocation(true);
  int64_t slips = 0;
  for (auto _ : state) slips = fileOurs(l);
  state.counters["slips"] = double(slips);
}

// The same reads through bare libpq: the tagged payers (from the working
// directory, as ours), each payer, its recipients in entry order; a record of
// the return written per recipient and the rest of what ours writes at the end.
void BM_Filing_BareLibpq(benchmark::State& state) {
  if (!server()) return state.SkipWithError("no server");
  const QString& l = filingLocation(true);
  if (writtenBytes() == 0) fileOurs(l);
  QDir::setCurrent(filingWorkDir());
  Bare b(l);
  ServerFile payerFile;
  parseServerFile(l + kPayerFileName, &payerFile);
  const QString payers = pgQuoted(payerFile.location.schema) + "." + pgQuoted(payerFile.table);
  b.prepare("payer", "SELECT " + pgSqlFor(payerLayout()).selectList + " FROM " + payers + " WHERE \"autoinc\" = $1", 1);
  b.prepare("emps", "SELECT " + pgSqlFor(employeeLayout()).selectList + " FROM " + b.table +
                        " WHERE \"payerautoinc\" = $1 ORDER BY \"payerautoinc\", \"autoinc\"", 1);
  for (auto _ : state) {
    sqlite3* tagDb = bench::openRaw(kTagFile);
    sqlite3_stmt* tags = nullptr;
    sqlite3_prepare_v2(tagDb, "SELECT PAYERAUTOINC FROM TagFile WHERE USR = 1 AND TBL = 7 ORDER BY SUMNAME, PAYERAUTOINC",
                       -1, &tags, nullptr);
    std::vector<int64_t> ids;
    while (sqlite3_step(tags) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(tags, 0));
    sqlite3_finalize(tags);
    sqlite3_close(tagDb);
    FILE* out = std::fopen("bare.out", "wb");
    const QByteArray record(filing::kReturnRecordLength, 'x');
    int64_t sum = 0, written = 0;
    for (int64_t id : ids) {
      PQclear(b.run("payer", {QByteArray::number(qlonglong(id))}));
      PGresult* r = b.run("emps", {QByteArray::number(qlonglong(id))});
      sum += loadAll(r);
      for (int i = 0; i < PQntuples(r); ++i) written += std::fwrite(record.constData(), 1, record.size(), out);
      PQclear(r);
    }
    // The rest of what ours writes, as the XML return's bytes.
    const QByteArray chunk(1 << 16, 'y');
    while (written < writtenBytes())
      written += std::fwrite(chunk.constData(), 1, std::min<int64_t>(chunk.size(), writtenBytes() - written), out);
    std::fclose(out);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Filing_Embedded(benchmark::State& state) {
  const QString& l = filingLocation(false);
  int64_t slips = 0;
  for (auto _ : state) slips = fileOurs(l);
  state.counters["slips"] = double(slips);
}

}  // namespace

BENCHMARK(BM_Insert_Alternated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReadPayer_Server)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPayer_BareLibpq)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadPayer_Embedded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Page30_Alternated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Jump30_Alternated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SeedAndCopy_Alternated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Filing_Server)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Filing_BareLibpq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Filing_Embedded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv) {
  return t4e::bench::runWithRatios(
      argc, argv,
      {{"BM_ReadPayer_Server/real_time", "BM_ReadPayer_BareLibpq/real_time"},
       {"BM_ReadPayer_Server/real_time", "BM_ReadPayer_Embedded/real_time"},
       {"BM_Filing_Server/iterations:2/real_time", "BM_Filing_BareLibpq/iterations:2/real_time"},
       {"BM_Filing_Server/iterations:2/real_time", "BM_Filing_Embedded/iterations:2/real_time"}});
}
