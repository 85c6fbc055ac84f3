// The storage layer's connection: physical files attached to a session, created
// under a temporary name, checked before use; and the session's changes.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <unistd.h>

#include "records/file_modes.h"
#include "records/key_repair.h"
#include "records/leftover_files.h"
#include "records/storage_impl.h"
#include "records/storage_sql.h"

namespace t4e {

namespace {
// A file whose header asks for the write-ahead log (bytes 18 and 19 are 2): read
// only, the engine would make its "-wal" and "-shm" files beside it.
bool writeAheadFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(20);
  return head.size() == 20 && head[18] == 2 && head[19] == 2;
}

// The URI that attaches a file for reading only (the connection accepts URIs). A
// write-ahead file is read as it is on disk, with nothing made beside it: its log
// was folded in by rollBackInterruptedChange() first.
QByteArray readOnlyUri(const QString& path) {
  return "file:" + QUrl::fromLocalFile(path).toEncoded(QUrl::RemoveScheme) + "?mode=ro" +
         (writeAheadFile(path) ? "&immutable=1" : "");
}

// A change interrupted by a killed writer leaves its journal (or a write-ahead
// log) beside the file; a connection that may only read cannot roll it back and
// refuses the file ("attempt to write a readonly database"). A short opening for
// writing rolls it back, and its closing folds a log into the file and removes
// it, before the file is read.
Status rollBackInterruptedChange(const QString& path, const QString& display) {
  const bool journal = QFileInfo(path + "-journal").size() > 0;
  const bool log = QFileInfo::exists(path + "-wal");
  if (!journal && !log) return {};
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    secureConnection(db);
    sqlite3_busy_timeout(db, 15000);
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  Status s;
  if (rc != SQLITE_OK)
    s = fileStatus(msg::AccessError, display,
                   "a change that was interrupted could not be rolled back: " +
                       QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
  sqlite3_close_v2(db);
  return s;
}
}  // namespace

SessionImpl::SessionImpl() = default;

SessionImpl::~SessionImpl() {
  for (auto& [path, a] : attached_)
    for (sqlite3_stmt* st : a->statements) sqlite3_finalize(st);
  if (db_) sqlite3_close_v2(db_);
}

Status SessionImpl::notOpen(const FileBase& f) const {
  return fileStatus(msg::AccessError, f.name(), "the file is not open");
}

Status SessionImpl::engineError(int message, const FileBase& f, int rc) const {
  Status s;
  s.message = message;
  s.file = f.openedName_;
  s.errorText = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (s.errorText.isEmpty()) s.errorText = QString::fromUtf8(sqlite3_errstr(rc));
  return s;
}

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

Status SessionImpl::checkHeader(const QString& path, const QString& display) const {
  Status s;
  s.message = msg::AccessError;
  s.file = display;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // The reason in the system's words where the toolkit's would be its own.
    s.errorText = QFileInfo(path).isDir() ? QString("it is a folder, not a file") : file.errorString();
    return s;
  }
  const qint64 size = file.size();
  const QByteArray head = file.read(100);
  if (size == 0) {
    s.errorText = "the file is empty";
    return s;
  }
  if (head.size() < 100 || !head.startsWith(QByteArray("SQLite format 3\0", 16))) {
    s.errorText = head.size() < 100 ? "the file is truncated" : "not a data file of this program";
    return s;
  }
  auto be32 = [&](int at) {
    return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
           (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
  };
  uint32_t pageSize = (uint32_t(uint8_t(head[16])) << 8) | uint8_t(head[17]);
  if (pageSize == 1) pageSize = 65536;
  const uint32_t pages = be32(28);
  // A writer that died in the middle of a change leaves its journal beside the
  // file, and the file may then claim pages it does not hold yet: the engine
  // rolls the change back when the file is first read, so this is no truncation.
  const bool changeToRollBack = QFileInfo(path + "-journal").size() > 0;
  if (!changeToRollBack && be32(92) == be32(24) && qint64(pages) * pageSize > size) {
    s.errorText = "the file is truncated";
    return s;
  }
  return {};
}

Status SessionImpl::createFile(const QString& path, const QString& display,
                               const RecordLayout& layout) {
  // Built under a temporary name and moved into place, so a crash never leaves a
  // half-made file under the real name.
  const QString temp = creationFileName(path);
  removeDatabaseFile(temp);
  Status s;
  s.message = msg::CreationError;
  s.file = display;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.toUtf8().constData(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) secureConnection(db);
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
    removeDatabaseFile(temp);
    return s;
  }
  sqlite3_close_v2(db);
  setNewFileMode(temp);  // private, or the group's too in a shared folder
  // Moved into place only where no file is: another program creating the same
  // file at the same moment keeps its own, and this one is dropped.
  QString why;
  if (!moveIntoPlace(temp, path, &why)) {
    removeDatabaseFile(temp);
    if (QFileInfo::exists(path)) return {};  // another session created it meanwhile
    s.errorText = why.isEmpty() ? "cannot write in " + QFileInfo(path).absolutePath() : why;
    return s;
  }
  return {};
}

