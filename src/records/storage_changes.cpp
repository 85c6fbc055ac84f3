// Writing records: insert, update with the check for a change by another
// session, delete with the cascade, and the key rebuild when a key is damaged.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

#include <algorithm>

#include "records/key_repair.h"
#include "records/storage_impl.h"
#include "records/storage_sql.h"

namespace t4e {

namespace {
// Puts the bytes of a stored text into a record's text when they are printable
// ASCII only (the usual case: such a text fits a field when it is no longer than
// the field); false when one is anything else, and the text is to be read
// otherwise. A text that holds a buffer of its own large enough (a record read
// into again) is written over in place; else it gets one, room for the usual
// widths included, so that the next record read into it needs no allocation.
bool readPlainAscii(QString& value, const char* t, int n, int width) {
  if (value.isDetached() && n <= value.capacity()) {
    value.resize(n);
  } else if (n == 0) {
    value = QString::fromLatin1(t, 0);
    return true;
  } else {
    constexpr int kRoomAtMost = 64;
    QString fresh(std::max(n, std::min(width, kRoomAtMost)), Qt::Uninitialized);
    fresh.resize(n);
    value = std::move(fresh);
  }
  char16_t* out = reinterpret_cast<char16_t*>(value.data());
  bool other = false;
  for (int i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(t[i]);
    out[i] = b;
    other |= b < 0x20 || b >= 0x7F;
  }
  return !other;
}
}  // namespace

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
      if (int(i) == pkField && v == 0) sqlite3_bind_null(st, index);  // numbered by the engine
      else sqlite3_bind_int64(st, index, v);
    }
  }
}

Status SessionImpl::loadRow(sqlite3_stmt* st, FileBase& f, void* record, int firstColumn) const {
  const RecordLayout& l = f.layout_;
  // The problem with the first value that does not fit; the record is described
  // once every value that could be read is in place.
  int badField = -1;
  QString problem;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& fd = l.fields[i];
    const int col = firstColumn + int(i);
    sqlite3_value* stored = sqlite3_column_value(st, col);
    const int kind = sqlite3_value_type(stored);
    bool fits;
    if (fd.isText()) {
      const char* t = reinterpret_cast<const char*>(sqlite3_value_text(stored));
      const int n = sqlite3_value_bytes(stored);
      QString& value = field::textAt(fd, record);
      if (kind == SQLITE_TEXT && readPlainAscii(value, t, n, fd.width)) {
        fits = n <= fd.width;
      } else {
        value = kind == SQLITE_TEXT ? QString::fromUtf8(t, n) : QString();
        fits = kind == SQLITE_TEXT && storedTextFits(fd, value);
      }
      if (!fits && badField < 0)
        problem = kind == SQLITE_TEXT ? storedTextProblem(fd, value) : fd.fieldText() + " holds no text";
    } else {
      const int64_t v = sqlite3_value_int64(stored);
      fits = kind == SQLITE_INTEGER && storedNumberFits(fd, v);
      field::setInt(fd, record, fits ? v : 0);
      if (!fits && badField < 0)
        problem = kind == SQLITE_INTEGER ? storedNumberProblem(fd, v) : fd.fieldText() + " holds no whole number";
    }
    if (!fits && badField < 0) badField = int(i);
  }
  if (badField >= 0) return loadedValueError(l, record, f.openedName_, badField, problem);
  return checkLoadedRecord(l, record, f.openedName_);
}

bool SessionImpl::repairAfter(int rc, FileBase& f) {
  if ((rc & 0xff) != SQLITE_CORRUPT || depth > 0) return false;
  Attachment* a = static_cast<Attachment*>(f.schema_);
  if (a->readOnly) return false;  // a file opened for reading is never rewritten
  Status s;
  s.message = msg::InvalidKey;
  s.file = f.openedName_;
  storageReporter().notify(s);
  for (sqlite3_stmt* st : a->statements) sqlite3_reset(st);
  QString error;
  if (rebuildKeys(a->path, f.layout_, &error)) return true;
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

// A unique key refused the record; any other constraint is no duplicate.
bool isDuplicate(int extendedCode) {
  return extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// Any other constraint the engine holds the record to: the change is refused
// with the engine's own words.
Status constraintFailed(int message, const FileBase& f, const QString& text) {
  return fileStatus(message, f.name(), text);
}
}  // namespace

Status SessionImpl::insert(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sqlFor(l).insert.arg(quoted(a.schema)), &error, f);
    if (!st) return error;
    bindRecord(st, f, 1);
    const int rc = sqlite3_step(st);
    const int extended = sqlite3_extended_errcode(db_);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) {
      f.rowId_ = sqlite3_last_insert_rowid(db_);
      f.version_ = 0;
      const int pk = l.primaryKey();
      if (pk >= 0) field::setInt(l.fields[l.keys[pk].fields[0]], f.buffer_, f.rowId_);
      return {};
    }
    if (isDuplicate(extended)) {
      Status s;
      s.message = msg::DuplicateKey;
      s.file = f.openedName_;
      s.value = duplicateKeyName(l, text);
      s.key = s.value;
      return s;
    }
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return constraintFailed(msg::RecordInsertError, f, text);
    if (!repairAfter(rc, f)) {
      Status s = engineError(msg::RecordInsertError, f, rc);
      s.errorText = text;
      return s;
    }
  }
  return engineError(msg::RecordInsertError, f, SQLITE_CORRUPT);
}

