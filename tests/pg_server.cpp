/*
 * Runs a throwaway PostgreSQL server for the tests, with its data, log and socket in one temporary
 * folder. init creates the cluster, starts it and makes the office database; newLocation then
 * gives each caller a schema of its own. shared first tries the server whose folder fixtureStart
 * wrote to the pointer file, and otherwise starts one for this process. owner_ decides who cleans
 * up: the destructor stops the server and removes the folder only when it is set. A detached
 * watcher does the same once the watched process is gone.
 */
#include "pg_server.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <pwd.h>
#include <unistd.h>

#include "records/data_directory.h"
#include "records/server_setup.h"

namespace {

// Filled when shared fails to start a server and read by skipReason.
QString g_skip;

constexpr int kPort = 54329;  // names the socket only: the server listens on no network

// Versions are compared as numbers, so 16 comes before 9, which text order would reverse. The
// first folder holding pg_ctl wins. A pg_ctl on the PATH is followed through its links, because
// initdb is expected beside it.
QString findBin() {
  QDir lib("/usr/lib/postgresql");
  QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
    return a.toInt() > b.toInt();
  });
  for (const QString& v : versions)
    if (QFile::exists(lib.filePath(v + "/bin/pg_ctl"))) return lib.filePath(v + "/bin");
  const QString onPath = QStandardPaths::findExecutable("pg_ctl");
  return onPath.isEmpty() ? QString() : QFileInfo(onPath).canonicalPath();
}

bool asRoot() { return geteuid() == 0; }

}  // namespace

