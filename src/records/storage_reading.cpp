// Reading records in key order: fetch by key value, reading ahead in chunks
// from a position, counts.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

#include "records/key_repair.h"
#include "records/storage_impl.h"
#include "records/storage_sql.h"

namespace t4e {

Status SessionImpl::fetch(FileBase& f, int key, const std::vector<KeyValue>& values) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[key];
  QStringList where, order;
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
      const Status loaded = loadRow(st, f, f.buffer_, 2);
      sqlite3_reset(st);
      if (!loaded.ok()) {
        f.rowId_ = 0;
        return loaded;
      }
      f.order_ = key;
      f.position_ = f.keyValues(f.buffer_);
      f.positionRowId_ = f.rowId_;
      f.positionValid_ = true;
      return {};
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) {
      return fileStatus(msg::RecordNotRead, f.openedName_);
    }
    if (!repairAfter(rc, f)) return engineError(msg::RecordRetrieval, f, rc);
  }
  return engineError(msg::RecordRetrieval, f, SQLITE_CORRUPT);
}

Status SessionImpl::readChunk(FileBase& f, bool forward) {
  f.chunk_.clear();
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
  std::vector<KeyValue> binds(f.range_.begin(), f.range_.begin() + r);
  for (size_t i = 0; i < r; ++i) where << cols[i] + " = ?";
  auto compare = [&](size_t upto, bool withRowId, const char* op) {
    QStringList lhs, marks;
    for (size_t i = r; i < upto; ++i) {
      lhs << cols[int(i)];
      marks << "?";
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
    compare(size_t(cols.size()), true, forward ? ">" : "<");
  } else {
    const size_t p = std::min(f.position_.size(), size_t(cols.size()));
    // Before the first record >= start, or after the last record <= start.
    const char* op = f.positionInclusive_ ? (forward ? ">=" : "<") : (forward ? ">" : "<=");
    if (p <= r) {
      const bool nothing = f.positionInclusive_ ? !forward : forward;
      if (nothing) return {};
    } else {
      compare(p, false, op);
    }
  }
  QStringList order;
  for (const QString& c : cols) order << c + (forward ? "" : " DESC");
  order << (forward ? "rowid" : "rowid DESC");
  const QString sql = "SELECT " + sqlFor(l).selectList + " FROM " + tableOf(a, l) +
                      (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) +
                      " ORDER BY " + order.join(", ") + " LIMIT ? OFFSET ?";
  const int64_t offset = forward && f.positionOffset_ > 0 ? f.positionOffset_ : 0;
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return error;
    for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
    sqlite3_bind_int(st, int(binds.size()) + 1, f.chunkSize_);
    sqlite3_bind_int64(st, int(binds.size()) + 2, offset);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      FileBase::ChunkRow row;
      row.record = std::shared_ptr<void>(f.newRecord(), f.deleter());
      row.rowId = sqlite3_column_int64(st, 0);
      row.version = sqlite3_column_int64(st, 1);
      row.error = loadRow(st, f, row.record.get(), 2);
      row.key = f.keyValues(row.record.get());
      const bool stop = !row.error.ok();
      f.chunk_.push_back(std::move(row));
      if (stop) {  // reading ends at a record that cannot be used
        rc = SQLITE_DONE;
        break;
      }
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) {
      f.chunkSize_ = std::min(f.chunkSize_ * 4, 1024);
      return {};
    }
    f.chunk_.clear();
    if (!repairAfter(rc, f)) return engineError(msg::RecordRetrieval, f, rc);
  }
  return engineError(msg::RecordRetrieval, f, SQLITE_CORRUPT);
}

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
  if (lhs.isEmpty()) return 0;
  where << "(" + lhs.join(", ") + ") < (" + marks.join(", ") + ")";
  const QString sql = "SELECT count(*) FROM " + tableOf(a, l) + " WHERE " + where.join(" AND ");
  Status error;
  sqlite3_stmt* st = statement(a, sql, &error, f);
  if (!st) return -1;
  for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
  int64_t result = -1;
  if (sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  return result;
}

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
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return -1;
    for (size_t i = 0; i < n; ++i) bindValue(st, int(i) + 1, f.range_[i]);
    const int rc = sqlite3_step(st);
    const int64_t result = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    if (rc == SQLITE_ROW) return result;
    if (!repairAfter(rc, f)) break;
  }
  return -1;  // a count that cannot be made is never zero
}

}  // namespace t4e
