/*
 * Keeps a test program away from the user's own files and gives tests ways to inspect, damage and
 * lock data files. A static object redirects the home, settings and data folders before main runs;
 * ScratchDir then moves the process into a folder of its own and points the shared globals at it.
 * Both are process-wide, so tests in one process cannot use different folders at the same time.
 * The file helpers open and close the file within each call, while forkLockHolder leaves a child
 * running that the caller must kill.
 */
#include "test_support.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "records/key_repair.h"
#include "shell/globals.h"

namespace {
// Before any test runs: HOME, the settings and the data of this test program go to
// a temporary folder, inherited by the t4e-cli processes that tests start.
struct TestHome {
  TestHome() {
    // The process id keeps test programs that run side by side in separate folders.
    const QByteArray home = QDir::tempPath().toUtf8() + "/t4e-test-home-" + QByteArray::number(getpid());
    QDir().mkpath(QString::fromUtf8(home) + "/config");
    QDir().mkpath(QString::fromUtf8(home) + "/data");
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    // A value set in the developer's shell would otherwise reach the tests and the processes they
    // start.
    unsetenv("T4E_WORKDIR");
    path = QString::fromUtf8(home);
    // The toolkit keeps its own settings (the file dialogs' last folder) in a path it
    // fixes on first use. Fix it here, or it lands in whichever scratch folder a window
    // test had set as the settings home and recreates that folder after it was removed.
    for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(f, QSettings::UserScope, path + "/config");
  }
  // Runs at the normal end of the program. The child made by forkLockHolder ends by _exit or a
  // signal, neither of which runs destructors, so it cannot remove the folder under its parent.
  ~TestHome() { QDir(path).removeRecursively(); }
  QString path;
};
const TestHome testHome;
}  // namespace

// The old current folder is read in the initialiser list, before the body moves away from it.
ScratchDir::ScratchDir() : dir_(std::make_unique<QTemporaryDir>()), previous_(QDir::currentPath()) {
  QDir::setCurrent(dir_->path());
  t4e::globals().reset();
  const QString p = path();
  t4e::globals().update([&](t4e::GlobalValues& g) {
    g.startDir = p;
    g.dataPath = p;
    g.fileParent = p + "T4EP120.TPS";
    g.fileChild = p + "T4EC120.TPS";
  });
}

// The body runs before the members are destroyed, so the process has left the folder when
// QTemporaryDir removes it.
ScratchDir::~ScratchDir() { QDir::setCurrent(previous_); }

QString ScratchDir::path() const { return dir_->path() + "/"; }

QString ScratchDir::file(const QString& name) const { return path() + name; }

QString ScratchDir::makeDir(const QString& name) const {
  // cleanPath drops a trailing slash, so "a" and "a/" both end in exactly one.
  const QString dir = QDir::cleanPath(path() + name) + "/";
  QDir().mkpath(dir);
  return dir;
}

void addTableCheck(const QString& path, const QString& table, const QString& check) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
  // Raising the schema version makes connections that are already open read the changed table
  // definition.
  const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  // Edits the stored CREATE TABLE text: the last character, the closing parenthesis, is cut and
  // put back after the check. "CREATE TABLE t(a)" with the check "a > 0" becomes "CREATE TABLE
  // t(a, CHECK (a > 0))". The statement must therefore end in that parenthesis, and a single quote
  // inside the check must be doubled.
  const QString sql = "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = substr(sql, 1, length(sql) - 1) || "
                      "', CHECK (" + check + "))' WHERE type = 'table' AND name = '" + table + "'; "
                      "PRAGMA schema_version = " + QString::number(version + 1) + "; PRAGMA writable_schema = OFF;";
  sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fileHash(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString integrityCheck(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  QString result;
  // Without the create flag a missing file is an error and not a new empty database; write access
  // is needed for the rollback.
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    // Must come before the check, which cannot compare the keys of an index whose collation is
    // unknown.
    t4e::registerKeyCollations(db);
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  }
  // The error text belongs to the connection, so it is read before the close.
  if (result.isEmpty()) result = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return result;
}

namespace {
// The first integer of the first row of a query on a file (0 when there is none).
int queryNumber(const QString& path, const char* sql, const char* parameter = nullptr) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int n = 0;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
    if (parameter) sqlite3_bind_text(st, 1, parameter, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}
}  // namespace

bool overwritePage(const QString& path, int page) {
  const int pageSize = queryNumber(path, "PRAGMA page_size");
  QFile f(path);
  // Page 0, which damagePage passes on for an unknown object, is refused here.
  if (page < 1 || pageSize < 1 || !f.open(QIODevice::ReadWrite)) return false;
  // Pages count from 1: with pages of 4096 bytes, page 3 starts at 8192.
  return f.seek(qint64(page - 1) * pageSize) && f.write(QByteArray(pageSize, char(0x5A))) == pageSize;
}

bool damagePage(const QString& path, const char* object) {
  return overwritePage(path, queryNumber(path, "SELECT rootpage FROM sqlite_master WHERE name = ?", object));
}

bool countAChange(const QString& path) {
  QFile f(path);
  constexpr qint64 kChangeCounter = 24;
  QByteArray counter(4, 0);
  if (!f.open(QIODevice::ReadWrite) || !f.seek(kChangeCounter) || f.read(counter.data(), 4) != 4) return false;
  // The counter is big-endian, so its last byte is the lowest. From FF it goes to 00 without a
  // carry, which still differs from the old value, and a difference is all a reader looks for.
  counter[3] = char(counter[3] + 1);
  // Reading moved the position on by four bytes, so it is set back first.
  return f.seek(kChangeCounter) && f.write(counter) == 4;
}

int forkLockHolder(const QString& path) {
  const QByteArray file = path.toLocal8Bit();
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open(file.constData(), O_RDWR | O_CREAT, 0600);
    // Start and length stay zero, which covers the whole file however long it grows; this kind of
    // lock also requires a zero process id.
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // Does not wait: a lock held elsewhere gives 'n' at once. The lock lasts as long as the child
    // keeps the file open.
    const char ok = fd >= 0 && fcntl(fd, F_OFD_SETLK, &l) == 0 ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    alarm(60);  // never outlives a test that failed before it killed this holder
    for (;;) pause();
  }
  // With the parent's write end closed, the read below ends instead of hanging if the child dies
  // before it reports.
  close(ready[1]);
  char ok = 0;
  const bool held = holder > 0 && read(ready[0], &ok, 1) == 1 && ok == 'y';
  close(ready[0]);
  // The test for a positive id matters: after a failed fork it is -1, and kill would then signal
  // every process it may reach.
  if (holder > 0 && !held) {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
  }
  return held ? holder : -1;
}
