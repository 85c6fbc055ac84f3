// The selection against bare SQLite doing the same work on files of the same schema:
// - tag every recipient of a payer with 100 000 recipients, then confirm job 501
//   (the print queue is built), against the bare statements that write the same
//   tag and queue rows;
// - the next tagged row from the top of 1 000 000 rows whose only tagged row is
//   the last one, against one indexed query.
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_support.h"
#include "records/key_repair.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/print_queue.h"
#include "selection/tag_store.h"
#include "selection/tag_walks.h"
#include "shell/globals.h"

using namespace t4e;
using t4e::bench::openRaw;

namespace {

constexpr int32_t kOperator = 3;
constexpr int kQueuePayerRows = 100000;
constexpr int kSearchRows = 1000000;
// The two payers are inserted into empty files in this order, and the bulk fill writes these
// numbers straight into the recipient rows.
constexpr int32_t kQueuePayer = 1;
constexpr int32_t kSearchPayer = 2;

QTemporaryDir& scratch() {
  static QTemporaryDir d;
  return d;
}


void exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  // An error is printed and the run goes on. The message is allocated by SQLite, so it has to go
  // back through sqlite3_free.
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, error);
    sqlite3_free(error);
  }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  // On failure the message is printed and the returned statement is null.
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
    std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
  return st;
}

