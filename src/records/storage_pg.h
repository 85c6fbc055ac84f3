#pragma once
// The server side of the storage layer: the files of a server location are tables
// of the office's schema on a PostgreSQL server, reached through libpq. Only
// storage_pg*.cpp and server_setup.cpp include this header.
#include <libpq-fe.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "records/pg_location.h"
#include "records/storage_engine.h"

namespace t4e {

struct PgLayoutSql;

struct PgResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

// Connects to a location: the URI with this program's defaults (a time limit,
// its name, UTF-8). *error receives the library's text when it fails, and
// *refused (when given) whether the server refused the login.
PGconn* connectToLocation(const ServerLocation& location, QString* error, bool* refused = nullptr);
// The first line of the library's or the server's text.
QString pgErrorText(PGconn* c, const PGresult* r = nullptr);

// One server location's connection in a session.
struct PgConnection {
  ServerLocation location;
  PGconn* conn = nullptr;
  bool inChange = false;                // BEGIN sent for the session's change
  QHash<QString, bool> numbering;       // tables whose numbering this change holds
  // Rows inserted in the change and not yet sent, by table: they go in one COPY
  // before the next statement on the connection, when a batch is full, or at the
  // end of the change (storage_pg_bulk.cpp).
  struct PendingRows {
    QString physical;
    QString bare;
    const RecordLayout* layout = nullptr;
    QByteArray lines;
    int rows = 0;
  };
  std::map<QString, PendingRows> pending;
  QHash<QString, int64_t> lastNumber;  // per table: the highest number this change holds
  QHash<QString, QByteArray> prepared;  // statement name by SQL text
  int nextStatement = 1;
  int refs = 0;
  QHash<QString, bool> checkedTables;  // tables found matching their layout
  long opener = 0;                      // the process that opened it
};

// Connections left by closed sessions (storage_pg_pool.cpp): one is taken for a
// location when there is one, and given back when the session ends.
std::unique_ptr<PgConnection> takePooledConnection(const QString& location);
void poolConnection(std::unique_ptr<PgConnection> c);

// One table open in a session, shared by the logical files over it.
struct PgTable {
  PgConnection* connection = nullptr;
  QString physical;  // the physical name, as messages show it
  QString bare;      // "t4ep120"
  QString name;      // "schema"."t4ep120"
  int refs = 0;
};

class PgSession : public StorageEngine {
 public:
  PgSession();
  ~PgSession() override;

  Status openFile(FileBase& f, const QString& physicalName) override;
  void closeFile(FileBase& f) override;
  Status begin() override;
  Status commit() override;
  void rollback() override;
  Status insert(FileBase& f) override;
  Status update(FileBase& f) override;
  Status remove(FileBase& f) override;
  Status fetch(FileBase& f, int key, const std::vector<KeyValue>& values) override;
  Status readChunk(FileBase& f, bool forward) override;
  int64_t count(FileBase& f, bool inRange) override;
  int64_t countBefore(FileBase& f, const std::vector<KeyValue>& start) override;
  Status removeRange(FileBase& f) override;
  Status keyMarks(FileBase& f, KeyMarks* marks) override;

 private:
  Status attachTable(const ServerFile& file, const QString& physical, const RecordLayout& layout,
                     bool readOnly, PgTable** out);
  void releaseTable(PgTable* t);
  Status checkTable(PgConnection& c, const QString& bare, const RecordLayout& layout,
                    const QString& physical, bool readOnly);
  // On a table's first open (storage_pg_check.cpp): it is the program's own for
  // the layout (columns, keys, nothing else on it or in its schema), and the
  // role may use it; refused with a message naming it, nothing changed.
  Status checkTableShape(PgConnection& c, const QString& bare, const RecordLayout& layout,
                         const QString& physical, bool readOnly);
  // Before a statement: the change's state, a reconnect when the connection was
  // lost between actions, and the change's BEGIN on this connection.
  Status ready(PgConnection& c, int message, const QString& physical);
  // Runs one statement, prepared once per connection. Null with *error set when
  // it fails (the connection's loss and an aborted change are noted).
  PgResult run(PgTable& t, const QString& sql, const std::vector<QByteArray>& params, int message,
               Status* error);
  PgResult runOn(PgConnection& c, const QString& sql, const std::vector<QByteArray>& params,
                 int message, const QString& physical, Status* error, bool retried = false);
  Status failure(PgConnection& c, const PGresult* r, int message, const QString& physical);
  Status endChange(bool keep);
  // Inserts within a change through the connection's pending rows; sends them.
  Status insertPending(FileBase& f, PgTable& t, bool numbered);
  Status sendPending(PgConnection& c);
  // Puts a row into a record, checking every value against its field first.
  Status loadRow(const PGresult* r, int row, const FileBase& f, void* record) const;
  // A jump to an offset: the position becomes the record before it.
  Status placeAtOffset(FileBase& f);
  Status insertRow(FileBase& f, PgTable& t, const QString& sql, const std::vector<QByteArray>& params,
                   bool numbered);
  Status deleteChildren(PgTable& parent, const CascadeRule& rule, int64_t parentValue);

  std::map<QString, std::unique_ptr<PgConnection>> connections_;  // by location text
  std::map<QString, std::unique_ptr<PgTable>> tables_;            // by location text + table
  int depth_ = 0;
  Status doomed_;  // why the change in progress can no longer be stored
};

}  // namespace t4e
