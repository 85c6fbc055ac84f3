// The server engine's connections: one per location and session, tables checked
// against their layout when first opened, changes as server transactions, and a
// lost connection turned into a message and a reconnect on the next action.
#include "records/storage_pg.h"

#include <QSet>
#include <poll.h>
#include <unistd.h>

#include "records/storage_pg_sql.h"
#include "records/storage_sql.h"

namespace t4e {

PGconn* connectToLocation(const ServerLocation& location, QString* error, bool* refused) {
  const QByteArray uri = location.uri.toUtf8();
  // The URI's own settings win over the defaults before it; the encoding is ours.
  const char* keys[] = {"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
  const char* values[] = {"10", "t4e", uri.constData(), "UTF8", nullptr};
  PGconn* c = PQconnectdbParams(keys, values, 1);
  if (c && PQstatus(c) == CONNECTION_OK) {
    // The server's notices (an object that exists already) are not the operator's.
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    return c;
  }
  if (error) *error = pgErrorText(c);
  if (refused) *refused = c && (PQconnectionUsedPassword(c) || PQconnectionNeedsPassword(c));
  PQfinish(c);
  return nullptr;
}

QString pgErrorText(PGconn* c, const PGresult* r) {
  const char* t = r ? PQresultErrorMessage(r) : nullptr;
  if ((!t || !*t) && c) t = PQerrorMessage(c);
  QString s = QString::fromUtf8(t ? t : "").trimmed();
  s = s.section('\n', 0, 0);
  if (s.startsWith("ERROR:  ")) s = s.mid(8);
  if (s.startsWith("FATAL:  ")) s = s.mid(8);
  return s.isEmpty() ? QString("no answer from the server") : s;
}

PgSession::PgSession() = default;

PgSession::~PgSession() {
  for (auto& [text, c] : connections_) {
    if (depth_ > 0 || c->inChange) {
      PQfinish(c->conn);  // the server rolls back what was not committed
    } else {
      poolConnection(std::move(c));
    }
  }
}

namespace {
Status located(int message, const QString& physical, const QString& text) {
  return fileStatus(message, physical, text);
}
}  // namespace

Status PgSession::openFile(FileBase& f, const QString& physicalName) {
  ServerFile file;
  QString problem;
  if (!parseServerFile(physicalName, &file, &problem))
    return located(msg::AccessError, withoutPassword(physicalName), problem);
  PgTable* t = nullptr;
  Status s = attachTable(file, physicalName, f.layout_, f.readOnly_, &t);
  if (s.ok()) f.schema_ = t;
  return s;
}

void PgSession::closeFile(FileBase& f) { releaseTable(static_cast<PgTable*>(f.schema_)); }

Status PgSession::attachTable(const ServerFile& file, const QString& physical,
                              const RecordLayout& layout, bool readOnly, PgTable** out) {
  const QString key = file.location.text() + '/' + file.table;
  auto it = tables_.find(key);
  if (it != tables_.end()) {
    ++it->second->refs;
    *out = it->second.get();
    return {};
  }
  auto& conn = connections_[file.location.text()];
  if (!conn) conn = takePooledConnection(file.location.text());
  if (!conn) {
    // Not reached or refused: the operator is told and may try again, the
    // program goes on (a server is not a file that is missing or damaged).
    QString error;
    bool refused = false;
    PGconn* c = connectToLocation(file.location, &error, &refused);
    if (!c) {
      connections_.erase(file.location.text());
      if (refused) return located(msg::AccessDenied, physical, error);
      return located(msg::LoadError, physical,
                     "no connection to the server of " + file.location.text() + ": " + error);
    }
    conn = std::make_unique<PgConnection>();
    conn->location = file.location;
    conn->conn = c;
    conn->opener = getpid();
  }
  Status s = checkTable(*conn, file.table, layout, physical, readOnly);
  if (!s.ok()) {
    if (conn->refs == 0) {
      PQfinish(conn->conn);
      connections_.erase(file.location.text());
    }
    return s;
  }
  auto t = std::make_unique<PgTable>();
  t->connection = conn.get();
  t->physical = physical;
  t->bare = file.table;
  t->name = pgQuoted(file.location.schema) + "." + pgQuoted(file.table);
  t->refs = 1;
  ++conn->refs;
  *out = t.get();
  tables_.emplace(key, std::move(t));
  return {};
}

void PgSession::releaseTable(PgTable* t) {
  if (!t || --t->refs > 0) return;
  PgConnection* c = t->connection;
  tables_.erase(c->location.text() + '/' + t->bare);
  // The connection stays while the session lives: the next window's open is cheap.
  --c->refs;
}

Status PgSession::checkTable(PgConnection& c, const QString& bare, const RecordLayout& layout,
                             const QString& physical, bool readOnly) {
  Status s = ready(c, msg::AccessError, physical);
  if (!s.ok()) return s;
  const QString checked = bare + '/' + QString::number(quintptr(&layout)) + (readOnly ? "/r" : "/w");
  if (c.checkedTables.value(checked)) return {};
  s = checkTableShape(c, bare, layout, physical, readOnly);
  if (s.ok()) c.checkedTables.insert(checked, true);
  return s;
}

Status PgSession::failure(PgConnection& c, const PGresult* r, int message, const QString& physical) {
  if (PQstatus(c.conn) != CONNECTION_OK) {
    Status s = located(message, physical,
                       "the connection to the server of " + c.location.text() + " was lost (" +
                           pgErrorText(c.conn, r) + ")");
    if (c.inChange) {
      // The server has rolled the change back; nothing of it is stored.
      Status cancelled = s;
      cancelled.message = msg::TransactionCancelled;
      if (doomed_.ok()) doomed_ = cancelled;
      return cancelled;
    }
    return s;
  }
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  Status s = located(message, physical, pgErrorText(c.conn, r));
  if (state && QByteArray(state) == "23505") {
    s.message = msg::DuplicateKey;
    s.value = s.key = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME));
  }
  if (c.inChange && doomed_.ok()) {
    // The server refuses every later statement of the change: it is given up.
    doomed_ = s;
    doomed_.message = msg::TransactionCancelled;
  }
  return s;
}

