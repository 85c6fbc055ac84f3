// Reading records in key order: fetch by key value, reading ahead in chunks
// from a position, counts.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

#include "records/key_order_sql.h"
#include "records/key_repair.h"
#include "records/storage_impl.h"
#include "records/storage_sql.h"

namespace t4e {

namespace {
// SQLite's placeholders: each value is bound in the order it is asked for.
KeyOrderSql::Placeholder placeholders(std::vector<KeyValue>* binds) {
  // The field's number is not needed: the text is bound unfolded, as the columns of
  // case-insensitive keys carry a collation that does the folding. The placeholders have no
  // numbers, so they must stand in the statement in the order they were asked for.
  return [binds](int, const KeyValue& v) {
    binds->push_back(v);
    return QString("?");
  };
}

// The largest chunk read ahead. The next chunk is read into the records of this
// one again, and a few hundred records stay in the processor's caches where a
// thousand do not.
constexpr int kLargestChunk = 256;
}  // namespace

// The statement that fetches the first record by a key's first `n` values,
// prepared once per file, layout, key and n.
sqlite3_stmt* SessionImpl::fetchStatement(Attachment& a, const FileBase& f, int key, size_t n, Status* error) {
  // The layout's address is part of the cache's key because the column list and the table both
  // come from it.
  const RecordLayout& l = f.layout_;
  const auto id = std::make_tuple(&l, key, n);
  const auto found = a.fetches.find(id);
  if (found != a.fetches.end()) return found->second;
  const KeyDesc& k = l.keys[key];
  QStringList where, order;
  // The given values match the key's leading fields, and the others just sort. For a key on a, b
  // with n = 1: WHERE a = ? ORDER BY a, b, rowid.
  for (size_t i = 0; i < k.fields.size(); ++i) {
    const QString c = l.fields[k.fields[i]].column();
    if (i < n) where << c + " = ?";
    order << c;
  }
  // Among records with equal keys the lowest rowid comes first, so the same one is fetched each
  // time.
  order << "rowid";
  const QString sql = "SELECT " + sqlFor(l).selectList + " FROM " + tableOf(a, l) +
                      (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) +
                      " ORDER BY " + order.join(", ") + " LIMIT 1";
  sqlite3_stmt* st = statement(a, sql, error, f);
  // A statement that could not be prepared is not kept, so the next call tries again.
  if (st) a.fetches.emplace(id, st);
  return st;
}

// Runs at most twice: the second time only when repairAfter() reports that the failure has been
// dealt with. The statement is looked up again inside the loop instead of being carried over the
// repair.
Status SessionImpl::fetch(FileBase& f, int key, const std::vector<KeyValue>& values) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const KeyDesc& k = l.keys[key];
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = fetchStatement(a, f, key, values.size(), &error);
    if (!st) return error;
    // SQLite counts parameters from 1. Values beyond the key's fields have no placeholder and are
    // passed over.
    for (size_t i = 0; i < values.size() && i < k.fields.size(); ++i)
      bindValue(st, int(i) + 1, values[i]);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      f.rowId_ = sqlite3_column_int64(st, 0);
      f.version_ = sqlite3_column_int64(st, 1);
      const Status loaded = loadRow(st, f, f.buffer_, 2);
      // The reset comes after loadRow, which still reads the row's columns from the statement.
      sqlite3_reset(st);
      if (!loaded.ok()) {
        // The buffer may be partly filled by now; without a row id it is not tied to the stored
        // row.
        f.rowId_ = 0;
        return loaded;
      }
      f.placeAtFetched(key);
      return {};
    }
    sqlite3_reset(st);
    // The statement ran and found nothing, which is reported as a record not read and not as an
    // engine error.
    if (rc == SQLITE_DONE) {
      return fileStatus(msg::RecordNotRead, f.openedName_);
    }
    if (!repairAfter(rc, f)) return engineError(msg::RecordRetrieval, f, rc);
  }
  // Reached when the second attempt also failed in a way repairAfter() accepted; there is no
  // third.
  return engineError(msg::RecordRetrieval, f, SQLITE_CORRUPT);
}

