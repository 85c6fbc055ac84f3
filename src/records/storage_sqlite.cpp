// The storage layer over SQLite: one database per physical file, attached to the
// connection of the session that opens it, so that a change across several files
// commits atomically (SQLite's multi-database commit in rollback-journal mode).
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <unistd.h>

#include "records/cp1252.h"
#include "records/key_repair.h"
#include "records/storage_impl.h"

namespace t4e {
namespace {

// Columns of case-insensitive keys are declared with this collation name, so every connection that
// touches those tables must have it registered first; createFile and openConnection call
// registerKeyCollations right after opening.
constexpr const char* kNoCase = "T4E_NOCASE";

// The name is wrapped as it stands, with no escaping, so it must not contain a double quote
// itself.
QString quoted(const QString& name) { return '"' + name + '"'; }

// SQL texts derived once from a layout.
struct LayoutSql {
  QStringList columns;        // per field
  QString selectList;         // rowid, _ver, c1, ...
  QString createTable;        // with %1 for the schema
  QStringList createIndexes;  // with %1 for the schema
  // All three hold %1 for the schema too. Insert takes the fields in layout order; update takes
  // the same and then rowid and _ver; remove takes the rowid.
  QString insert, update, remove;
};

// Collation is set on the column, not on the index, so one case-insensitive key is enough to make
// each comparison and ordering on that column ignore case, also in other keys that share it.
// Integer fields never qualify.
bool caseInsensitiveColumn(const RecordLayout& l, int field) {
  if (!l.fields[field].isText()) return false;
  for (const KeyDesc& k : l.keys)
    if (k.caseInsensitive)
      for (int f : k.fields)
        if (f == field) return true;
  return false;
}

// Keeps what follows the first colon: "abc:byName" gives "byName". A name without a colon gives an
// empty string.
QString keyBaseName(const KeyDesc& k) { return QString::fromLatin1(k.name).section(':', 1); }

// Builds the texts with the schema left open as %1, because the same layout can be attached under
// different schema names. The field order of the layout fixes the order of columns and parameters,
// which bindRecord and loadRow rely on.
LayoutSql makeSql(const RecordLayout& l) {
  LayoutSql s;
  const QString table = "%1." + quoted(QString::fromLatin1(l.table));
  const int pk = l.primaryKey();
  // Only the first field of the primary key becomes INTEGER PRIMARY KEY, which SQLite treats as
  // another name for the rowid. With no primary key, -1 matches no field.
  const int pkField = pk >= 0 ? l.keys[pk].fields[0] : -1;
  QStringList defs;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& f = l.fields[i];
    const QString c = f.column();
    s.columns << c;
    if (int(i) == pkField) defs << c + " INTEGER PRIMARY KEY";
    else if (f.isText())
      defs << c + " TEXT NOT NULL DEFAULT ''" +
                  (caseInsensitiveColumn(l, int(i)) ? QString(" COLLATE ") + kNoCase : QString());
    else defs << c + " INTEGER NOT NULL DEFAULT 0";
  }
  // Row version for detecting concurrent changes: it starts at 0 and each update raises it by one.
  defs << "_ver INTEGER NOT NULL DEFAULT 0";
  s.createTable = "CREATE TABLE " + table + " (" + defs.join(", ") + ")";
  for (const KeyDesc& k : l.keys) {
    // The primary key is the rowid itself and needs no index of its own.
    if (k.primary) continue;
    QStringList cols;
    for (int f : k.fields) cols << s.columns[f];
    // The multi-argument arg() fills all markers in one pass, so the "%1" passed as a value
    // survives as the schema marker. A unique key over c2 and c3 yields CREATE UNIQUE INDEX IF NOT
    // EXISTS %1."t_k" ON "t" (c2, c3). The table after ON carries no schema, since an index lives
    // in its table's database.
    s.createIndexes << QString("CREATE %1INDEX IF NOT EXISTS %2.%3 ON %4 (%5)")
                           .arg(k.unique ? "UNIQUE " : "", "%1",
                                quoted(QString::fromLatin1(l.table) + "_" + keyBaseName(k)),
                                quoted(QString::fromLatin1(l.table)), cols.join(", "));
  }
  // rowid and _ver come first, so record fields start at result column 2; the loadRow callers that
  // use this list pass that number.
  s.selectList = "rowid, _ver, " + s.columns.join(", ");
  QStringList marks, sets;
  for (const QString& c : s.columns) {
    marks << "?";
    sets << c + " = ?";
  }
  s.insert = "INSERT INTO " + table + " (" + s.columns.join(", ") + ") VALUES (" +
             marks.join(", ") + ")";
  // The row is changed only if its version is still the one that was read. If another session
  // raised _ver from 3 to 4, a statement bound with 3 matches nothing, and update() tells the
  // caller.
  s.update = "UPDATE " + table + " SET " + sets.join(", ") +
             ", _ver = _ver + 1 WHERE rowid = ? AND _ver = ?";
  // The rowid alone selects the row; _ver is not compared when deleting.
  s.remove = "DELETE FROM " + table + " WHERE rowid = ?";
  return s;
}

// The cache is keyed by the layout's address, so a layout has to stay alive and unchanged once it
// has been used. The returned reference outlives the lock because std::map never moves its entries
// and none are erased here.
const LayoutSql& sqlFor(const RecordLayout& l) {
  static QMutex mutex;
  static std::map<const RecordLayout*, LayoutSql> cache;
  QMutexLocker lock(&mutex);
  auto it = cache.find(&l);
  if (it == cache.end()) it = cache.emplace(&l, makeSql(l)).first;
  return it->second;
}

QString tableOf(const Attachment& a, const RecordLayout& l) {
  return quoted(a.schema) + "." + quoted(QString::fromLatin1(l.table));
}

// Strings are bound as UTF-8 text and everything else as a 64-bit integer. SQLITE_TRANSIENT makes
// SQLite copy the bytes, which are gone when this block ends.
void bindValue(sqlite3_stmt* st, int index, const KeyValue& v) {
  if (v.typeId() == QMetaType::QString) {
    const QByteArray u = v.toString().toUtf8();
    sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_int64(st, index, v.toLongLong());
  }
}

// Collects a record's values for one key, in key order and with the types bindValue expects, so
// they can serve later as a position for reading on.
std::vector<KeyValue> keyOf(const RecordLayout& l, int key, const void* rec) {
  std::vector<KeyValue> out;
  for (int fi : l.keys[key].fields) {
    const FieldDesc& f = l.fields[fi];
    out.push_back(f.isText() ? KeyValue(field::getText(f, rec))
                             : KeyValue(qlonglong(field::getInt(f, rec))));
  }
  return out;
}

// Resolves against the current directory and removes "." and ".." parts, so different spellings
// such as "data/../x" and "x" lead to the same entry in attached_.
QString absolutePath(const QString& name) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

}  // namespace

