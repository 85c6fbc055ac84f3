/*
 * Prepares an office's schema on a PostgreSQL server and moves an office's records from one data
 * location to another. The setup checks names, text encoding and the schema's contents, then makes
 * the schema, tables, role and grants inside one transaction, so a failed step leaves nothing
 * behind. The move opens source and target in sessions of their own, insists that the target's
 * payer and recipient files are empty, and copies both in one change of the target. Both report
 * failure as false with a reason in *problem, which must not be null.
 */
#include "records/server_setup.h"
#include "records/file_walk.h"

#include <QStringList>

#include "records/data_directory.h"

#include "records/file_messages.h"
#include "records/leftover_files.h"
#include "records/records.h"
#include "records/storage.h"
#include "records/storage_pg.h"
#include "records/storage_pg_sql.h"

namespace t4e {
namespace {

// The files of the data model that live in a data location.
struct DataFile {
  const char* name;
  const RecordLayout& (*layout)();
};
// The setup makes a table for each entry and grants rights on all of them, so an entry added here
// reaches both steps. moveOffice() does not read this list: it names its files itself.
const DataFile kDataFiles[] = {{kPayerFileName, payerLayout},
                               {kEmployeeFileName, employeeLayout},
                               {kImportMarkFileName, importMarkLayout}};

// Owns the connection: the destructor closes it on each return path, and the server drops a
// transaction still open then. PQfinish accepts null, so a failed connect needs no case of its
// own.
struct Connection {
  PGconn* c = nullptr;
  ~Connection() { PQfinish(c); }
  bool run(const QString& sql, const std::vector<QByteArray>& params, QString* error,
           PgResult* out = nullptr) {
    // These pointers go into the byte arrays of `params`, which must outlive the call.
    std::vector<const char*> values;
    for (const QByteArray& p : params) values.push_back(p.constData());
    PgResult r(PQexecParams(c, sql.toUtf8().constData(), int(params.size()), nullptr, values.data(),
                            nullptr, nullptr, 0));
    const ExecStatusType st = PQresultStatus(r.get());
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
      *error = pgErrorText(c, r.get());
      return false;
    }
    if (out) *out = std::move(r);
    return true;
  }
};

// Takes a to z, 0 to 9 and _, no digit in front, and at most 63 characters, the length PostgreSQL
// keeps of a name. The test against 127 bars accented letters, which isLower() accepts. So
// "office_1" passes, while "1office" and "Office" do not; names given by the user are put in lower
// case first.
bool validRoleName(const QString& name) {
  for (const QChar ch : name)
    if (!(ch.isLower() || ch.isDigit() || ch == '_') || ch.unicode() > 127) return false;
  return !name.isEmpty() && name.size() <= 63 && !name.front().isDigit();
}

}  // namespace