Status SessionImpl::update(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  if (f.rowId_ == 0) {
    return fileStatus(msg::RecordNotRead, f.openedName_);
  }
  Status error;
  sqlite3_stmt* st = statement(a, sqlFor(l).update.arg(quoted(a.schema)), &error, f);
  if (!st) return error;
  bindRecord(st, f, 1);
  const int n = int(l.fields.size());
  sqlite3_bind_int64(st, n + 1, f.rowId_);
  sqlite3_bind_int64(st, n + 2, f.version_);
  const int rc = sqlite3_step(st);
  const int extended = sqlite3_extended_errcode(db_);
  const QString text = QString::fromUtf8(sqlite3_errmsg(db_));
  sqlite3_reset(st);
  if (rc == SQLITE_DONE && sqlite3_changes(db_) == 1) {
    ++f.version_;
    f.rowId_ = f.rowId_;
    const int pk = l.primaryKey();
    if (pk >= 0) f.rowId_ = field::getInt(l.fields[l.keys[pk].fields[0]], f.buffer_);
    return {};
  }
  if (isDuplicate(extended)) {
    Status s;
    s.message = msg::DuplicateKey;
    s.file = f.openedName_;
    s.value = s.key = duplicateKeyName(l, text);
    return s;
  }
  if ((rc & 0xff) == SQLITE_CONSTRAINT) return constraintFailed(msg::UpdateError, f, text);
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
    f.version_ = sqlite3_column_int64(read, 1);
    const Status loaded = loadRow(read, f, f.buffer_, 2);
    s.message = msg::ChangedByOther;
    if (!loaded.ok()) s = loaded;
  } else {
    s.message = msg::ChangedOrDeleted;
  }
  sqlite3_reset(read);
  return s;
}

Status SessionImpl::deleteChildren(FileBase& f, const CascadeRule& rule, int64_t parentValue) {
  const QString dir = QFileInfo(absolutePath(f.openedName_)).absolutePath();
  const RecordLayout& child = rule.childLayout();
  Attachment* ca = nullptr;
  Status s = attach(dir + "/" + rule.childFileName, child, false, &ca);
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
    error.file = dir + "/" + rule.childFileName;
  }
  release(ca);
  return st && error.message == msg::None ? Status() : error;
}

Status SessionImpl::remove(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  if (f.rowId_ == 0) {
    return fileStatus(msg::RecordNotRead, f.openedName_);
  }
  // The children's file is attached before the change starts (no attach inside one).
  std::vector<Attachment*> children;
  for (const CascadeRule& rule : l.cascades) {
    const QString dir = QFileInfo(absolutePath(f.openedName_)).absolutePath();
    Attachment* ca = nullptr;
    Status s = attach(dir + "/" + rule.childFileName, rule.childLayout(), false, &ca);
    if (!s.ok()) return s;
    children.push_back(ca);
  }
  auto releaseChildren = [&] {
    for (Attachment* ca : children) release(ca);
  };
  const bool own = !l.cascades.empty();
  if (own) {
    Status s = begin();
    if (!s.ok()) {
      releaseChildren();
      return s;
    }
  }
  for (const CascadeRule& rule : l.cascades) {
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
  releaseChildren();
  if (!s.ok()) {
    s.message = msg::DeleteError;
    s.file = f.openedName_;
    return s;
  }
  f.rowId_ = 0;
  return {};
}

Status SessionImpl::removeRange(FileBase& f) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[f.order_];
  QStringList where;
  const size_t n = std::min(f.range_.size(), k.fields.size());
  for (size_t i = 0; i < n; ++i) where << l.fields[k.fields[i]].column() + " = ?";
  if (!l.cascades.empty()) {
    return fileStatus(msg::DeleteError, f.openedName_, "records with dependants are deleted one by one");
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
  f.rowId_ = 0;
  return {};
}

}  // namespace t4e