// ---------------------------------------------------------------- connection

SessionImpl::SessionImpl() = default;

// Statements are finalized before the connection closes; close_v2 would otherwise keep the
// connection alive until the last of them is gone.
SessionImpl::~SessionImpl() {
  for (auto& [path, a] : attached_)
    for (sqlite3_stmt* st : a->statements) sqlite3_finalize(st);
  if (db_) sqlite3_close_v2(db_);
}

Status SessionImpl::notOpen(const FileBase& f) const {
  Status s;
  s.message = msg::AccessError;
  s.file = f.name();
  s.errorText = "the file is not open";
  return s;
}

// Reads the connection's latest error, so it has to be called before another SQLite call on db_
// replaces that text. The code rc supplies the text only when there is no connection or no
// message.
Status SessionImpl::engineError(int message, const FileBase& f, int rc) const {
  Status s;
  s.message = message;
  s.file = f.openedName_;
  s.errorText = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (s.errorText.isEmpty()) s.errorText = QString::fromUtf8(sqlite3_errstr(rc));
  return s;
}

// Runs one or more statements that return nothing of interest. The display name only labels the
// error.
Status SessionImpl::exec(const QString& sql, const QString& display) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
  if (rc == SQLITE_OK) return {};
  Status s;
  s.message = msg::AccessError;
  s.file = display;
  s.errorText = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
  sqlite3_free(error);
  return s;
}

// Looks at the raw file before SQLite gets it, to give a clear message for an empty, cut-off or
// foreign file. An empty file must be caught here, since SQLite would accept it as a new, empty
// database.
Status SessionImpl::checkHeader(const QString& path, const QString& display) const {
  Status s;
  s.message = msg::AccessError;
  s.file = display;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    s.errorText = file.errorString();
    return s;
  }
  const qint64 size = file.size();
  const QByteArray head = file.read(100);
  if (size == 0) {
    s.errorText = "the file is empty";
    return s;
  }
  // The database header is 100 bytes long and begins with this 16-byte text, whose closing zero
  // byte counts; hence the explicit length.
  if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16))) {
    s.errorText = head.size() < 100 ? "the file is truncated" : "not a data file of this program";
    return s;
  }
  // Header numbers are stored big-endian. The casts through uint8_t stop bytes above 127 from
  // being sign-extended.
  auto be32 = [&](int at) {
    return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
           (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
  };
  uint32_t pageSize = (uint32_t(uint8_t(head[16])) << 8) | uint8_t(head[17]);
  // The two-byte field cannot hold 65536, so the format writes 1 for it.
  if (pageSize == 1) pageSize = 65536;
  const uint32_t pages = be32(28);
  // The stored page count is reliable only when the two counters match; otherwise the size test is
  // skipped. With 10 pages of 4096 bytes, a file shorter than 40960 bytes is reported as
  // truncated. A longer file passes.
  if (be32(92) == be32(24) && qint64(pages) * pageSize > size) {
    s.errorText = "the file is truncated";
    return s;
  }
  return {};
}

