#include "records/key_repair.h"

#include <sqlite3.h>

#include <QStringList>

#include "records/cp1252.h"

namespace t4e {
namespace {

int asciiFold(unsigned c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// The letter without its accent, case-folded: "É" and "e" share it.
char16_t baseLetter(QChar c) {
  const QString d = c.decomposition();
  const QChar base = d.isEmpty() ? c : d.at(0);
  return cp1252::fold(base).unicode();
}

// Two levels: first the letters without accents or case (so "États" sorts among
// the E's), then with accents; case never counts.
int foldedCompare(const QString& s1, const QString& s2) {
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
    if (c1 >= 0x80 || c2 >= 0x80)
      return foldedCompare(QString::fromUtf8(reinterpret_cast<const char*>(p + i), n1 - i),
                           QString::fromUtf8(reinterpret_cast<const char*>(q + i), n2 - i));
    const int f1 = asciiFold(c1), f2 = asciiFold(c2);
    if (f1 != f2) return f1 < f2 ? -1 : 1;
    ++i;
  }
  return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

struct Connection {
  sqlite3* db = nullptr;
  QString error;
  explicit Connection(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      error = QString::fromUtf8(sqlite3_errmsg(db));
    else {
      sqlite3_busy_timeout(db, 15000);
      registerKeyCollations(db);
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
  QStringList column(const QString& sql) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
  }
};

}  // namespace

QString caseFoldedSortKey(const QString& text) {
  QString base, folded;
  base.reserve(text.size());
  folded.reserve(text.size());
  for (const QChar c : text) {
    base += QChar(baseLetter(c));
    folded += cp1252::fold(c);
  }
  return base + QChar(1) + folded;
}

void registerKeyCollations(sqlite3* db) {
  sqlite3_create_collation(db, "T4E_NOCASE", SQLITE_UTF8, nullptr, noCaseCompare);
}

bool rebuildKeys(const QString& path, QString* error) {
  QStringList keys;
  {
    Connection c(path);
    if (!c.error.isEmpty()) { *error = c.error; return false; }
    keys = c.column("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    const QStringList version = c.column("PRAGMA schema_version");
    const int next = (version.isEmpty() ? 0 : version.front().toInt()) + 1;
    if (!c.run("BEGIN IMMEDIATE; PRAGMA writable_schema = ON; "
               "DELETE FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL; "
               "PRAGMA schema_version = " + QString::number(next) + "; "
               "PRAGMA writable_schema = OFF; COMMIT;")) {
      c.run("ROLLBACK");
      *error = c.error;
      return false;
    }
  }
  Connection c(path);
  if (!c.error.isEmpty()) { *error = c.error; return false; }
  for (const QString& key : keys)
    if (!c.run(key)) { *error = c.error; return false; }
  if (!c.run("VACUUM")) { *error = c.error; return false; }
  const QStringList check = c.column("PRAGMA integrity_check");
  if (check != QStringList{"ok"}) {
    *error = check.isEmpty() ? c.error : check.front();
    return false;
  }
  return true;
}

}  // namespace t4e