// The files made by the storage layer (same schema for both sides), then filled in
// bulk: payer 1 with 100 000 recipients (nine in ten get a slip), payer 2 with
// 1 000 000.
void makeFiles() {
  QDir::setCurrent(scratch().path());
  const QString dir = scratch().path() + "/";
  globals().update([&](GlobalValues& g) {
    g.user = kOperator;
    g.dataPath = dir;
    g.fileParent = dir + kPayerFileName;
    g.fileChild = dir + kEmployeeFileName;
  });
  {
    // All four files are opened, including the tag and queue files that stay empty here, so that
    // they exist with their schema when the bare side opens them. The block ends the session
    // before the raw connection starts the bulk fill.
    Session s;
    File<Payer> p(s, payerFileName);
    File<Employee> e(s, recipientFileName);
    File<TagFile> t(s, kTagFile);
    File<PrintOne> q(s, kPrintOneFile);
    p.open();
    e.open();
    t.open();
    q.open();
    for (const char* name : {"Queue payer", "Search payer"}) {
      p.prime();
      p->SLIPNAME_01 = name;
      p.insert();
    }
  }
  sqlite3* db = openRaw(dir + kEmployeeFileName);
  // One transaction holds all 1 100 000 inserts; otherwise each would be committed by itself,
  // which is far slower.
  exec(db, "BEGIN");
  sqlite3_stmt* st = prepare(db,
      "INSERT INTO Employee (PAYERAUTOINC, AUTOINC, NAME_01, SURNAME_1, ADDR_01, CITY, PROV, "
      "PCODE, PRINT_T4E) VALUES (?, ?, ?, 'Surname', '123 Main Street', 'Vancouver', 'BC', "
      "'V6B 1A1', ?)");
  int32_t n = 0;
  for (int i = 0; i < kQueuePayerRows + kSearchRows; ++i) {
    const bool queuePayer = i < kQueuePayerRows;
    sqlite3_bind_int(st, 1, queuePayer ? kQueuePayer : kSearchPayer);
    // Numbers run on across both payers: payer 1 gets 1 to 100 000 and payer 2 gets 100 001 to 1
    // 100 000.
    sqlite3_bind_int(st, 2, ++n);
    // 7919 leaves 15 when divided by 26, so rows 0, 1 and 2 start with A, P and E, and all 26
    // letters come up before one repeats. Name order thus differs from insertion order. The
    // product passes 8 billion for the last rows, hence the 64-bit multiplication.
    const QByteArray name = QString("Name %1 %2").arg(QChar('A' + int((int64_t(i) * 7919) % 26))).arg(i).toUtf8();
    sqlite3_bind_text(st, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    // Rows whose index ends in 0 get no slip, which leaves 90 000 of the first payer's 100 000
    // with one.
    sqlite3_bind_int(st, 4, i % 10 != 0);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  exec(db, "COMMIT");
  sqlite3_close(db);
}

void ensureFiles() {
  // The static's initializer makes the files on the first call, so whichever benchmark runs first
  // pays for it, before its timed loop.
  static bool made = [] {
    makeFiles();
    return true;
  }();
  (void)made;
}

void BM_TagAllThenConfirmSlips(benchmark::State& state) {
  ensureFiles();
  Session session;
  TagStore store(session, kOperator);
  RecipientListing listing(session, job::Slips, kQueuePayer);
  store.open();
  listing.open();
  int32_t queued = 0;
  for (auto _ : state) {
    // Tags from the previous pass are cleared first, so each pass tags the whole payer again and
    // does not meet rows already tagged.
    store.ClearJobTags(job::Slips);
    tagAll(listing, store);
    queued = confirmRecipientSelection(store, job::Slips);
  }
  state.counters["queued"] = queued;
}

// The same rows: the recipients with a slip read by the payer's key, one prepared
// INSERT per tag row, then the job's queue deleted and one prepared INSERT per
// queue row, read through a join of the tags with their recipients.
void BM_TagAllThenConfirmSlipsBare(benchmark::State& state) {
  ensureFiles();
  const QString dir = scratch().path() + "/";
  sqlite3* db = openRaw(dir + kTagFile);
  // Attaching the recipient and queue files lets one connection join and write across all three.
  // The synchronous setting belongs to one database at a time, so it is given for each attached
  // file.
  exec(db, QString("ATTACH '%1' AS e; ATTACH '%2' AS q; PRAGMA e.synchronous = NORMAL; "
                   "PRAGMA q.synchronous = NORMAL")
               .arg(dir + kEmployeeFileName, dir + kPrintOneFile).toUtf8().constData());
  sqlite3_stmt* clear = prepare(db, "DELETE FROM main.TagFile WHERE USR = ?1 AND TBL = ?2");
  sqlite3_stmt* listed = prepare(db,
      "SELECT AUTOINC, PRINT_T4E FROM e.Employee WHERE PAYERAUTOINC = ?1 ORDER BY NAME_01, AUTOINC");
  sqlite3_stmt* tag = prepare(db,
      "INSERT INTO main.TagFile (USR, TBL, PTR, VAL, PAYERAUTOINC, SUMNAME) VALUES (?1, ?2, ?3, '', 0, '')");
  sqlite3_stmt* unqueue = prepare(db, "DELETE FROM q.PrintOne WHERE USER = ?1 AND TAGNUMBER = ?2");
  sqlite3_stmt* tagged = prepare(db,
      "SELECT e.PAYERAUTOINC, e.NAME_01, e.AUTOINC, e.PRINT_T4E FROM main.TagFile t "
      "JOIN e.Employee e ON e.AUTOINC = t.PTR WHERE t.USR = ?1 AND t.TBL = ?2 ORDER BY t.PTR");
  sqlite3_stmt* queue = prepare(db,
      "INSERT INTO q.PrintOne (USER, TAGNUMBER, PAYERAUTOINC, NAME, RCPTAUTOINC) VALUES (?1, ?2, ?3, ?4, ?5)");
  int queued = 0;
  for (auto _ : state) {
    // The work is split into three transactions, one each for clearing the tags, writing the new
    // ones and rebuilding the queue.
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_bind_int(clear, 1, kOperator);
    sqlite3_bind_int(clear, 2, job::Slips);
    sqlite3_step(clear);
    sqlite3_reset(clear);
    exec(db, "COMMIT");
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_bind_int(listed, 1, kQueuePayer);
    while (sqlite3_step(listed) == SQLITE_ROW) {
      // The slip flag is tested here and not in the SQL, so all 100 000 recipients are read and 90
      // 000 tags are written.
      if (!sqlite3_column_int(listed, 1)) continue;
      sqlite3_bind_int(tag, 1, kOperator);
      sqlite3_bind_int(tag, 2, job::Slips);
      sqlite3_bind_int(tag, 3, sqlite3_column_int(listed, 0));
      sqlite3_step(tag);
      // Without the reset, the next row's values could not be bound.
      sqlite3_reset(tag);
    }
    sqlite3_reset(listed);
    exec(db, "COMMIT");
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_bind_int(unqueue, 1, kOperator);
    sqlite3_bind_int(unqueue, 2, job::Slips);
    sqlite3_step(unqueue);
    sqlite3_reset(unqueue);
    sqlite3_bind_int(tagged, 1, kOperator);
    sqlite3_bind_int(tagged, 2, job::Slips);
    // Set to 0 in each pass, so the counter shows the rows of one pass and not a running sum. With
    // this data it ends at 90 000 and can be compared with the other side's.
    queued = 0;
    while (sqlite3_step(tagged) == SQLITE_ROW) {
      if (!sqlite3_column_int(tagged, 3)) continue;
      sqlite3_bind_int(queue, 1, kOperator);
      sqlite3_bind_int(queue, 2, job::Slips);
      sqlite3_bind_int(queue, 3, sqlite3_column_int(tagged, 0));
      // The text belongs to the row that tagged stands on and is gone at its next step, so the
      // binding keeps a copy.
      sqlite3_bind_text(queue, 4, reinterpret_cast<const char*>(sqlite3_column_text(tagged, 1)),
                        sqlite3_column_bytes(tagged, 1), SQLITE_TRANSIENT);
      sqlite3_bind_int(queue, 5, sqlite3_column_int(tagged, 2));
      sqlite3_step(queue);
      sqlite3_reset(queue);
      ++queued;
    }
    sqlite3_reset(tagged);
    exec(db, "COMMIT");
  }
  state.counters["queued"] = queued;
  for (sqlite3_stmt* st : {clear, listed, tag, unqueue, tagged, queue}) sqlite3_finalize(st);
  sqlite3_close(db);
}

// Job 504 lists every recipient of the search payer; the only tag is on the last
// row in name order.
struct SearchFiles {
  SearchFiles() {
    // The store and listing are opened only after the files are there. The constructor runs before
    // the timed loop, so finding the first and last rows and setting the tag cost nothing in the
    // result.
    ensureFiles();
    store.open();
    listing.open();
    listing.rewind();
    if (listing.file().next().ok()) first = listing.recordNumber();
    // From the end of the order, one step back gives the last row in name order, which need not be
    // the one with the highest number.
    listing.file().seekLast();
    if (listing.file().previous().ok()) last = listing.recordNumber();
    // Tags left by an earlier benchmark are removed, so exactly one tagged row remains to be
    // found.
    store.ClearJobTags(job::RecipientLabels);
    store.SetTag(job::RecipientLabels, last);
  }
  // Members are constructed in the order they are declared, so the session has to stay above the
  // store and listing that are built with it.
  Session session;
  TagStore store{session, kOperator};
  RecipientListing listing{session, job::RecipientLabels, kSearchPayer};
  int32_t first = 0, last = 0;
};

void BM_NextTaggedFromTop(benchmark::State& state) {
  SearchFiles s;
  int32_t found = 0;
  // No match becomes 0, a number no recipient has, since they are numbered from 1. The check after
  // the loop then reports it.
  for (auto _ : state) found = findTagged(s.listing, s.store, s.first, Direction::Forward).value_or(0);
  if (found != s.last) state.SkipWithError("the tagged row was not found");
}

// One query: the first tagged recipient of the payer after the first row, in
// name order, the tags read first through their key.
void BM_NextTaggedFromTopBare(benchmark::State& state) {
  // Sets the same single tag and supplies the same start and end rows as on the other side.
  SearchFiles s;
  const QString dir = scratch().path() + "/";
  sqlite3* db = openRaw(dir + kTagFile);
  exec(db, QString("ATTACH '%1' AS e").arg(dir + kEmployeeFileName).toUtf8().constData());
  sqlite3_stmt* start = prepare(db, "SELECT NAME_01 FROM e.Employee WHERE AUTOINC = ?1");
  sqlite3_bind_int(start, 1, s.first);
  sqlite3_step(start);
  // The name is copied before the statement is finalized, because its text is freed with it.
  const QByteArray firstName(reinterpret_cast<const char*>(sqlite3_column_text(start, 0)));
  sqlite3_finalize(start);
  // SQLite does not reorder a CROSS JOIN, so it starts from the one tag and looks up its
  // recipient, not from the payer's million rows. The pair comparison is strict: the start row
  // itself is left out, but a later number with the same name still counts.
  sqlite3_stmt* next = prepare(db,
      "SELECT e.AUTOINC FROM main.TagFile t CROSS JOIN e.Employee e ON e.AUTOINC = t.PTR "
      "WHERE t.USR = ?1 AND t.TBL = ?2 AND e.PAYERAUTOINC = ?3 AND (e.NAME_01, e.AUTOINC) > (?4, ?5) "
      "ORDER BY e.NAME_01, e.AUTOINC LIMIT 1");
  int32_t found = 0;
  for (auto _ : state) {
    sqlite3_bind_int(next, 1, kOperator);
    sqlite3_bind_int(next, 2, job::RecipientLabels);
    sqlite3_bind_int(next, 3, kSearchPayer);
    // No copy is needed, as firstName is unchanged and outlives the statement.
    sqlite3_bind_text(next, 4, firstName.constData(), int(firstName.size()), SQLITE_STATIC);
    sqlite3_bind_int(next, 5, s.first);
    found = sqlite3_step(next) == SQLITE_ROW ? sqlite3_column_int(next, 0) : 0;
    sqlite3_reset(next);
  }
  if (found != s.last) state.SkipWithError("the tagged row was not found");
  sqlite3_finalize(next);
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_TagAllThenConfirmSlips)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TagAllThenConfirmSlipsBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NextTaggedFromTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextTaggedFromTopBare)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // A fixed iteration count becomes part of a benchmark's registered name, so the first pair
  // carries the /iterations:5 ending. Changing the count above means changing these strings too.
  return t4e::bench::runAlternating(
      argc, argv,
      {{"BM_TagAllThenConfirmSlips/iterations:5", "BM_TagAllThenConfirmSlipsBare/iterations:5"},
       {"BM_NextTaggedFromTop", "BM_NextTaggedFromTopBare"}});
}