Status SessionImpl::createFile(const QString& path, const QString& display,
                               const RecordLayout& layout) {
  // Built under a temporary name and moved into place, so a crash never leaves a
  // half-made file under the real name.
  const QString temp = path + QString(".new%1").arg(getpid());
  // A leftover from an earlier process with the same id would make CREATE TABLE fail. The process
  // id in the name keeps processes that create the same file at once apart.
  QFile::remove(temp);
  Status s;
  s.message = msg::CreationError;
  s.file = display;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.toUtf8().constData(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Must come before the script, whose table definition may name the collation.
  if (rc == SQLITE_OK) registerKeyCollations(db);
  const LayoutSql& sql = sqlFor(layout);
  QString script = "BEGIN; " + sql.createTable.arg("main") + "; ";
  for (const QString& i : sql.createIndexes) script += i.arg("main") + "; ";
  script += "COMMIT;";
  char* error = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    s.errorText = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    sqlite3_close_v2(db);
    QFile::remove(temp);
    return s;
  }
  sqlite3_close_v2(db);
  // The connection is closed first so that the finished file is moved. QFile::rename does not
  // overwrite an existing file, which is what keeps another session's file intact.
  if (!QFile::rename(temp, path)) {
    QFile::remove(temp);
    if (QFileInfo::exists(path)) return {};  // another session created it meanwhile
    s.errorText = "cannot write in " + QFileInfo(path).absolutePath();
    return s;
  }
  return {};
}

// Makes sure there is a file to open: an existing one has its header checked, a missing one is
// created only if the layout allows it. The directory is never created.
Status SessionImpl::ensureFile(const QString& path, const QString& display,
                               const RecordLayout& layout) {
  const QFileInfo info(path);
  if (!info.exists()) {
    if (!layout.createWhenMissing) {
      Status s;
      s.message = msg::AccessError;
      s.file = display;
      s.errorText = "File Not Found";
      return s;
    }
    if (!info.dir().exists()) {
      Status s;
      s.message = msg::CreationError;
      s.file = display;
      s.errorText = "the directory " + info.absolutePath() + " does not exist";
      return s;
    }
    return createFile(path, display, layout);
  }
  return checkHeader(path, display);
}

// There is no CREATE flag, so a file that vanished after ensureFile gives an error instead of an
// empty database. With NOMUTEX, SQLite does no locking of its own, so two threads must not use the
// connection at the same time.
Status SessionImpl::openConnection(const QString& path, const QString& display) {
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    Status s;
    s.message = msg::AccessError;
    s.file = display;
    s.errorText = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // SQLite may hand back a handle even when opening fails; its message is read first and then it
    // must be closed.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return s;
  }
  // Waits up to 15 seconds for another session's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 15000);
  registerKeyCollations(db_);
  // The result is ignored because the connection also works with the default setting.
  sqlite3_exec(db_, "PRAGMA main.synchronous = NORMAL", nullptr, nullptr, nullptr);
  return {};
}

// Checks that the attached file has the layout's table, then adds any of its keys that are
// missing. Both depend on the layout, so attach() repeats this when a file with no users left is
// opened again.
Status SessionImpl::prepareSchema(Attachment& a, const QString& display,
                                  const RecordLayout& layout) {
  Status s;
  s.message = msg::AccessError;
  s.file = display;
  sqlite3_stmt* st = nullptr;
  const QString sql = "SELECT count(*) FROM " + quoted(a.schema) +
                      ".sqlite_master WHERE type = 'table' AND name = ?";
  int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(st, 1, layout.table, -1, SQLITE_STATIC);
    rc = sqlite3_step(st);
  }
  const bool present = rc == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
  // The text has to be taken before the statement is finalized.
  if (rc != SQLITE_ROW) s.errorText = QString::fromUtf8(sqlite3_errmsg(db_));
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) return s;
  if (!present) {
    s.errorText = QString("the file holds no %1 records").arg(layout.label);
    return s;
  }
  for (const QString& index : sqlFor(layout).createIndexes) {
    Status e = exec(index.arg(quoted(a.schema)), display);
    // A file that cannot be written may lack a key and still be opened. On a writable file, a key
    // that cannot be created stops the open.
    if (!e.ok() && !sqlite3_db_readonly(db_, a.schema.toUtf8().constData())) return e;
  }
  return {};
}

