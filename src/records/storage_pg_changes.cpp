// The server engine's writing: insert with numbering that stays unique when
// stations insert at once, update with the check for a change by another station,
// delete with the cascade in one server transaction.
#include <QStringList>
#include <cstdlib>

#include "records/storage_pg.h"
#include "records/storage_pg_sql.h"
#include "records/storage_sql.h"

namespace t4e {

namespace {
// Numbering takes highest present + 1. When another station stores the same
// number first, the insert stores nothing and numbers again; after this many
// tries in a row the operator is asked (message 35).
constexpr int kNumberingTries = 20;

QString primaryKeyName(const RecordLayout& l) {
  const int pk = l.primaryKey();
  return pk >= 0 ? QString::fromLatin1(l.keys[pk].name) : QString();
}

// The key of an index that refused a duplicate, by the index's name.
QString keyOfIndex(const RecordLayout& l, const QString& bare, const QString& index) {
  const PgLayoutSql& sql = pgSqlFor(l);
  for (int i = 0; i < sql.indexNames.size(); ++i)
    if (sql.indexNames[i].arg(bare) == index) return sql.indexKeys[i];
  return primaryKeyName(l).isEmpty() ? index : primaryKeyName(l);
}
}  // namespace

Status PgSession::insert(FileBase& f) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  const bool numbered =
      sql.rowIdField < 0 || field::getInt(l.fields[sql.rowIdField], f.buffer_) == 0;
  const bool pending = depth_ > 0 && sql.rowIdField >= 0;
  const std::vector<QByteArray> params = pending ? std::vector<QByteArray>() : recordParams(l, f.buffer_, !numbered);
  const QString text = (numbered ? sql.insertNumbered : sql.insertGiven).arg(t.name);
  // Stations that number rows of one table take turns, first come first served,
  // until their change ends: each then sees the number the one before it stored.
  const bool own = numbered && depth_ == 0;
  if (own) begin();
  PgConnection& c = *t.connection;
  if (numbered && !c.numbering.value(t.name)) {
    Status error;
    if (!run(t, "SELECT pg_advisory_xact_lock(29748, hashtext($1))", {t.name.toUtf8()},
             msg::RecordInsertError, &error)) {
      if (own) rollback();
      return error;
    }
    c.numbering.insert(t.name, true);
  }
  // Within a change the row waits to go with the others in one COPY: the change
  // holds the table's numbering, so the next number is known here.
  if (pending) return insertPending(f, t, numbered);
  Status s = insertRow(f, t, text, params, numbered);
  if (!own) return s;
  if (!s.ok()) {
    rollback();
    return s;
  }
  Status done = commit();
  if (!done.ok()) {
    f.rowId_ = 0;
    if (sql.rowIdField >= 0) field::setInt(l.fields[sql.rowIdField], f.buffer_, 0);
  }
  return done;
}

Status PgSession::insertRow(FileBase& f, PgTable& t, const QString& text,
                            const std::vector<QByteArray>& params, bool numbered) {
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  for (int attempt = 1;; ++attempt) {
    Status error;
    PgResult r = run(t, text, params, msg::RecordInsertError, &error);
    if (!r) {
      if (error.message == msg::DuplicateKey) error.value = error.key = keyOfIndex(l, t.bare, error.key);
      return error;
    }
    if (PQntuples(r.get()) == 1) {
      f.rowId_ = std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
      f.version_ = 0;
      if (sql.rowIdField >= 0) field::setInt(l.fields[sql.rowIdField], f.buffer_, f.rowId_);
      return {};
    }
    if (!numbered) {
      Status s = fileStatus(msg::DuplicateKey, f.openedName_);
      s.value = s.key = primaryKeyName(l);
      return s;
    }
    if (attempt % kNumberingTries == 0) {
      Status ask = fileStatus(msg::AutoIncrementError, f.openedName_);
      if (!storageReporter().ask(ask)) return ask;
    }
  }
}

// Rows go in batches of this many (a few megabytes at most).
constexpr int kBatchRows = 4096;

Status PgSession::insertPending(FileBase& f, PgTable& t, bool numbered) {
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  PgConnection& c = *t.connection;
  const FieldDesc& key = l.fields[sql.rowIdField];
  int64_t number = field::getInt(key, f.buffer_);
  Status error = ready(c, msg::RecordInsertError, t.physical);
  if (!error.ok()) return error;
  auto last = c.lastNumber.find(t.name);
  if (numbered) {
    if (last == c.lastNumber.end()) {
      // Read once the numbering is held: rows sent before are counted in.
      PgResult r = run(t, "SELECT COALESCE(max(" + sql.rowId + "), 0) FROM " + t.name, {}, msg::RecordInsertError,
                       &error);
      if (!r) return error;
      last = c.lastNumber.insert(t.name, std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10));
    }
    number = ++*last;
    if (!storedNumberFits(key, number)) {
      --*last;
      return fileStatus(msg::AutoIncrementError, f.openedName_);
    }
    field::setInt(key, f.buffer_, number);
  } else if (last != c.lastNumber.end() && *last < number) {
    *last = number;
  }
  PgConnection::PendingRows& rows = c.pending[t.name];
  rows.physical = t.physical;
  rows.bare = t.bare;
  rows.layout = &l;
  appendCopyLine(l, f.buffer_, &rows.lines);
  ++rows.rows;
  f.rowId_ = number;
  f.version_ = 0;
  return rows.rows >= kBatchRows ? sendPending(c) : Status();
}