bool setUpServerLocation(const ServerLocation& location, const QString& roleName, QString* report,
                         QString* problem, const QString& grantTo) {
  // The default name is checked like a given one: a schema name of 56 characters would make a role
  // name of 56 + 8 = 64, one too many.
  const QString role = roleName.isEmpty() ? location.schema + "_station" : roleName.toLower();
  if (!validRoleName(role)) {
    *problem = "the role name \"" + roleName + "\" is not a plain name (letters, digits and _)";
    return false;
  }
  QStringList grantees;
  for (const QString& g : grantTo.split(',', Qt::SkipEmptyParts)) {
    if (!validRoleName(g.trimmed().toLower())) {
      *problem = "the role name \"" + g + "\" is not a plain name (letters, digits and _)";
      return false;
    }
    grantees << g.trimmed().toLower();
  }
  Connection db;
  QString error;
  db.c = connectToLocation(location, &error);
  if (!db.c) {
    *problem = "no connection to the server of " + location.text() + ": " + error;
    return false;
  }
  const QString schema = pgQuoted(location.schema);
  const QByteArray schemaName = location.schema.toUtf8();
  // Failures after BEGIN leave through here, so that the steps already done are undone.
  auto fail = [&](const QString& what) {
    *problem = what;
    PQclear(PQexec(db.c, "ROLLBACK"));
    return false;
  };
  // Every character the program accepts (the Windows-1252 repertoire) must be
  // storable: the database holds UTF-8.
  const QString encoding = QString::fromUtf8(PQparameterStatus(db.c, "server_encoding"));
  if (encoding != "UTF8") {
    *problem = "the database holds " + encoding +
               " text, in which not every name can be stored: use a database made with ENCODING 'UTF8'";
    return false;
  }
  if (!db.run("BEGIN", {}, &error)) return fail(error);
  PgResult tables;
  // What the tables' check on opening refuses in the schema is refused here.
  if (!db.run(kSchemaObjectsSql, {schemaName, QByteArray()}, &error, &tables)) return fail(error);
  QStringList foreign;
  for (int i = 0; i < PQntuples(tables.get()); ++i) {
    if (PQgetisnull(tables.get(), i, 0)) continue;
    const QString t = QString::fromUtf8(PQgetvalue(tables.get(), i, 1));
    // In PostgreSQL's catalogue "r" is an ordinary table, so a view or a sequence counts as
    // foreign even under the name of an office table.
    if (!officeTableName(t) || QByteArray(PQgetvalue(tables.get(), i, 2)) != "r") foreign << t;
  }
  if (!foreign.isEmpty())
    return fail("the schema " + location.schema + " holds other tables (" + foreign.join(", ") +
                "): choose a schema of its own for the office");
  QStringList done;
  if (!db.run("CREATE SCHEMA IF NOT EXISTS " + schema, {}, &error)) return fail(error);
  done << "schema " + location.schema;
  QStringList qualified;
  for (const DataFile& f : kDataFiles) {
    const QString bare = serverTableName(f.name);
    const QString table = schema + "." + pgQuoted(bare);
    const PgLayoutSql& sql = pgSqlFor(f.layout());
    if (!db.run(sql.createTable.arg(table), {}, &error)) return fail(error);
    for (const QString& index : sql.createIndexes)
      if (!db.run(index.arg(table, bare), {}, &error)) return fail(error);
    done << "table " + location.schema + "." + bare + " (" + f.name + ", " +
                QString::number(sql.createIndexes.size() + 1) + " keys)";
    qualified << table;
  }
  PgResult exists;
  // CREATE ROLE has no IF NOT EXISTS, and roles belong to the whole server, not to one database,
  // so the role may be there already. It is then kept and only receives the grants below.
  if (!db.run("SELECT 1 FROM pg_roles WHERE rolname = $1", {role.toUtf8()}, &error, &exists))
    return fail(error);
  if (PQntuples(exists.get()) == 0) {
    if (!db.run("CREATE ROLE " + pgQuoted(role) + " NOLOGIN", {}, &error)) return fail(error);
    done << "role " + role;
  }
  if (!db.run("GRANT USAGE ON SCHEMA " + schema + " TO " + pgQuoted(role), {}, &error) ||
      !db.run("GRANT SELECT, INSERT, UPDATE, DELETE ON " + qualified.join(", ") + " TO " +
                  pgQuoted(role),
              {}, &error))
    return fail(error);
  done << "rights of " + role + ": use of the schema; read, add, change and delete rows";
  // A grantee must already exist on the server: a GRANT to an unknown role fails and undoes the
  // whole setup.
  for (const QString& g : grantees) {
    if (!db.run("GRANT " + pgQuoted(role) + " TO " + pgQuoted(g), {}, &error)) return fail(error);
    done << "role " + role + " granted to " + g;
  }
  if (!db.run("COMMIT", {}, &error)) return fail(error);
  if (report) *report = done.join('\n');
  return true;
}

// A failed connection or query gives false as well, so false alone does not prove that the table
// is missing.
bool serverTableExists(const ServerLocation& location, const QString& table) {
  Connection db;
  db.c = connectToLocation(location, nullptr);
  if (!db.c) return false;
  PgResult r;
  QString error;
  return db.run("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE n.nspname = $1 AND c.relname = $2",
                {location.schema.toUtf8(), table.toUtf8()}, &error, &r) &&
         PQntuples(r.get()) == 1;
}

