/*
 * Builds the SQLite statement texts for a record layout, the schema listing a fresh table of that
 * layout would have, and small helpers for binding values, naming tables and reporting. makeSql
 * derives the texts, and sqlFor keeps them per layout. makeSchema runs the same texts in an empty
 * database in memory, and schemaFor keeps what it finds. The texts hold %1 for the schema's name,
 * which must be filled in before they run.
 */
#include "records/storage_sql.h"

#include <QDir>
#include <QMutex>
#include <map>

#include "records/key_repair.h"
#include "records/storage_impl.h"

namespace t4e {

// The name goes in as it is, so it must not hold a double quote itself.
QString quoted(const QString& name) { return '"' + name + '"'; }

Status fileStatus(int message, const QString& file, const QString& errorText) {
  Status s;
  s.message = message;
  s.file = file;
  s.errorText = errorText;
  return s;
}

namespace {

// SQLite knows this collation only on a connection where it has been registered under the same
// name.
constexpr const char* kNoCase = "T4E_NOCASE";

QString keyBaseName(const KeyDesc& k) { return QString::fromLatin1(k.name).section(':', 1); }

LayoutSql makeSql(const RecordLayout& l) {
  LayoutSql s;
  const QString table = "%1." + quoted(QString::fromLatin1(l.table));
  const int pk = l.primaryKey();
  const int pkField = pk >= 0 ? l.keys[pk].fields[0] : -1;
  QStringList defs;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& f = l.fields[i];
    const QString c = f.column();
    s.columns << c;
    // In SQLite a column declared this way is the rowid under another name, so statements that say
    // rowid work for layouts with and without a primary key.
    if (int(i) == pkField) defs << c + " INTEGER PRIMARY KEY";
    else if (f.isText())
      defs << c + " TEXT NOT NULL DEFAULT ''" +
                  (l.foldsCase(int(i)) ? QString(" COLLATE ") + kNoCase : QString());
    else defs << c + " INTEGER NOT NULL DEFAULT 0";
  }
  defs << "_ver INTEGER NOT NULL DEFAULT 0";
  s.createTable = "CREATE TABLE " + table + " (" + defs.join(", ") + ")";
  for (const KeyDesc& k : l.keys) {
    if (k.primary) continue;
    QStringList cols;
    for (int f : k.fields) cols << s.columns[f];
    // The schema stands before the index's name alone: SQLite wants the table after ON without
    // one. "%1" is passed as a value so that it remains to be filled in.
    s.createIndexes << QString("CREATE %1INDEX IF NOT EXISTS %2.%3 ON %4 (%5)")
                           .arg(k.unique ? "UNIQUE " : "", "%1",
                                quoted(QString::fromLatin1(l.table) + "_" + keyBaseName(k)),
                                quoted(QString::fromLatin1(l.table)), cols.join(", "));
  }
  // rowid and _ver take columns 0 and 1, so the fields start at 2, the first column given to
  // loadRow.
  s.selectList = "rowid, _ver, " + s.columns.join(", ");
  QStringList marks, sets;
  for (const QString& c : s.columns) {
    marks << "?";
    sets << c + " = ?";
  }
  s.insert = "INSERT INTO " + table + " (" + s.columns.join(", ") + ") VALUES (" +
             marks.join(", ") + ")";
  // Two more values follow those of the columns: the rowid, then the version that was read. If the
  // stored version differs, no row is changed.
  s.update = "UPDATE " + table + " SET " + sets.join(", ") +
             ", _ver = _ver + 1 WHERE rowid = ? AND _ver = ?";
  s.remove = "DELETE FROM " + table + " WHERE rowid = ?";
  return s;
}

}  // namespace

// Goes by the layout's address, so a layout must outlive the cache's use and not change. The
// returned reference stays good, as entries of a std::map do not move.
const LayoutSql& sqlFor(const RecordLayout& l) {
  static QMutex mutex;
  static std::map<const RecordLayout*, LayoutSql> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.find(&l);
  if (it == cache.end()) it = cache.emplace(&l, makeSql(l)).first;
  return it->second;
}

namespace {

// Lets SQLite itself write down the schema, so the rows carry its own wording of each statement.
QStringList makeSchema(const RecordLayout& l) {
  QStringList rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    secureConnection(db);
    const LayoutSql& sql = sqlFor(l);
    QString script = sql.createTable.arg("main") + "; ";
    for (const QString& i : sql.createIndexes) script += i.arg("main") + "; ";
    sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // The comparison is 0 for a table and 1 for an index, so the table comes first and the indexes
    // follow by name.
    sqlite3_prepare_v2(db, "SELECT type || '|' || name || '|' || tbl_name || '|' || sql FROM sqlite_master "
                           "ORDER BY type = 'index', name", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  // Done even when opening failed, since SQLite may hand out a connection then too; closing a null
  // one does nothing.
  sqlite3_close_v2(db);
  return rows;
}

}  // namespace

// makeSchema calls sqlFor while this lock is held. That works because sqlFor has a mutex of its
// own and does not call back here.
const QStringList& schemaFor(const RecordLayout& l) {
  static QMutex mutex;
  static std::map<const RecordLayout*, QStringList> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.find(&l);
  if (it == cache.end()) it = cache.emplace(&l, makeSchema(l)).first;
  return it->second;
}

QString tableOf(const Attachment& a, const RecordLayout& l) {
  return quoted(a.schema) + "." + quoted(QString::fromLatin1(l.table));
}

void bindValue(sqlite3_stmt* st, int index, const KeyValue& v) {
  if (v.typeId() == QMetaType::QString) {
    const QByteArray u = v.toString().toUtf8();
    // SQLite must take its own copy of the bytes: u is gone at the end of this block, before the
    // statement runs.
    sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_int64(st, index, v.toLongLong());
  }
}

// A relative name is taken from the current directory at the time of the call, and "." and ".."
// are worked out in the text: "x/../a" in /data gives /data/a.
QString absolutePath(const QString& name) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

}  // namespace t4e