// Hands out the attachment for a file and counts one more user; each success needs a matching
// release(). The first file becomes "main" of the new connection, and later ones are attached to
// it under generated names. Nothing is entered in attached_ until the schema check has passed.
Status SessionImpl::attach(const QString& physicalName, const RecordLayout& layout,
                           Attachment** out) {
  const QString path = absolutePath(physicalName);
  auto it = attached_.find(path);
  if (it != attached_.end()) {
    Attachment& a = *it->second;
    if (a.refs == 0) {
      // Kept attached after its last close: the layout may be another view's.
      Status s = prepareSchema(a, physicalName, layout);
      if (!s.ok()) return s;
    }
    ++a.refs;
    *out = &a;
    return {};
  }
  // Files already attached were handled above, so they can still be opened during a change; only a
  // new one is refused.
  if (depth > 0) {
    Status s;
    s.message = msg::AccessError;
    s.file = physicalName;
    s.errorText = "a file cannot be opened in the middle of a change";
    return s;
  }
  Status s = ensureFile(path, physicalName, layout);
  if (!s.ok()) return s;
  auto a = std::make_unique<Attachment>();
  a->path = path;
  if (!db_) {
    s = openConnection(path, physicalName);
    if (!s.ok()) return s;
    a->schema = "main";
  } else {
    // The counter moves on even if attaching fails, so a schema name is not reused within the
    // session.
    a->schema = QString("f%1").arg(nextSchema_++);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = ("ATTACH DATABASE ? AS " + quoted(a->schema)).toUtf8();
    int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      const QByteArray p = path.toUtf8();
      // The path is bound as a parameter, so quotes or other special characters in it need no
      // escaping.
      sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
      rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
      s.message = msg::AccessError;
      s.file = physicalName;
      s.errorText = QString::fromUtf8(sqlite3_errmsg(db_));
      return s;
    }
    exec("PRAGMA " + quoted(a->schema) + ".synchronous = NORMAL", physicalName);
  }
  s = prepareSchema(*a, physicalName, layout);
  if (!s.ok()) {
    // Undoes the attachment. If this was the first file, the connection was opened just for it and
    // goes too, so that the next open starts again with "main".
    if (a->schema != "main") exec("DETACH DATABASE " + quoted(a->schema), physicalName);
    else {
      sqlite3_close_v2(db_);
      db_ = nullptr;
    }
    return s;
  }
  a->refs = 1;
  *out = a.get();
  attached_.emplace(path, std::move(a));
  return {};
}

// Gives back one use; null is accepted. After the last use the attachment may be destroyed, so the
// caller must not touch the pointer again.
void SessionImpl::release(Attachment* a) {
  if (!a || --a->refs > 0) return;
  // SQLite refuses to detach within a transaction, so a file released during a change stays
  // attached with zero users until it is opened and released again or the session ends.
  if (a->schema == "main" || depth > 0) return;  // main stays: it is the connection
  // Cached statements refer to the schema about to disappear, so they go before DETACH.
  for (sqlite3_stmt* st : a->statements) sqlite3_finalize(st);
  a->statements.clear();
  exec("DETACH DATABASE " + quoted(a->schema), a->path);
  attached_.erase(a->path);
}

// Prepares each SQL text once per attachment and keeps it. The cache owns the statement: callers
// reset it after use and never finalize it. On failure the result is null and *error is filled; on
// success *error is left alone.
sqlite3_stmt* SessionImpl::statement(Attachment& a, const QString& sql, Status* error,
                                     const FileBase& f) {
  auto it = a.statements.find(sql);
  if (it != a.statements.end()) return it.value();
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  const int rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()),
                                    SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    *error = engineError(msg::AccessError, f, rc);
    return nullptr;
  }
  a.statements.insert(sql, st);
  return st;
}

// ---------------------------------------------------------------- changes

Status SessionImpl::begin() {
  if (!db_) {
    Status s;
    s.message = msg::AccessError;
    s.errorText = "no file is open";
    return s;
  }
  // Only the outermost begin() opens a transaction; nested calls just raise depth.
  if (depth == 0) {
    // IMMEDIATE takes the write lock now, so waiting for another session happens here and not
    // halfway through the change.
    Status s = exec("BEGIN IMMEDIATE", "");
    if (!s.ok()) {
      s.message = msg::UpdateError;
      return s;
    }
    doomed_ = false;
  }
  ++depth;
  return {};
}

// Only the commit that brings depth back to 0 writes anything. Without an open change it does
// nothing and succeeds.
Status SessionImpl::commit() {
  if (depth == 0) return {};
  if (--depth > 0) return {};
  // An inner rollback has already condemned the whole change. For begin, begin, rollback, commit,
  // this last call rolls back and reports that the change was cancelled.
  if (doomed_) {
    exec("ROLLBACK", "");
    doomed_ = false;
    Status s;
    s.message = msg::UpdateError;
    s.errorText = "the change was cancelled";
    return s;
  }
  Status s = exec("COMMIT", "");
  if (!s.ok()) {
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
    exec("ROLLBACK", "");
    s.message = msg::UpdateError;
  }
  return s;
}

void SessionImpl::rollback() {
  if (depth == 0) return;
  if (--depth > 0) {
    // An inner level cannot undo only its own part, so it marks the whole change and leaves the
    // ROLLBACK to the outermost level.
    doomed_ = true;
    return;
  }
  exec("ROLLBACK", "");
  doomed_ = false;
}

