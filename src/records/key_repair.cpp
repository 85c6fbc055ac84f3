/*
 * Defines the order of case-insensitive keys and rebuilds a SQLite data file whose keys are
 * damaged. rebuildKeys() holds one connection to the old file and a second to a scratch file,
 * fills the scratch file from the old file's rows, then copies its pages back through the first
 * connection. Both connections get their settings and the T4E_NOCASE comparison from
 * secureConnection(), since SQLite cannot use a key whose comparison is not registered.
 * caseFoldedSortKey() expresses the same order as a plain string.
 */
#include "records/key_repair.h"

#include <sqlite3.h>

#include <QStringList>

#include "records/cp1252.h"
#include "records/leftover_files.h"
#include "records/storage_sql.h"

namespace t4e {
namespace {

int asciiFold(unsigned c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// The letter without its accent, case-folded: "É" and "e" share it.
char16_t baseLetter(QChar c) {
  // "É" decomposes into "E" and a combining accent, so the first character is the bare letter; a
  // character without a decomposition stands for itself.
  const QString d = c.decomposition();
  const QChar base = d.isEmpty() ? c : d.at(0);
  return cp1252::fold(base).unicode();
}

// Two levels: first the letters without accents or case (so "États" sorts among
// the E's), then with accents; case never counts.
int foldedCompare(const QString& s1, const QString& s2) {
  // Accents count only between texts with the same base letters: "côte" comes before "coter" on
  // length, and after "cote" only in the second pass, where ô is above o.
  const qsizetype n = std::min(s1.size(), s2.size());
  for (qsizetype k = 0; k < n; ++k) {
    const char16_t b1 = baseLetter(s1[k]), b2 = baseLetter(s2[k]);
    if (b1 != b2) return b1 < b2 ? -1 : 1;
  }
  if (s1.size() != s2.size()) return s1.size() < s2.size() ? -1 : 1;
  for (qsizetype k = 0; k < n; ++k) {
    const char16_t f1 = cp1252::fold(s1[k]).unicode(), f2 = cp1252::fold(s2[k]).unicode();
    if (f1 != f2) return f1 < f2 ? -1 : 1;
  }
  return 0;
}

// The order of case-insensitive keys. Plain ASCII is compared byte by byte; the
// rest of the text, from the first other character on, by foldedCompare().
int noCaseCompare(void*, int n1, const void* a, int n2, const void* b) {
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  int i = 0;
  while (i < n1 && i < n2) {
    const unsigned c1 = p[i], c2 = q[i];
    // Everything before i is ASCII and equal but for case, so i is a character boundary in both
    // texts and decoding can start there.
    if (c1 >= 0x80 || c2 >= 0x80)
      return foldedCompare(QString::fromUtf8(reinterpret_cast<const char*>(p + i), n1 - i),
                           QString::fromUtf8(reinterpret_cast<const char*>(q + i), n2 - i));
    const int f1 = asciiFold(c1), f2 = asciiFold(c2);
    if (f1 != f2) return f1 < f2 ? -1 : 1;
    ++i;
  }
  return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

// Owns its handle, which is closed even after a failed open, because SQLite usually hands one out
// to read the error from. `error` keeps the last failure; a later success does not clear it.
struct Connection {
  sqlite3* db = nullptr;
  QString error;
  Connection(const QString& path, int flags) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
      error = QString::fromUtf8(sqlite3_errmsg(db));
    else {
      sqlite3_busy_timeout(db, 15000);
      secureConnection(db);
    }
  }
  ~Connection() { sqlite3_close_v2(db); }
  bool run(const QString& sql) {
    char* e = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &e) == SQLITE_OK) return true;
    error = QString::fromUtf8(e ? e : sqlite3_errmsg(db));
    sqlite3_free(e);
    return false;
  }
  // Gives the first column of each row. A failure part way returns the rows read so far, so
  // `error` has to be looked at before the result is taken as complete.
  QStringList column(const QString& sql) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
      error = QString::fromUtf8(sqlite3_errmsg(db));
      return out;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (rc != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return out;
  }
};

// Writes every page of `from` over `to` in one change of `to`, waiting while
// another connection reads `to`.
bool copyPages(sqlite3* from, sqlite3* to, QString* error) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) {
    *error = QString::fromUtf8(sqlite3_errmsg(to));
    return false;
  }
  int rc;
  // A step of -1 asks for all the pages at once. Busy and locked results are tried again after 50
  // ms until the sleeps add up to more than 15000 ms; another error ends the loop at once.
  for (int waited = 0; (rc = sqlite3_backup_step(b, -1)) != SQLITE_DONE; waited += 50) {
    if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited > 15000) break;
    sqlite3_sleep(50);
  }
  // Finishing a copy that did not reach SQLITE_DONE rolls back what was written to `to`.
  sqlite3_backup_finish(b);
  if (rc == SQLITE_DONE) return true;
  *error = QString::fromUtf8(sqlite3_errstr(rc));
  return false;
}

}  // namespace