// Reads on from the file's position in the given direction into f.chunk_. The position itself is
// not moved here.
Status SessionImpl::readChunk(FileBase& f, bool forward) {
  f.chunk_.clear();
  // A change of direction starts small again. Reading on the same way goes 32, 128, then 256,
  // where 4 * 128 = 512 is cut to the largest chunk.
  if (f.chunkForward_ != forward) f.chunkSize_ = 32;
  f.chunkForward_ = forward;
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  std::vector<KeyValue> binds;
  const KeyOrderSql key(l, f.order_, f.range_, sqlFor(l).columns, "rowid", placeholders(&binds));
  QStringList where;
  // No condition can be made for a read from here, so the chunk stays empty and no statement is
  // run.
  if (!key.readOn({f.position_, f.positionRowId_, f.positionValid_, f.positionInclusive_}, forward, &where))
    return {};
  const QString sql = "SELECT " + sqlFor(l).selectList + " FROM " + tableOf(a, l) + whereClause(where) +
                      " ORDER BY " + key.order(forward) + " LIMIT ? OFFSET ?";
  // An offset counts forward from the position; reading backward ignores it.
  const int64_t offset = forward && f.positionOffset_ > 0 ? f.positionOffset_ : 0;
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return error;
    for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
    // Limit and offset follow the key's values, as in the text: with 3 values they are parameters
    // 4 and 5.
    sqlite3_bind_int(st, int(binds.size()) + 1, f.chunkSize_);
    sqlite3_bind_int64(st, int(binds.size()) + 2, offset);
    int rc;
    bool stopped = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      // The row may still hold the record of an earlier chunk, which is then read into again; a
      // new one is made only where there is none.
      FileBase::ChunkRow& row = f.chunk_.add();
      if (!row.record) row.record = std::shared_ptr<void>(f.newRecord(), f.deleter());
      row.rowId = sqlite3_column_int64(st, 0);
      row.version = sqlite3_column_int64(st, 1);
      row.key.clear();  // it may share the texts of the record about to be read into
      // The row with the error stays in the chunk as its last, so the error comes up when reading
      // reaches that record and not before.
      row.error = loadRow(st, f, row.record.get(), 2);
      f.keyValuesInto(row.record.get(), row.key);
      if (!row.error.ok()) {  // reading ends at a record that cannot be used
        // Counts as a normal end, so that a bad value does not lead to a repair. The stopped flag
        // keeps the short chunk from being marked as the last.
        rc = SQLITE_DONE;
        stopped = true;
        break;
      }
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) {
      // Fewer rows than asked for: there are no more.
      if (!stopped && f.chunk_.size() < size_t(f.chunkSize_)) f.chunk_.markLast();
      f.chunkSize_ = std::min(f.chunkSize_ * 4, kLargestChunk);
      return {};
    }
    // Rows read before the failure are dropped, or the second attempt would add them again.
    f.chunk_.clear();
    if (!repairAfter(rc, f)) return engineError(msg::RecordRetrieval, f, rc);
  }
  return engineError(msg::RecordRetrieval, f, SQLITE_CORRUPT);
}

// Gives -1 when the count cannot be made, so that a failure is not taken for "none before".
int64_t SessionImpl::countBefore(FileBase& f, const std::vector<KeyValue>& start) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  std::vector<KeyValue> binds;
  const KeyOrderSql key(l, f.order_, f.range_, sqlFor(l).columns, "rowid", placeholders(&binds));
  QStringList where;
  // When the key's order leaves nothing that could come before, the answer is 0 without a
  // statement.
  if (!key.before(start, &where)) return 0;
  const QString sql = "SELECT count(*) FROM " + tableOf(a, l) + whereClause(where);
  Status error;
  sqlite3_stmt* st = statement(a, sql, &error, f);
  if (!st) return -1;
  for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
  int64_t result = -1;
  if (sqlite3_step(st) == SQLITE_ROW) result = sqlite3_column_int64(st, 0);
  sqlite3_reset(st);
  return result;
}

// In process, a walk over the key's index that keeps every step-th key costs less
// than counting the places in SQL.
Status SessionImpl::keyMarks(FileBase& f, KeyMarks* marks) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  std::vector<KeyValue> binds;
  const KeyOrderSql key(l, f.order_, f.range_, sqlFor(l).columns, "rowid", placeholders(&binds));
  const std::vector<int>& fields = l.keys[size_t(f.order_)].fields;
  QStringList columns{"rowid"};
  for (int fi : fields) columns << sqlFor(l).columns[fi];
  // key.equal() asks for its placeholders while this text is built, so binds is complete only
  // after this line.
  const QString sql = "SELECT " + columns.join(", ") + " FROM " + tableOf(a, l) + whereClause(key.equal(f.range_)) +
                      " ORDER BY " + key.order(true);
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return error;
    for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
    int rc;
    int64_t place = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      // The place counts from 1: with a step of 100 the rows at 100, 200 and so on are kept, and
      // fewer than 100 rows give no mark. The step must not be 0, as it divides here.
      if (++place % marks->step != 0) continue;
      KeyMarks::Mark m;
      m.rowId = sqlite3_column_int64(st, 0);
      for (size_t i = 0; i < fields.size(); ++i) {
        const int col = 1 + int(i);
        if (l.fields[fields[i]].isText())
          m.key.push_back(KeyValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                                     sqlite3_column_bytes(st, col))));
        else
          m.key.push_back(KeyValue(qlonglong(sqlite3_column_int64(st, col))));
      }
      marks->marks.push_back(std::move(m));
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) return {};
    // Marks of the failed walk are removed before another starts. This empties the whole list,
    // including anything it held before the call.
    marks->marks.clear();
    if (!repairAfter(rc, f)) return engineError(msg::RecordRetrieval, f, rc);
  }
  return engineError(msg::RecordRetrieval, f, SQLITE_CORRUPT);
}

// With inRange the count covers the records whose key begins with the range's values; otherwise an
// empty list is passed and the whole table counts.
int64_t SessionImpl::count(FileBase& f, bool inRange) {
  Attachment& a = *static_cast<Attachment*>(f.schema_);
  const RecordLayout& l = f.layout_;
  std::vector<KeyValue> binds;
  const KeyOrderSql key(l, f.order_, f.range_, sqlFor(l).columns, "rowid", placeholders(&binds));
  const QString sql = "SELECT count(*) FROM " + tableOf(a, l) +
                      whereClause(key.equal(inRange ? f.range_ : std::vector<KeyValue>()));
  Status error;
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3_stmt* st = statement(a, sql, &error, f);
    if (!st) return -1;
    for (size_t i = 0; i < binds.size(); ++i) bindValue(st, int(i) + 1, binds[i]);
    const int rc = sqlite3_step(st);
    // The value is taken before the reset, which gives up the row.
    const int64_t result = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_reset(st);
    if (rc == SQLITE_ROW) return result;
    if (!repairAfter(rc, f)) break;
  }
  return -1;  // a count that cannot be made is never zero
}

}  // namespace t4e