// Binds all fields in layout order from firstParam on, matching the column order of the insert and
// update texts.
void SessionImpl::bindRecord(sqlite3_stmt* st, const FileBase& f, int firstParam) const {
  const RecordLayout& l = f.layout_;
  const int pk = l.primaryKey();
  const int pkField = pk >= 0 ? l.keys[pk].fields[0] : -1;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& fd = l.fields[i];
    const int index = firstParam + int(i);
    if (fd.isText()) {
      const QByteArray u = field::getText(fd, f.buffer_).toUtf8();
      sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    } else {
      const int64_t v = field::getInt(fd, f.buffer_);
      // For an insert, a null key makes SQLite choose the number; insert() then copies it back
      // into the buffer.
      if (int(i) == pkField && v == 0) sqlite3_bind_null(st, index);  // numbered by the engine
      else sqlite3_bind_int64(st, index, v);
    }
  }
}

// Counterpart of bindRecord: copies the fields from the result row into a record, starting at
// firstColumn. The statement must be on a row.
void SessionImpl::loadRow(sqlite3_stmt* st, FileBase& f, void* record, int firstColumn) const {
  const RecordLayout& l = f.layout_;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& fd = l.fields[i];
    const int col = firstColumn + int(i);
    if (fd.isText()) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      // The byte count is asked for after the text, so that it is the length of the UTF-8 form
      // just fetched.
      const int n = sqlite3_column_bytes(st, col);
      reinterpret_cast<TextBase*>(static_cast<char*>(record) + fd.offset)->value =
          QString::fromUtf8(t, n);
    } else {
      field::setInt(fd, record, sqlite3_column_int64(st, col));
    }
  }
}

// Called after a failed step. It returns true only if the error was corruption and the keys were
// rebuilt, and the caller then tries once more. The user is notified before the rebuild, and again
// if it fails.
bool SessionImpl::repairAfter(int rc, FileBase& f) {
  // The low byte is the basic error code, so extended corruption codes count too. No rebuild takes
  // place inside a change.
  if ((rc & 0xff) != SQLITE_CORRUPT || depth > 0) return false;
  Attachment* a = static_cast<Attachment*>(f.schema_);
  Status s;
  s.message = msg::InvalidKey;
  s.file = f.openedName_;
  storageReporter().notify(s);
  // Open reads would still hold locks on the file while rebuildKeys works on it by path.
  for (sqlite3_stmt* st : a->statements) sqlite3_reset(st);
  QString error;
  if (rebuildKeys(a->path, &error)) return true;
  Status fatal;
  fatal.message = msg::KeyNotBuilt;
  fatal.file = f.openedName_;
  fatal.errorText = error;
  storageReporter().notify(fatal);
  return false;
}

namespace {
// The key whose columns SQLite names in a uniqueness error.
QString duplicateKeyName(const RecordLayout& l, const QString& error) {
  // The engine's text looks like "UNIQUE constraint failed: t.c2, t.c3". The part after the colon
  // is split into c2 and c3, and the key with exactly these columns in this order is the one
  // meant. If none fits, the column list itself is returned.
  const QString list = error.section(':', 1).trimmed();
  QStringList cols;
  for (const QString& c : list.split(',')) cols << c.trimmed().section('.', 1);
  for (const KeyDesc& k : l.keys) {
    QStringList kc;
    for (int f : k.fields) kc << l.fields[f].column();
    if (kc == cols) return QString::fromLatin1(k.name);
  }
  return list;
}
}  // namespace

// Adds the buffer as a new record and makes it the current one. The second attempt is reached only
// after a successful key rebuild.
Status SessionImpl::insert(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sqlFor(l).insert.arg(quoted(a.schema)), &error, f);
    if (!st) return error;
    bindRecord(st, f, 1);
    const int rc = sqlite3_step(st);
    // Kept now, because later calls on the connection may replace the message.
    const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) {
      f.rowId_ = sqlite3_last_insert_rowid(db_);
      // The insert text leaves out _ver, so the new row has the column's default of 0.
      f.version_ = 0;
      const int pk = l.primaryKey();
      if (pk >= 0) field::setInt(l.fields[l.keys[pk].fields[0]], f.buffer_, f.rowId_);
      return {};
    }
    if ((rc & 0xff) == SQLITE_CONSTRAINT) {
      Status s;
      s.message = msg::DuplicateKey;
      s.file = f.openedName_;
      s.value = duplicateKeyName(l, text);
      s.key = s.value;
      return s;
    }
    if (!repairAfter(rc, f)) {
      Status s = engineError(msg::RecordInsertError, f, rc);
      s.errorText = text;
      return s;
    }
  }
  return engineError(msg::RecordInsertError, f, SQLITE_CORRUPT);
}