QString caseFoldedSortKey(const QString& text) {
  QString base, folded;
  base.reserve(text.size());
  folded.reserve(text.size());
  for (const QChar c : text) {
    base += QChar(baseLetter(c));
    folded += cp1252::fold(c);
  }
  // The separator makes a shorter text sort first: "ab" is followed by U+0001 where "abc" has its
  // "c", as the length test in foldedCompare() decides.
  return base + QChar(1) + folded;
}

void registerKeyCollations(sqlite3* db) {
  sqlite3_create_collation(db, "T4E_NOCASE", SQLITE_UTF8, nullptr, noCaseCompare);
}

void secureConnection(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  registerKeyCollations(db);
}

bool rebuildKeys(const QString& path, const RecordLayout& layout, QString* error) {
  Connection old(path, SQLITE_OPEN_READWRITE);
  if (!old.error.isEmpty()) { *error = old.error; return false; }
  // Reading the schema first rolls back a change a killed writer left behind.
  old.column("SELECT count(*) FROM sqlite_master");
  if (!old.error.isEmpty()) { *error = old.error; return false; }

  const QString fresh = rebuildFileName(path);
  // A run that was cut off may have left its scratch file behind, and the copy has to start from
  // an empty one.
  removeDatabaseFile(fresh);
  bool ok = false;
  {
    Connection next(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const LayoutSql& sql = sqlFor(layout);
    const QString table = quoted(QString::fromLatin1(layout.table));
    // The row id and _ver are copied by name with the fields, so each record keeps its number
    // instead of getting a new one.
    const QString columns = "rowid, _ver, " + sql.columns.join(", ");
    QString script = "BEGIN; " + sql.createTable.arg("main") + "; ";
    for (const QString& i : sql.createIndexes) script += i.arg("main") + "; ";
    // NOT INDEXED keeps SQLite from reading the rows through one of the old file's indexes, which
    // may be the damaged part.
    script += "INSERT INTO main." + table + " (" + columns + ") SELECT " + columns +
              " FROM old." + table + " NOT INDEXED ORDER BY rowid; COMMIT;";
    sqlite3_stmt* attach = nullptr;
    if (next.error.isEmpty() &&
        sqlite3_prepare_v2(next.db, "ATTACH DATABASE ? AS old", -1, &attach, nullptr) == SQLITE_OK) {
      // The path is bound as a parameter, so a quote in a folder name needs no escaping.
      const QByteArray p = path.toUtf8();
      sqlite3_bind_text(attach, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(attach) != SQLITE_DONE) next.error = QString::fromUtf8(sqlite3_errmsg(next.db));
    } else if (next.error.isEmpty()) {
      next.error = QString::fromUtf8(sqlite3_errmsg(next.db));
    }
    sqlite3_finalize(attach);
    // The order matters: SQLite refuses to detach inside a transaction, so the script commits
    // first, and the scratch connection lets go of the old file before copyPages() overwrites it.
    // A failed step skips the rest.
    ok = next.error.isEmpty() && next.run(script) && next.run("DETACH DATABASE old") &&
         copyPages(next.db, old.db, &next.error);
    if (!ok) *error = next.error;
  }
  // The block above has closed the scratch connection, so its file is no longer open when it is
  // removed.
  removeDatabaseFile(fresh);
  if (!ok) return false;
  // A sound file gives the single row "ok". The new pages are already in place here, so a failure
  // now is about the rebuilt file.
  const QStringList check = old.column("PRAGMA integrity_check");
  if (check != QStringList{"ok"}) {
    *error = check.isEmpty() ? old.error : check.front();
    return false;
  }
  return true;
}

}  // namespace t4e
