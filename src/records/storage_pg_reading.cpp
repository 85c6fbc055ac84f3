// The server engine's reading in key order: fetch by key value, chunks read ahead
// from a position, counts. The same statements as the folders' engine, with the
// sort-key columns in place of the texts of case-insensitive keys.
#include <QStringList>
#include <cerrno>
#include <cstdlib>

#include "records/key_order_sql.h"
#include "records/storage_pg.h"
#include "records/storage_pg_sql.h"
#include "records/storage_sql.h"

namespace t4e {

Status PgSession::loadRow(const PGresult* r, int row, const FileBase& f, void* record) const {
  const RecordLayout& l = f.layout_;
  // The problem with the first value that does not fit; the record is described
  // once every value that could be read is in place.
  int badField = -1;
  QString problem;
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& fd = l.fields[i];
    const int col = 2 + int(i);
    const bool null = PQgetisnull(r, row, col);
    const char* v = PQgetvalue(r, row, col);
    bool fits;
    if (fd.isText()) {
      QString& value = reinterpret_cast<TextBase*>(static_cast<char*>(record) + fd.offset)->value;
      value = null ? QString() : QString::fromUtf8(v, PQgetlength(r, row, col));
      fits = !null && storedTextFits(fd, value);
      if (!fits && badField < 0) problem = null ? fd.fieldText() + " holds no text" : storedTextProblem(fd, value);
    } else {
      char* end = nullptr;
      errno = 0;
      const int64_t n = null ? 0 : std::strtoll(v, &end, 10);
      const bool whole = !null && end != v && *end == '\0' && errno == 0;
      fits = whole && storedNumberFits(fd, n);
      field::setInt(fd, record, fits ? n : 0);
      if (!fits && badField < 0)
        problem = whole ? storedNumberProblem(fd, n) : fd.fieldText() + " holds no whole number";
    }
    if (!fits && badField < 0) badField = int(i);
  }
  if (badField >= 0) return loadedValueError(l, record, f.openedName_, badField, problem);
  return checkLoadedRecord(l, record, f.openedName_);
}

namespace {
int64_t cell(const PGresult* r, int row, int col) {
  return std::strtoll(PQgetvalue(r, row, col), nullptr, 10);
}

// The values of a key's fields in a row's columns from firstColumn on.
std::vector<KeyValue> keyCells(const PGresult* r, int row, int firstColumn, const RecordLayout& l,
                               const std::vector<int>& fields) {
  std::vector<KeyValue> values;
  for (size_t i = 0; i < fields.size(); ++i) {
    const int col = firstColumn + int(i);
    if (l.fields[fields[i]].isText())
      values.push_back(KeyValue(QString::fromUtf8(PQgetvalue(r, row, col), PQgetlength(r, row, col))));
    else
      values.push_back(KeyValue(qlonglong(cell(r, row, col))));
  }
  return values;
}

// The server's numbered placeholders: each value goes into *params as the key
// compares it (a folding text as its sort key).
KeyOrderSql::Placeholder placeholders(const RecordLayout& l, std::vector<QByteArray>* params) {
  return [&l, params](int field, const KeyValue& v) {
    params->push_back(field < 0 ? QByteArray::number(v.toLongLong()) : keyParam(l, field, v));
    return QString("$%1").arg(params->size());
  };
}
}  // namespace

Status PgSession::fetch(FileBase& f, int key, const std::vector<KeyValue>& values) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  const KeyDesc& k = l.keys[key];
  QStringList where, order;
  std::vector<QByteArray> params;
  for (size_t i = 0; i < k.fields.size(); ++i) {
    const QString c = sql.sortColumns[k.fields[i]];
    if (i < values.size()) {
      params.push_back(keyParam(l, k.fields[i], values[i]));
      where << c + QString(" = $%1").arg(params.size());
    }
    order << c;
  }
  order << sql.rowId;
  // Inside a change the record is locked as it is read: what is stored over it
  // (a payer's counters) starts from the stored value, never from an older copy.
  const QString text = "SELECT " + sql.selectList + " FROM " + t.name +
                       (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")) +
                       " ORDER BY " + order.join(", ") + " LIMIT 1" +
                       (depth_ > 0 ? " FOR UPDATE" : "");
  Status error;
  PgResult r = run(t, text, params, msg::RecordNotRead, &error);
  if (!r) {
    if (error.message == msg::RecordNotRead) error.message = msg::RecordRetrieval;
    return error;
  }
  if (PQntuples(r.get()) == 0) return fileStatus(msg::RecordNotRead, f.openedName_);
  f.rowId_ = cell(r.get(), 0, 0);
  f.version_ = cell(r.get(), 0, 1);
  const Status loaded = loadRow(r.get(), 0, f, f.buffer_);
  if (!loaded.ok()) {
    f.rowId_ = 0;
    return loaded;
  }
  f.placeAtFetched(key);
  return {};
}