// Writes the buffer over the record read last, provided nobody changed it meanwhile. If someone
// did, the current row is loaded so that the caller can show it and decide.
Status SessionImpl::update(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  if (f.rowId_ == 0) {
    Status s;
    s.message = msg::RecordNotRead;
    s.file = f.openedName_;
    return s;
  }
  Status error;
  sqlite3_stmt* st = statement(a, sqlFor(l).update.arg(quoted(a.schema)), &error, f);
  if (!st) return error;
  bindRecord(st, f, 1);
  const int n = int(l.fields.size());
  // The field parameters occupy 1 to n; the rowid and the version follow them, as in the update
  // text.
  sqlite3_bind_int64(st, n + 1, f.rowId_);
  sqlite3_bind_int64(st, n + 2, f.version_);
  const int rc = sqlite3_step(st);
  const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
  sqlite3_reset(st);
  // A version mismatch is no error to SQLite: the step succeeds with zero rows changed, so the
  // count has to be checked.
  if (rc == SQLITE_DONE && sqlite3_changes(db_) == 1) {
    ++f.version_;
    f.rowId_ = f.rowId_;
    const int pk = l.primaryKey();
    // The primary key field is the rowid, so a new key value gives the row a new rowid to go on
    // with.
    if (pk >= 0) f.rowId_ = field::getInt(l.fields[l.keys[pk].fields[0]], f.buffer_);
    return {};
  }
  if ((rc & 0xff) == SQLITE_CONSTRAINT) {
    Status s;
    s.message = msg::DuplicateKey;
    s.file = f.openedName_;
    s.value = s.key = duplicateKeyName(l, text);
    return s;
  }
  if (rc != SQLITE_DONE) {
    Status s = engineError(msg::UpdateError, f, rc);
    s.errorText = text;
    return s;
  }
  // Nothing matched: another session changed or deleted the record since it was read.
  const QString sql = "SELECT " + sqlFor(l).selectList + " FROM " + tableOf(a, l) + " WHERE rowid = ?";
  sqlite3_stmt* read = statement(a, sql, &error, f);
  if (!read) return error;
  sqlite3_bind_int64(read, 1, f.rowId_);
  Status s;
  s.file = f.openedName_;
  if (sqlite3_step(read) == SQLITE_ROW) {
    // The buffer and version now match the stored row, so the caller's values are gone and a
    // repeated update would be compared with the new version.
    f.version_ = sqlite3_column_int64(read, 1);
    loadRow(read, f, f.buffer_, 2);
    s.message = msg::ChangedByOther;
  } else {
    s.message = msg::ChangedOrDeleted;
  }
  sqlite3_reset(read);
  return s;
}

// Deletes the rows of one child file whose link column equals the parent's value. It runs inside
// the change begun by remove(), which has already attached the file; attaching it here would be
// refused.
Status SessionImpl::deleteChildren(FileBase& f, const CascadeRule& rule, int64_t parentValue) {
  const QString dir = QFileInfo(absolutePath(f.openedName_)).absolutePath();
  const RecordLayout& child = rule.childLayout();
  Attachment* ca = nullptr;
  Status s = attach(dir + "/" + rule.childFileName, child, &ca);
  if (!s.ok()) return s;
  Status error;
  const QString sql = "DELETE FROM " + tableOf(*ca, child) + " WHERE " +
                      child.fields[rule.childField].column() + " = ?";
  sqlite3_stmt* st = statement(*ca, sql, &error, f);
  if (st) {
    sqlite3_bind_int64(st, 1, parentValue);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) error = engineError(msg::DeleteError, f, rc);
    // engineError names the parent's file, so the child's name replaces it.
    error.file = dir + "/" + rule.childFileName;
  }
  release(ca);
  return st && error.message == msg::None ? Status() : error;
}

// Deletes the current record together with its dependants in other files, as one change. The order
// matters: attach the children, begin, delete children, delete the record, commit, release.
Status SessionImpl::remove(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  if (f.rowId_ == 0) {
    Status s;
    s.message = msg::RecordNotRead;
    s.file = f.openedName_;
    return s;
  }
  // The children's file is attached before the change starts (no attach inside one).
  std::vector<Attachment*> children;
  for (const CascadeRule& rule : l.cascades) {
    const QString dir = QFileInfo(absolutePath(f.openedName_)).absolutePath();
    Attachment* ca = nullptr;
    Status s = attach(dir + "/" + rule.childFileName, rule.childLayout(), &ca);
    if (!s.ok()) return s;
    children.push_back(ca);
  }
  auto releaseChildren = [&] {
    for (Attachment* ca : children) release(ca);
  };
  // A single DELETE is atomic by itself; a change is opened only when several tables are involved.
  const bool own = !l.cascades.empty();
  if (own) {
    Status s = begin();
    if (!s.ok()) {
      releaseChildren();
      return s;
    }
  }
  for (const CascadeRule& rule : l.cascades) {
    // The link value comes from the buffer, not from the stored row.
    Status s = deleteChildren(f, rule, field::getInt(l.fields[rule.parentField], f.buffer_));
    if (!s.ok()) {
      rollback();
      releaseChildren();
      return s;
    }
  }
  Status error;
  sqlite3_stmt* st = statement(a, sqlFor(l).remove.arg(quoted(a.schema)), &error, f);
  int rc = SQLITE_ERROR;
  if (st) {
    sqlite3_bind_int64(st, 1, f.rowId_);
    rc = sqlite3_step(st);
    sqlite3_reset(st);
  }
  if (!st || rc != SQLITE_DONE) {
    if (own) rollback();
    releaseChildren();
    return st ? engineError(msg::DeleteError, f, rc) : error;
  }
  Status s = own ? commit() : Status();
  // Released after the commit, because release() cannot detach a file while a change is open.
  releaseChildren();
  if (!s.ok()) {
    s.message = msg::DeleteError;
    s.file = f.openedName_;
    return s;
  }
  // No record is current any more, so another update or remove reports RecordNotRead.
  f.rowId_ = 0;
  return {};
}