namespace {

// The count of one query over a file opened for reading only; -1 when it cannot
// be made.
int64_t countIn(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  int64_t result = -1;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    secureConnection(db);
    sqlite3_busy_timeout(db, 15000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(db);
  return result;
}

// The recipient file beside a missing payer file, when it holds recipients: their
// payers are lost, and a payer made now would take a lost one's number and its
// recipients. Empty when the file may be created.
QString missingBesideChild(const QString& path, const RecordLayout& layout) {
  const QFileInfo info(path);
  if (info.fileName() != QLatin1String(kPayerFileName) || QLatin1String(layout.table) != payerLayout().table) return {};
  for (const CascadeRule& rule : layout.cascades) {
    const QString childPath = info.dir().filePath(QString::fromLatin1(rule.childFileName));
    if (!QFileInfo::exists(childPath)) continue;
    rollBackInterruptedChange(childPath, QString::fromLatin1(rule.childFileName));  // unreadable: told below
    const int64_t recipients =
        countIn(childPath, "SELECT count(*) FROM " + quoted(QString::fromLatin1(rule.childLayout().table)));
    if (recipients == 0) continue;
    return QString("the payer file %1 is missing beside the recipient file %2, which holds recipients; restore "
                   "the payer file or choose another data directory")
        .arg(path, childPath);
  }
  return {};
}

// The payer file beside a missing recipient file, when its payers' counters say
// they have recipients: the recipients are lost, not yet to be made. Empty when
// the file may be created.
QString missingBesideParent(const QString& path, const RecordLayout& layout) {
  const QFileInfo info(path);
  const RecordLayout& parent = payerLayout();
  for (const CascadeRule& rule : parent.cascades) {
    if (rule.childLayout().table != QLatin1String(layout.table) ||
        info.fileName() != QLatin1String(rule.childFileName))
      continue;
    const QString parentPath = info.dir().filePath(kPayerFileName);
    if (!QFileInfo::exists(parentPath)) return {};
    rollBackInterruptedChange(parentPath, kPayerFileName);  // a file left unreadable is told below
    const int64_t withRecipients = countIn(parentPath, "SELECT count(*) FROM " +
                                                          quoted(QString::fromLatin1(parent.table)) +
                                                          " WHERE NUMBERONFILE <> 0 OR NUMBERSLIPST4E <> 0");
    if (withRecipients == 0) return {};
    return QString("the recipient file is missing beside the payer file %1, whose payers have recipients "
                   "on file; restore the recipient file or choose another data directory")
        .arg(parentPath);
  }
  return {};
}

}  // namespace

Status SessionImpl::ensureFile(const QString& path, const QString& display,
                               const RecordLayout& layout, bool readOnly) {
  if (!readOnly) removeLeftovers(path);
  const QFileInfo info(path);
  if (!info.exists()) {
    if (!layout.createWhenMissing || readOnly) {
      return fileStatus(msg::AccessError, display, "File Not Found");
    }
    if (!info.dir().exists()) {
      return fileStatus(msg::CreationError, display, "the directory " + info.absolutePath() + " does not exist");
    }
    if (const QString lost = missingBesideParent(path, layout); !lost.isEmpty())
      return fileStatus(msg::AccessError, display, lost);
    if (const QString lost = missingBesideChild(path, layout); !lost.isEmpty())
      return fileStatus(msg::AccessError, display, lost);
    return createFile(path, display, layout);
  }
  if (readOnly)
    if (Status s = rollBackInterruptedChange(path, display); !s.ok()) return s;
  return checkHeader(path, display);
}

Status SessionImpl::openConnection(const QString& path, const QString& display) {
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    Status s;
    s.message = msg::AccessError;
    s.file = display;
    s.errorText = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return s;
  }
  sqlite3_busy_timeout(db_, 15000);
  secureConnection(db_);
  sqlite3_exec(db_, "PRAGMA main.synchronous = NORMAL", nullptr, nullptr, nullptr);
  return {};
}