namespace {
QString locationDir(const QString& text) { return text.endsWith('/') ? text : text + '/'; }

// The file layer's message as one line of plain words: its caption and text,
// without the window's closing words.
QString describe(const Status& s) { return batchText(s); }

// The office at a location as it is named in messages: as it was given.
QString officeAt(const QString& text) { return "the office at " + text + " is not empty"; }

// Inserts the records in primary key order and counts them in *copied. Must run inside a
// transaction of the target, since only its rollback takes back the records stored before a
// failure.
template <class R>
bool copyAll(File<R>& in, File<R>& out, const QString& to, int64_t* copied, QString* problem) {
  in.setOrder(in.layout().primaryKey());
  FileWalk walk(in);
  while (walk.next()) {
    out.rec = in.rec;
    const Status s = out.insert();
    if (!s.ok()) {
      // The target was empty when the change began: a number taken there since is
      // another move (or station) storing into the same office.
      *problem = s.message == msg::DuplicateKey ? officeAt(to) : describe(s);
      return false;
    }
    ++*copied;
  }
  // The loop also ends when a read fails; without this check part of a file would be committed as
  // the whole.
  if (!walk.status().ok()) {
    *problem = describe(walk.status());
    return false;
  }
  return true;
}

template <class R>
bool isEmpty(File<R>& out, const QString& to, QString* problem) {
  // A negative count means that counting failed, which must not pass for an empty file.
  const int64_t n = out.count();
  if (n == 0) return true;
  *problem = n < 0 ? describe(countFailed(out))
                   : officeAt(to) + " (it holds " + layoutOf<R>().label + " records): an office moves only into empty files";
  return false;
}

// Removes the data files a failed move made in a folder that had none.
void removeMadeFiles(const QStringList& made) {
  for (const QString& path : made) removeDatabaseFile(path);
}
}  // namespace

bool moveOffice(const QString& from, const QString& to, OfficeMoveResult* result, QString* problem) {
  OfficeMoveResult r;
  const QString fromDir = locationDir(from), toDir = locationDir(to);
  // The target's files are made only when the source can be read.
  QStringList made;
  bool done = false;
  {
    // The sessions and files live in this block so that they are gone before removeMadeFiles()
    // deletes anything. With a session for each side, the change covers the target alone.
    Session source, target;
    File<Payer> inPayers(source, fromDir + kPayerFileName);
    File<Employee> inRecipients(source, fromDir + kEmployeeFileName);
    inPayers.setReadOnly(true);
    inRecipients.setReadOnly(true);
    Status s = inPayers.open();
    if (s.ok()) s = inRecipients.open();
    if (!s.ok()) {
      *problem = describe(s);
      return false;
    }
    File<Payer> payers(target, toDir + kPayerFileName);
    File<Employee> recipients(target, toDir + kEmployeeFileName);
    // Must run before the target is opened, which makes missing files. Only files absent now are
    // listed, so a failed move does not delete one that was there before.
    for (FileBase* f : {static_cast<FileBase*>(&payers), static_cast<FileBase*>(&recipients)})
      if (!isServerLocation(toDir) && !dataFileExists(f->name())) made << f->name();
    // The target's files are opened before the change: a folder's engine opens no
    // file in the middle of one.
    s = payers.open();
    if (s.ok()) s = recipients.open();
    if (!s.ok()) {
      *problem = describe(s);
    } else if (isEmpty(payers, to, problem) && isEmpty(recipients, to, problem)) {
      Transaction t(target);
      if (!t.status().ok()) {
        *problem = describe(t.status());
      } else if (copyAll(inPayers, payers, to, &r.payers, problem) &&
                 copyAll(inRecipients, recipients, to, &r.recipients, problem)) {
        s = t.commit();
        if (s.ok()) {
          done = true;
        } else {
          *problem = s.message == msg::DuplicateKey ? officeAt(to) : describe(s);
        }
      }
    }
  }
  if (!done) {
    removeMadeFiles(made);
    return false;
  }
  // The counts are handed over only after the commit; on failure *result keeps what it held.
  if (result) *result = r;
  return true;
}

}  // namespace t4e