// ---------------------------------------------------------------- reading

Status SessionImpl::fetch(FileBase& f, int key, const std::vector<KeyValue>& values) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[key];
  QStringList where, order;
  // Fewer values than key fields search by the leading ones: one value for a key over c2 and c3
  // gives WHERE c2 = ? ORDER BY c2, c3, rowid, the first match in key order. Surplus values are
  // ignored.
  for (size_t i = 0; i < k.fields.size(); ++i) {
    const QString c = l.fields[k.fields[i]].column();
    if (i < values.size()) where << c + " = ?";
    order << c;
  }
  order << "rowid";
  const QString sql = "SELECT " + sqlFor(l).selectList + " FROM " + tableOf(a, l) +
                      (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) +
                      " ORDER BY " + order.join(", ") + " LIMIT 1";
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return error;
    for (size_t i = 0; i < values.size() && i < k.fields.size(); ++i)
      bindValue(st, int(i) + 1, values[i]);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      f.rowId_ = sqlite3_column_int64(st, 0);
      f.version_ = sqlite3_column_int64(st, 1);
      loadRow(st, f, f.buffer_, 2);
      sqlite3_reset(st);
      // The record found also becomes the reading position, so a following readChunk goes on from
      // it in this key's order.
      f.order_ = key;
      f.position_ = keyOf(l, key, f.buffer_);
      f.positionRowId_ = f.rowId_;
      f.positionValid_ = true;
      return {};
    }
    sqlite3_reset(st);
    // Nothing matched; buffer, current record and position keep their earlier values.
    if (rc == SQLITE_DONE) {
      Status s;
      s.message = msg::RecordNotRead;
      s.file = f.openedName_;
      return s;
    }
    if (!repairAfter(rc, f)) return engineError(msg::RecordNotRead, f, rc);
  }
  return engineError(msg::RecordNotRead, f, SQLITE_CORRUPT);
}

// Fills chunk_ with the next records from the position, in key order or in reverse. An empty chunk
// with a good status means there are no more records that way.
Status SessionImpl::readChunk(FileBase& f, bool forward) {
  f.chunk_.clear();
  // A change of direction starts again with small chunks.
  if (f.chunkForward_ != forward) f.chunkSize_ = 32;
  f.chunkForward_ = forward;
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[f.order_];
  QStringList cols;
  for (int fi : k.fields) cols << l.fields[fi].column();

  // Equality on the range's components, then one row-value comparison over the
  // components after them: the form SQLite turns into a range scan of the key.
  const size_t r = std::min(f.range_.size(), size_t(cols.size()));
  QStringList where;
  // Values are collected in the order in which their question marks appear in the statement: the
  // range first, then the comparison.
  std::vector<KeyValue> binds(f.range_.begin(), f.range_.begin() + r);
  for (size_t i = 0; i < r; ++i) where << cols[i] + " = ?";
  auto compare = [&](size_t upto, bool withRowId, const char* op) {
    QStringList lhs, marks;
    for (size_t i = r; i < upto; ++i) {
      lhs << cols[int(i)];
      marks << "?";
      // Components before r are fixed by the range and need no comparison. With a range of one
      // value on c2, c3 and position (5, "M"), the condition becomes c2 = ? AND (c3) >= (?).
      binds.push_back(f.position_[i]);
    }
    if (withRowId) {
      lhs << "rowid";
      marks << "?";
      binds.push_back(KeyValue(qlonglong(f.positionRowId_)));
    }
    if (!lhs.isEmpty())
      where << "(" + lhs.join(", ") + ") " + op + " (" + marks.join(", ") + ")";
  };
  if (f.positionValid_) {
    // The position is a real record, so it is itself left out. The rowid as last component
    // separates records with equal keys; without it, duplicates would be skipped.
    compare(size_t(cols.size()), true, forward ? ">" : "<");
  } else {
    const size_t p = std::min(f.position_.size(), size_t(cols.size()));
    // Before the first record >= start, or after the last record <= start.
    const char* op = f.positionInclusive_ ? (forward ? ">=" : "<") : (forward ? ">" : "<=");
    if (p <= r) {
      // The start says no more than the range, so the position is one end of it. An inclusive
      // start lies before the first record, leaving nothing backward; otherwise it lies after the
      // last, leaving nothing forward. The other direction reads the whole range.
      const bool nothing = f.positionInclusive_ ? !forward : forward;
      if (nothing) return {};
    } else {
      compare(p, false, op);
    }
  }
  QStringList order;
  // All columns and the rowid turn together, so that the order agrees with the single row
  // comparison above.
  for (const QString& c : cols) order << c + (forward ? "" : " DESC");
  order << (forward ? "rowid" : "rowid DESC");
  const QString sql = "SELECT " + sqlFor(l).selectList + " FROM " + tableOf(a, l) +
                      (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) +
                      " ORDER BY " + order.join(", ") + " LIMIT ? OFFSET ?";
  // Skips records counted from the position; it applies to forward reading only.
  const int64_t offset = forward && f.positionOffset_ > 0 ? f.positionOffset_ : 0;
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return error;
    for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
    // Limit and offset come last in the text, so their numbers follow those of the collected
    // values.
    sqlite3_bind_int(st, int(binds.size()) + 1, f.chunkSize_);
    sqlite3_bind_int64(st, int(binds.size()) + 2, offset);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      FileBase::ChunkRow row;
      // Each row gets a record of its own, freed by the file's matching deleter when its last user
      // lets go.
      row.record = std::shared_ptr<void>(f.newRecord(), f.deleter());
      row.rowId = sqlite3_column_int64(st, 0);
      row.version = sqlite3_column_int64(st, 1);
      loadRow(st, f, row.record.get(), 2);
      row.key = keyOf(l, f.order_, row.record.get());
      f.chunk_.push_back(std::move(row));
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) {
      // Long scans get bigger chunks, 32, 128, 512 and then 1024, while short lookups stay cheap.
      f.chunkSize_ = std::min(f.chunkSize_ * 4, 1024);
      return {};
    }
    // Drops rows read before the error, so a second attempt does not deliver them twice.
    f.chunk_.clear();
    if (!repairAfter(rc, f)) return engineError(msg::RecordNotRead, f, rc);
  }
  return engineError(msg::RecordNotRead, f, SQLITE_CORRUPT);
}