// The first item is the program, so command must not be empty. As root, {"cp", a, b} becomes
// runuser -u postgres -- cp a b. Running longer than two minutes counts as failure, as does any
// exit code but 0; output gets what was printed either way, for use in messages.
bool PgTestServer::runAsServerUser(const QStringList& command, QString* output) const {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  QStringList args = command;
  QString program = args.takeFirst();
  if (asRoot()) {
    args = QStringList{"-u", "postgres", "--", program} + args;
    program = "runuser";
  }
  p.start(program, args);
  const bool done = p.waitForFinished(120000);
  if (output) *output = QString::fromLocal8Bit(p.readAll()).trimmed();
  return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Stops at the first step that fails and puts the reason in problem, which must not be null. A
// watchPid of 0 or less starts no watcher.
bool PgTestServer::init(QString* problem, long watchPid) {
  bin_ = findBin();
  if (bin_.isEmpty()) {
    *problem = "no PostgreSQL server is installed (scripts/install-deps.sh installs it)";
    return false;
  }
  if (asRoot() && !getpwnam("postgres")) {
    *problem = "the user postgres is missing, and the server refuses to run as root";
    return false;
  }
  // As root the folder is handed to the user postgres, who must reach it: /tmp
  // always lets it through, a private TMPDIR may not.
  QTemporaryDir temp((asRoot() ? QString("/tmp") : QDir::tempPath()) + "/t4e-pg-XXXXXX");
  // The folder must outlive this local object; removing it is left to the destructor and the
  // watcher.
  temp.setAutoRemove(false);
  if (!temp.isValid()) {
    *problem = "no temporary folder";
    return false;
  }
  dir_ = temp.path();
  QDir().mkpath(dir_ + "/sock");
  // initdb and the server run as postgres and must create files in both folders.
  if (asRoot()) {
    const passwd* pw = getpwnam("postgres");
    for (const QString& d : {dir_, dir_ + "/sock"})
      if (chown(d.toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0) {
        *problem = "cannot give " + d + " to the user postgres";
        return false;
      }
  }
  QString out;
  // The C locale keeps sorting the same on every machine, and -N skips waiting for the disk, which
  // data this short-lived does not need.
  if (!runAsServerUser({bin_ + "/initdb", "-D", dir_ + "/data", "-A", "trust", "-U", "t4e",
                        "-E", "UTF8", "--locale=C", "-N"},
                       &out)) {
    *problem = "initdb failed: " + out.right(300);
    return false;
  }
  // One user checks its password, for the test of a refused one.
  QFile hba(dir_ + "/data/pg_hba.conf");
  hba.open(QIODevice::ReadOnly);
  // The server uses the first rule that matches. The password user's line therefore goes above the
  // rules from initdb; below them, a wrong password would be let in. It must be written before the
  // start, when the file is read.
  const QByteArray rules = hba.readAll();
  hba.close();
  if (asRoot()) {
    // Written back by the server's user, who owns the file.
    QFile tmp(dir_ + "/hba.new");
    tmp.open(QIODevice::WriteOnly);
    tmp.write(QByteArray("local all ") + kPasswordUser + " scram-sha-256\n" + rules);
    tmp.close();
    runAsServerUser({"cp", dir_ + "/hba.new", dir_ + "/data/pg_hba.conf"}, &out);
  } else {
    hba.open(QIODevice::WriteOnly | QIODevice::Truncate);
    hba.write(QByteArray("local all ") + kPasswordUser + " scram-sha-256\n" + rules);
    hba.close();
  }
  port_ = kPort;
  // Set before the start, so that a failure from here on still has the destructor stop the server
  // and remove the folder.
  owner_ = true;
  if (!start()) {
    QFile log(dir_ + "/log");
    log.open(QIODevice::ReadOnly);
    *problem = "the server did not start: " + QString::fromLocal8Bit(log.readAll()).right(400);
    return false;
  }
  if (watchPid > 0) {
    // Stops the server and removes its folder when the watched process ends in
    // any way (this test program, or ctest for the shared server).
    const QString pg = (asRoot() ? "runuser -u postgres -- " : "") + bin_ + "/pg_ctl";
    // Its output goes nowhere: it must not hold the pipes of whoever started us.
    QProcess watcher;
    watcher.setProgram("sh");
    // kill -0 sends no signal and only tells whether the process exists, checked once a second.
    // The last two values go in with one arg call, so a percent sign in the first cannot be taken
    // for a placeholder.
    watcher.setArguments({"-c", QString("while kill -0 %1 2>/dev/null; do sleep 1; done; "
                                        "%2 -D '%3/data' -m immediate stop >/dev/null 2>&1; "
                                        "rm -rf '%3'")
                                    .arg(watchPid).arg(pg, dir_)});
    watcher.setStandardInputFile(QProcess::nullDevice());
    watcher.setStandardOutputFile(QProcess::nullDevice());
    watcher.setStandardErrorFile(QProcess::nullDevice());
    watcher.startDetached();
  }
  QString error;
  // The database comes first: exec sends the second statement through office, which must exist by
  // then.
  if (!exec("CREATE DATABASE office", &error) ||
      !exec(QString("CREATE ROLE %1 LOGIN PASSWORD 'right'").arg(kPasswordUser), &error)) {
    *problem = "the test database could not be made: " + error;
    return false;
  }
  return true;
}

// With -w, success means the server accepts connections; its 60 seconds lie within the two minutes
// of runAsServerUser. Turning off fsync and full_page_writes gives up crash protection for speed.
bool PgTestServer::start() {
  QString out;
  return runAsServerUser({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-l", dir_ + "/log", "-w", "-t", "60",
                          "-o",
                          QString("-k %1/sock -p %2 -c listen_addresses='' -c fsync=off "
                                  "-c max_connections=200 -c full_page_writes=off")
                              .arg(dir_)
                              .arg(port_),
                          "start"},
                         &out);
}

// Fast mode ends open sessions instead of waiting for them. The folder stays, so start can bring
// the same data back.
bool PgTestServer::stop() {
  QString out;
  return runAsServerUser({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "fast", "-w", "stop"}, &out);
}

PgTestServer::~PgTestServer() {
  if (!owner_) return;
  stop();
  QDir(dir_).removeRecursively();
}

QString PgTestServer::uriAs(const QString& user) const {
  return QString("postgresql://%1@/office?host=%2/sock&port=%3").arg(user, dir_).arg(port_);
}

QString PgTestServer::uri() const { return uriAs("t4e"); }

// Each call has its own connection, so session settings do not carry over to the next. A statement
// starting with exactly "CREATE DATABASE" goes through the postgres database, since office may not
// exist yet.
bool PgTestServer::exec(const QString& sql, QString* error) const {
  const QByteArray conninfo =
      QString("host=%1/sock port=%2 user=t4e dbname=%3").arg(dir_).arg(port_)
          .arg(sql.startsWith("CREATE DATABASE") ? "postgres" : "office").toUtf8();
  PGconn* c = PQconnectdb(conninfo.constData());
  bool ok = PQstatus(c) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  // The message belongs to the connection and must be copied before PQfinish, which is also due
  // after a failed connect.
  if (!ok && error) *error = QString::fromUtf8(PQerrorMessage(c)).trimmed();
  PQfinish(c);
  return ok;
}

// The process id keeps test programs on one server apart, and the counter keeps calls apart: the
// second call in process 4711 gives office_4711_2. Returns an empty string if the schema cannot be
// set up.
QString PgTestServer::newLocation() {
  const QString schema = QString("office_%1_%2").arg(getpid()).arg(++schemas_);
  const QString location = uri() + "#" + schema;
  t4e::ServerLocation loc;
  t4e::parseServerLocation(location, &loc);
  QString report, problem;
  if (!t4e::setUpServerLocation(loc, QString(), &report, &problem)) return {};
  return location;
}

// The port must be the one the server was started with, as it is part of the socket's name. PQping
// only asks whether connections are accepted, without logging in.
bool PgTestServer::attach(const QString& dir) {
  dir_ = dir;
  port_ = kPort;
  bin_ = findBin();
  const QByteArray conninfo = QString("host=%1/sock port=%2 user=t4e dbname=office").arg(dir_).arg(port_).toUtf8();
  return PQping(conninfo.constData()) == PQPING_OK;
}

namespace {
QString pointerFile() { return QStringLiteral(PG_SERVER_POINTER); }
}  // namespace

// The static is set up once, so a failure is kept too: later calls return null without another
// try.
PgTestServer* PgTestServer::shared() {
  static std::unique_ptr<PgTestServer> server = [] {
    std::unique_ptr<PgTestServer> s(new PgTestServer);
    QFile pointer(pointerFile());
    if (pointer.open(QIODevice::ReadOnly)) {
      const QString dir = QString::fromUtf8(pointer.readAll()).trimmed();
      if (!dir.isEmpty() && s->attach(dir)) return s;
    }
    // A failed attach has already filled in the folder of a server that does not answer, so init
    // begins with a new object.
    s.reset(new PgTestServer);
    if (!s->init(&g_skip, getpid())) s.reset();
    return s;
  }();
  return server.get();
}

QString PgTestServer::skipReason() {
  return g_skip.isEmpty() ? QString("no PostgreSQL server could be started") : g_skip;
}

// Can run beside the shared server on the same port number, because each socket lies in its own
// folder.
std::unique_ptr<PgTestServer> PgTestServer::startPrivate(QString* problem) {
  std::unique_ptr<PgTestServer> s(new PgTestServer);
  if (!s->init(problem, getpid())) return nullptr;
  return s;
}

// Watches the parent process, since this program itself ends at once. The old pointer goes first,
// so a failed start cannot leave the tests pointed at an earlier server. Returns 0 even then, to
// let the tests run.
int PgTestServer::fixtureStart(const QString& pointer) {
  PgTestServer s;
  QString problem;
  QFile::remove(pointer);
  if (!s.init(&problem, getppid())) {
    // The tests then start their own server or skip with the reason.
    std::printf("no shared PostgreSQL server: %s\n", qUtf8Printable(problem));
    // init can fail before it sets owner_, when the destructor would do nothing, so the cleanup is
    // done here.
    if (!s.dir_.isEmpty()) {
      s.stop();
      QDir(s.dir_).removeRecursively();
    }
    return 0;
  }
  s.owner_ = false;  // it outlives this program, until fixtureStop
  QFile f(pointer);
  f.open(QIODevice::WriteOnly);
  f.write(s.dir_.toUtf8());
  std::printf("PostgreSQL test server in %s\n", qUtf8Printable(s.dir_));
  return 0;
}

// The pointer is removed before the server stops, so a program starting meanwhile does not pick it
// up. No pointer file means nothing to stop.
int PgTestServer::fixtureStop(const QString& pointer) {
  QFile f(pointer);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  PgTestServer s;
  s.dir_ = QString::fromUtf8(f.readAll()).trimmed();
  f.close();
  QFile::remove(pointer);
  // Must come before owner_ is set: Qt takes an empty path as the current folder, which the
  // destructor would then remove.
  if (s.dir_.isEmpty()) return 0;
  s.bin_ = findBin();
  s.owner_ = true;  // the destructor stops it and removes the folder
  return 0;
}

// An empty result means no server or no schema; the run's data directory is then left as it was.
QString useFreshServerOffice() {
  PgTestServer* server = PgTestServer::shared();
  if (!server) return {};
  const QString location = server->newLocation();
  if (location.isEmpty()) return {};
  t4e::useDataDirectoryForRun(location);
  return location;
}

// For Folder the server is not even looked for. Any other engine switches the run to a new schema
// as a side effect, and false means that could not be done.
bool useEngine(TestEngine engine) {
  return engine == TestEngine::Folder || !useFreshServerOffice().isEmpty();
}