Status PgSession::placeAtOffset(FileBase& f) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  std::vector<QByteArray> params;
  const KeyOrderSql::Placeholder mark = placeholders(l, &params);
  const KeyOrderSql key(l, f.order_, f.range_, sql.sortColumns, sql.rowId, mark);
  QStringList where;
  if (!key.readOn({f.position_, f.positionRowId_, f.positionValid_, f.positionInclusive_}, true, &where)) return {};
  const std::vector<int>& fields = l.keys[size_t(f.order_)].fields;
  QStringList columns{sql.rowId};
  for (int fi : fields) columns << sql.columns[fi];
  const QString skip = mark(-1, KeyValue(qlonglong(f.positionOffset_ - 1)));
  const QString text = "SELECT " + columns.join(", ") + " FROM " + t.name + whereClause(where) + " ORDER BY " +
                       key.order(true) + " LIMIT 1 OFFSET " + skip;
  Status error;
  PgResult res = run(t, text, params, msg::RecordRetrieval, &error);
  if (!res) return error;
  f.positionOffset_ = -1;
  if (PQntuples(res.get()) == 0) {
    // Beyond the end: the read that follows finds nothing.
    f.positionValid_ = false;
    f.positionInclusive_ = false;
    f.position_ = f.range_;
    return {};
  }
  f.position_ = keyCells(res.get(), 0, 1, l, fields);
  f.positionRowId_ = cell(res.get(), 0, 0);
  f.positionValid_ = true;
  return {};
}

Status PgSession::readChunk(FileBase& f, bool forward) {
  f.chunk_.clear();
  if (f.chunkForward_ != forward) f.chunkSize_ = 32;
  f.chunkForward_ = forward;
  // A jump to an offset (the scroll bar's) finds the record before it through the
  // key's columns only, then reads on from it after its key as any page does.
  if (forward && f.positionOffset_ > 0) {
    Status s = placeAtOffset(f);
    if (!s.ok()) return s;
    if (!f.positionValid_) return {};
  }
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  std::vector<QByteArray> params;
  const KeyOrderSql key(l, f.order_, f.range_, sql.sortColumns, sql.rowId, placeholders(l, &params));
  QStringList where;
  if (!key.readOn({f.position_, f.positionRowId_, f.positionValid_, f.positionInclusive_}, forward, &where))
    return {};
  // The chunk's size is written out (a few sizes, each prepared once): the
  // server plans for the rows it is to read, not for a limit it cannot see.
  const QString text = "SELECT " + sql.selectList + " FROM " + t.name + whereClause(where) +
                       " ORDER BY " + key.order(forward) + " LIMIT " + QString::number(f.chunkSize_);
  Status error;
  PgResult res = run(t, text, params, msg::RecordRetrieval, &error);
  if (!res) return error;
  const int rows = PQntuples(res.get());
  bool stopped = false;
  for (int i = 0; i < rows; ++i) {
    FileBase::ChunkRow& row = f.chunk_.add();  // with the record an earlier chunk left in it
    if (!row.record) row.record = std::shared_ptr<void>(f.newRecord(), f.deleter());
    row.rowId = cell(res.get(), i, 0);
    row.version = cell(res.get(), i, 1);
    row.key.clear();  // it may share the texts of the record about to be read into
    row.error = loadRow(res.get(), i, f, row.record.get());
    f.keyValuesInto(row.record.get(), row.key);
    if (!row.error.ok()) {  // reading ends at a record that cannot be used
      stopped = true;
      break;
    }
  }
  // Fewer rows than asked for: there are no more, and no round trip asks again.
  if (!stopped && rows < f.chunkSize_) f.chunk_.markLast();
  // A round trip to a server costs more than a read of a local file: the chunks
  // grow larger than the folders' engine lets them.
  constexpr int kLargestChunk = 4096;
  f.chunkSize_ = std::min(f.chunkSize_ * 4, kLargestChunk);
  return {};
}

int64_t PgSession::countBefore(FileBase& f, const std::vector<KeyValue>& start) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  std::vector<QByteArray> params;
  const KeyOrderSql key(l, f.order_, f.range_, sql.sortColumns, sql.rowId, placeholders(l, &params));
  QStringList where;
  if (!key.before(start, &where)) return 0;
  Status error;
  PgResult res = run(t, "SELECT count(*) FROM " + t.name + whereClause(where), params,
                     msg::RecordRetrieval, &error);
  return res && PQntuples(res.get()) == 1 ? cell(res.get(), 0, 0) : -1;  // never zero when it fails
}

Status PgSession::keyMarks(FileBase& f, KeyMarks* marks) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  std::vector<QByteArray> params;
  const KeyOrderSql key(l, f.order_, f.range_, sql.sortColumns, sql.rowId, placeholders(l, &params));
  Status error;
  PgResult res = run(t, key.marks(t.name, sql.columns, marks->step), params, msg::RecordRetrieval, &error);
  if (!res) return error;
  const std::vector<int>& fields = l.keys[size_t(f.order_)].fields;
  for (int row = 0; row < PQntuples(res.get()); ++row) {
    KeyMarks::Mark m;
    m.rowId = cell(res.get(), row, 0);
    m.key = keyCells(res.get(), row, 1, l, fields);
    marks->marks.push_back(std::move(m));
  }
  return {};
}

int64_t PgSession::count(FileBase& f, bool inRange) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  std::vector<QByteArray> params;
  const KeyOrderSql key(l, f.order_, f.range_, sql.sortColumns, sql.rowId, placeholders(l, &params));
  const QString where = whereClause(key.equal(inRange ? f.range_ : std::vector<KeyValue>()));
  Status error;
  PgResult res = run(t, "SELECT count(*) FROM " + t.name + where, params, msg::RecordRetrieval, &error);
  return res && PQntuples(res.get()) == 1 ? cell(res.get(), 0, 0) : -1;  // never zero when it fails
}

}  // namespace t4e