// Counts the records of the current range that sort before start. The components covered by the
// range are taken from range_, not from start.
int64_t SessionImpl::countBefore(FileBase& f, const std::vector<KeyValue>& start) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[f.order_];
  const size_t r = std::min(f.range_.size(), k.fields.size());
  const size_t p = std::min(start.size(), k.fields.size());
  QStringList where, lhs, marks;
  std::vector<KeyValue> binds(f.range_.begin(), f.range_.begin() + r);
  for (size_t i = 0; i < r; ++i) where << l.fields[k.fields[i]].column() + " = ?";
  for (size_t i = r; i < p; ++i) {
    lhs << l.fields[k.fields[i]].column();
    marks << "?";
    binds.push_back(start[i]);
  }
  // Start adds nothing to the range, so no record of the range can precede it.
  if (lhs.isEmpty()) return 0;
  where << "(" + lhs.join(", ") + ") < (" + marks.join(", ") + ")";
  const QString sql = "SELECT count(*) FROM " + tableOf(a, l) + " WHERE " + where.join(" AND ");
  Status error;
  sqlite3_stmt* st = statement(a, sql, &error, f);
  if (!st) return 0;
  for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
  int64_t result = 0;
  if (sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  return result;
}

// Counts the whole table, or only the records matching the range's leading key values. The result
// is also 0 if the statement cannot be prepared.
int64_t SessionImpl::count(FileBase& f, bool inRange) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  QStringList where;
  const KeyDesc& k = l.keys[f.order_];
  const size_t n = inRange ? std::min(f.range_.size(), k.fields.size()) : 0;
  for (size_t i = 0; i < n; ++i) where << l.fields[k.fields[i]].column() + " = ?";
  const QString sql = "SELECT count(*) FROM " + tableOf(a, l) +
                      (where.isEmpty() ? QString() : " WHERE " + where.join(" AND "));
  Status error;
  sqlite3_stmt* st = statement(a, sql, &error, f);
  if (!st) return 0;
  for (size_t i = 0; i < n; ++i) bindValue(st, int(i) + 1, f.range_[i]);
  int64_t result = 0;
  if (sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  return result;
}

// Deletes all records of the current range with one statement; an empty range means the whole
// table.
Status SessionImpl::removeRange(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[f.order_];
  QStringList where;
  const size_t n = std::min(f.range_.size(), k.fields.size());
  for (size_t i = 0; i < n; ++i) where << l.fields[k.fields[i]].column() + " = ?";
  // One statement cannot reach the dependants in other files, so such layouts are refused before
  // anything is deleted.
  if (!l.cascades.empty()) {
    Status s;
    s.message = msg::DeleteError;
    s.file = f.openedName_;
    s.errorText = "records with dependants are deleted one by one";
    return s;
  }
  const QString sql = "DELETE FROM " + tableOf(a, l) +
                      (where.isEmpty() ? QString() : " WHERE " + where.join(" AND "));
  Status error;
  sqlite3_stmt* st = statement(a, sql, &error, f);
  if (!st) return error;
  for (size_t i = 0; i < n; ++i) bindValue(st, int(i) + 1, f.range_[i]);
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  if (rc != SQLITE_DONE) return engineError(msg::DeleteError, f, rc);
  // The current record may have been among those deleted, so it no longer counts as read.
  f.rowId_ = 0;
  return {};
}

}  // namespace t4e