// One COPY per table: a duplicate or a lost connection gives up the change, so
// nothing of it is stored.
Status PgSession::sendPending(PgConnection& c) {
  std::map<QString, PgConnection::PendingRows> pending;
  pending.swap(c.pending);
  for (const auto& [name, rows] : pending) {
    const QByteArray copy = pgSqlFor(*rows.layout).copyIn.arg(name).toUtf8();
    PgResult start(PQexec(c.conn, copy.constData()));
    if (PQresultStatus(start.get()) != PGRES_COPY_IN) return failure(c, start.get(), msg::RecordInsertError, rows.physical);
    const bool sent = PQputCopyData(c.conn, rows.lines.constData(), int(rows.lines.size())) == 1 &&
                      PQputCopyEnd(c.conn, nullptr) == 1;
    PgResult end(PQgetResult(c.conn));
    while (PGresult* more = PQgetResult(c.conn)) PQclear(more);
    if (!sent || PQresultStatus(end.get()) != PGRES_COMMAND_OK) {
      Status s = failure(c, end.get(), msg::RecordInsertError, rows.physical);
      if (s.message == msg::DuplicateKey) s.value = s.key = keyOfIndex(*rows.layout, rows.bare, s.key);
      return s;
    }
  }
  return {};
}

Status PgSession::update(FileBase& f) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  if (f.rowId_ == 0) return fileStatus(msg::RecordNotRead, f.openedName_);
  std::vector<QByteArray> params = recordParams(l, f.buffer_, true);
  params.push_back(QByteArray::number(qlonglong(f.rowId_)));
  params.push_back(QByteArray::number(qlonglong(f.version_)));
  Status error;
  PgResult r = run(t, sql.update.arg(t.name), params, msg::UpdateError, &error);
  if (!r) {
    if (error.message == msg::DuplicateKey) error.value = error.key = keyOfIndex(l, t.bare, error.key);
    return error;
  }
  if (QByteArray(PQcmdTuples(r.get())) == "1") {
    ++f.version_;
    if (sql.rowIdField >= 0) f.rowId_ = field::getInt(l.fields[sql.rowIdField], f.buffer_);
    return {};
  }
  // Nothing matched: another station changed or deleted the record since it was read.
  PgResult stored = run(t, "SELECT " + sql.selectList + " FROM " + t.name + " WHERE " + sql.rowId + " = $1",
                        {QByteArray::number(qlonglong(f.rowId_))}, msg::UpdateError, &error);
  if (!stored) return error;
  Status s;
  s.file = f.openedName_;
  if (PQntuples(stored.get()) == 1) {
    f.version_ = std::strtoll(PQgetvalue(stored.get(), 0, 1), nullptr, 10);
    const Status loaded = loadRow(stored.get(), 0, f, f.buffer_);
    s.message = msg::ChangedByOther;
    if (!loaded.ok()) s = loaded;
  } else {
    s.message = msg::ChangedOrDeleted;
  }
  return s;
}

Status PgSession::deleteChildren(PgTable& parent, const CascadeRule& rule, int64_t parentValue) {
  const RecordLayout& child = rule.childLayout();
  PgTable* ct = nullptr;
  const QString physical = parent.physical.left(parent.physical.lastIndexOf('/') + 1) + rule.childFileName;
  ServerFile file;
  QString problem;
  if (!parseServerFile(physical, &file, &problem)) return fileStatus(msg::DeleteError, physical, problem);
  Status s = attachTable(file, physical, child, false, &ct);
  if (!s.ok()) return s;
  Status error;
  PgResult r = run(*ct, "DELETE FROM " + ct->name + " WHERE " +
                            pgSqlFor(child).columns[rule.childField] + " = $1",
                   {QByteArray::number(qlonglong(parentValue))}, msg::DeleteError, &error);
  releaseTable(ct);
  return r ? Status() : error;
}

Status PgSession::remove(FileBase& f) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  if (f.rowId_ == 0) return fileStatus(msg::RecordNotRead, f.openedName_);
  const bool own = !l.cascades.empty();
  if (own) begin();
  for (const CascadeRule& rule : l.cascades) {
    Status s = deleteChildren(t, rule, field::getInt(l.fields[rule.parentField], f.buffer_));
    if (!s.ok()) {
      rollback();
      if (s.message != msg::TransactionCancelled) s.message = msg::DeleteError;
      return s;
    }
  }
  Status error;
  PgResult r = run(t, pgSqlFor(l).remove.arg(t.name), {QByteArray::number(qlonglong(f.rowId_))},
                   msg::DeleteError, &error);
  if (!r) {
    if (own) rollback();
    return error;
  }
  Status s = own ? commit() : Status();
  if (!s.ok()) {
    if (s.message != msg::TransactionCancelled) s.message = msg::DeleteError;
    s.file = f.openedName_;
    return s;
  }
  f.rowId_ = 0;
  return {};
}

Status PgSession::removeRange(FileBase& f) {
  PgTable& t = *static_cast<PgTable*>(f.schema_);
  const RecordLayout& l = f.layout_;
  const PgLayoutSql& sql = pgSqlFor(l);
  const KeyDesc& k = l.keys[f.order_];
  if (!l.cascades.empty())
    return fileStatus(msg::DeleteError, f.openedName_, "records with dependants are deleted one by one");
  QStringList where;
  std::vector<QByteArray> params;
  const size_t n = std::min(f.range_.size(), k.fields.size());
  for (size_t i = 0; i < n; ++i) {
    params.push_back(keyParam(l, k.fields[i], f.range_[i]));
    where << sql.sortColumns[k.fields[i]] + QString(" = $%1").arg(params.size());
  }
  Status error;
  PgResult r = run(t, "DELETE FROM " + t.name + (where.isEmpty() ? QString() : " WHERE " + where.join(" AND ")),
                   params, msg::DeleteError, &error);
  if (!r) return error;
  f.rowId_ = 0;
  return {};
}

}  // namespace t4e