Status SessionImpl::prepareSchema(Attachment& a, const QString& display,
                                  const RecordLayout& layout) {
  Status s;
  s.message = msg::AccessError;
  s.file = display;
  // The file's schema must be the program's own for the layout: its table and
  // keys, nothing else. A trigger, a view, another table or a key defined
  // otherwise makes it a file of something else, which is left as it is.
  QStringList found;
  sqlite3_stmt* st = nullptr;
  const QString sql = "SELECT type || '|' || name || '|' || tbl_name || '|' || coalesce(sql, '') FROM " +
                      quoted(a.schema) + ".sqlite_master";
  int rc = sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  if (rc != SQLITE_DONE) s.errorText = QString::fromUtf8(sqlite3_errmsg(db_));
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return s;
  const QStringList& own = schemaFor(layout);
  if (own.isEmpty() || !found.contains(own.front())) {
    const bool tableThere = std::any_of(found.begin(), found.end(), [&](const QString& row) {
      return row.startsWith("table|" + QString::fromLatin1(layout.table) + "|");
    });
    s.errorText = tableThere ? QString("not a data file of this program: its %1 table is not the program's")
                                   .arg(layout.label)
                             : QString("the file holds no %1 records").arg(layout.label);
    return s;
  }
  for (const QString& row : found) {
    if (own.contains(row)) continue;
    const QStringList part = row.split('|');
    s.errorText = QString("not a data file of this program: it holds the %1 \"%2\", which the program does not define")
                      .arg(part.value(0), part.value(1));
    return s;
  }
  for (const QString& index : sqlFor(layout).createIndexes) {
    Status e = exec(index.arg(quoted(a.schema)), display);
    if (!e.ok() && !sqlite3_db_readonly(db_, a.schema.toUtf8().constData())) return e;
  }
  return {};
}

Status SessionImpl::attach(const QString& physicalName, const RecordLayout& layout,
                           bool readOnly, Attachment** out) {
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
  if (depth > 0) {
    return fileStatus(msg::AccessError, physicalName, "a file cannot be opened in the middle of a change");
  }
  Status s = ensureFile(path, physicalName, layout, readOnly);
  if (!s.ok()) return s;
  auto a = std::make_unique<Attachment>();
  a->path = path;
  a->readOnly = readOnly;
  // A file opened for reading is always attached: the connection's own database
  // is then an empty one in memory, so files opened later may still be written.
  if (!db_ && readOnly) {
    s = openConnection(":memory:", physicalName);
    if (!s.ok()) return s;
  }
  if (!db_) {
    s = openConnection(path, physicalName);
    if (!s.ok()) return s;
    a->schema = "main";
  } else {
    a->schema = QString("f%1").arg(nextSchema_++);
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = ("ATTACH DATABASE ? AS " + quoted(a->schema)).toUtf8();
    int rc = sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
      const QByteArray p = readOnly ? readOnlyUri(path) : path.toUtf8();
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

void SessionImpl::release(Attachment* a) {
  if (!a || --a->refs > 0) return;
  if (a->schema == "main" || depth > 0) return;  // main stays: it is the connection
  for (sqlite3_stmt* st : a->statements) sqlite3_finalize(st);
  a->statements.clear();
  a->fetches.clear();
  exec("DETACH DATABASE " + quoted(a->schema), a->path);
  attached_.erase(a->path);
}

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

QString SessionImpl::openFiles() const {
  QStringList names;
  for (const auto& [path, a] : attached_) names << path;
  return names.isEmpty() ? QString("(no file)") : names.join(", ");
}

Status SessionImpl::begin() {
  if (!db_) {
    Status s;
    s.message = msg::AccessError;
    s.file = openFiles();
    s.errorText = "no file is open";
    return s;
  }
  if (depth == 0) {
    Status s = exec("BEGIN IMMEDIATE", openFiles());
    if (!s.ok()) {
      s.message = msg::UpdateError;
      return s;
    }
    doomed_ = false;
  }
  ++depth;
  return {};
}

Status SessionImpl::commit() {
  if (depth == 0) return {};
  if (--depth > 0) return {};
  if (doomed_) {
    exec("ROLLBACK", "");
    doomed_ = false;
    Status s;
    s.message = msg::UpdateError;
    s.errorText = "the change was cancelled";
    return s;
  }
  Status s = exec("COMMIT", openFiles());
  if (!s.ok()) {
    exec("ROLLBACK", "");
    s.message = msg::UpdateError;
  }
  return s;
}

void SessionImpl::rollback() {
  if (depth == 0) return;
  if (--depth > 0) {
    doomed_ = true;
    return;
  }
  exec("ROLLBACK", "");
  doomed_ = false;
}

}  // namespace t4e