namespace {
// True when the server has closed an idle connection (restarted, shut down):
// reading what is waiting on it without blocking shows the end.
bool lostWhileIdle(PGconn* c) {
  // The server's farewell (an error message) comes before the end of the
  // connection: read on while there is something to read.
  for (int reads = 0; reads < 4; ++reads) {
    if (PQstatus(c) != CONNECTION_OK) return true;
    pollfd p{PQsocket(c), POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if (!PQconsumeInput(c)) return true;
    while (PGnotify* n = PQnotifies(c)) PQfreemem(n);
  }
  return PQstatus(c) != CONNECTION_OK;
}
}  // namespace

Status PgSession::ready(PgConnection& c, int message, const QString& physical) {
  if (depth_ > 0 && !doomed_.ok()) return doomed_;
  if (!c.inChange && lostWhileIdle(c.conn)) {
    PQreset(c.conn);
    c.prepared.clear();
    if (PQstatus(c.conn) != CONNECTION_OK)
      return located(message, physical,
                     "no connection to the server of " + c.location.text() + ": " +
                         pgErrorText(c.conn));
  }
  if (depth_ > 0 && !c.inChange) {
    PgResult r(PQexec(c.conn, "BEGIN"));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return failure(c, r.get(), message, physical);
    c.inChange = true;
  }
  return {};
}

PgResult PgSession::runOn(PgConnection& c, const QString& sql, const std::vector<QByteArray>& params,
                          int message, const QString& physical, Status* error, bool retried) {
  *error = ready(c, message, physical);
  if (!error->ok()) return nullptr;
  // Rows waiting to be sent go first: the statement sees them.
  if (!c.pending.empty() && !(*error = sendPending(c)).ok()) return nullptr;
  auto it = c.prepared.find(sql);
  if (it == c.prepared.end()) {
    const QByteArray name = "t4e_" + QByteArray::number(c.nextStatement++);
    PgResult p(PQprepare(c.conn, name.constData(), sql.toUtf8().constData(), int(params.size()), nullptr));
    if (PQresultStatus(p.get()) != PGRES_COMMAND_OK) {
      *error = failure(c, p.get(), message, physical);
      return nullptr;
    }
    it = c.prepared.insert(sql, name);
  }
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const QByteArray& v : params) values.push_back(v.constData());
  PgResult r(PQexecPrepared(c.conn, it.value().constData(), int(params.size()), values.data(),
                            nullptr, nullptr, 0));
  const ExecStatusType st = PQresultStatus(r.get());
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && PQstatus(c.conn) != CONNECTION_OK &&
      !c.inChange && sql.startsWith("SELECT") && !retried) {
    // A read outside any change is tried once more on a new connection: the
    // server may have gone and come back since the last action.
    PQreset(c.conn);
    c.prepared.clear();
    if (PQstatus(c.conn) == CONNECTION_OK) return runOn(c, sql, params, message, physical, error, true);
  }
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
    *error = failure(c, r.get(), message, physical);
    return nullptr;
  }
  return r;
}

PgResult PgSession::run(PgTable& t, const QString& sql, const std::vector<QByteArray>& params,
                        int message, Status* error) {
  return runOn(*t.connection, sql, params, message, t.physical, error);
}

// ---------------------------------------------------------------- changes

Status PgSession::begin() {
  if (depth_ == 0) doomed_ = {};
  ++depth_;
  return {};
}

Status PgSession::endChange(bool keep) {
  Status result = keep ? doomed_ : Status();
  // Every connection's rows are sent before any of them commits.
  for (auto& [text, c] : connections_) {
    if (keep && result.ok() && c->inChange && !c->pending.empty()) result = sendPending(*c);
    c->pending.clear();
    c->lastNumber.clear();
  }
  for (auto& [text, c] : connections_) {
    if (!c->inChange) continue;
    c->inChange = false;
    c->numbering.clear();
    const bool store = keep && result.ok();
    PgResult r(PQexec(c->conn, store ? "COMMIT" : "ROLLBACK"));
    if (store && PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      Status s = failure(*c, r.get(), msg::TransactionCancelled, c->location.text());
      s.message = msg::TransactionCancelled;
      result = s;
    }
  }
  doomed_ = {};
  return result;
}

Status PgSession::commit() {
  if (depth_ == 0) return {};
  if (--depth_ > 0) return {};
  return endChange(true);
}

void PgSession::rollback() {
  if (depth_ == 0) return;
  if (--depth_ > 0) {
    if (doomed_.ok()) doomed_ = fileStatus(msg::UpdateError, {}, "the change was cancelled");
    return;
  }
  endChange(false);
}

}  // namespace t4e
