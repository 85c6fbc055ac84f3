#include "test_support.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <unistd.h>

#include "shell/globals.h"

namespace {
// Before any test runs: HOME, the settings and the data of this test program go to
// a temporary folder, inherited by the t4e-cli processes that tests start.
struct TestHome {
  TestHome() {
    const QByteArray home = QDir::tempPath().toUtf8() + "/t4e-test-home-" + QByteArray::number(getpid());
    QDir().mkpath(QString::fromUtf8(home) + "/config");
    QDir().mkpath(QString::fromUtf8(home) + "/data");
    setenv("HOME", home.constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").constData(), 1);
    unsetenv("T4E_WORKDIR");
    path = QString::fromUtf8(home);
  }
  ~TestHome() { QDir(path).removeRecursively(); }
  QString path;
};
const TestHome testHome;
}  // namespace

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

ScratchDir::~ScratchDir() { QDir::setCurrent(previous_); }

QString ScratchDir::path() const { return dir_->path() + "/"; }

QString ScratchDir::file(const QString& name) const { return path() + name; }

void addTableCheck(const QString& path, const QString& table, const QString& check) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &st, nullptr);
  const int version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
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

void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void damagePage(const QString& path, const char* object) {
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?",
                     -1, &st, nullptr);
  sqlite3_bind_text(st, 1, object, -1, SQLITE_STATIC);
  const bool found = sqlite3_step(st) == SQLITE_ROW;
  const int root = found ? sqlite3_column_int(st, 0) : 0;
  const int pageSize = found ? sqlite3_column_int(st, 1) : 0;
  sqlite3_finalize(st);
  sqlite3_close(db);
  QFile f(path);
  if (root < 1 || !f.open(QIODevice::ReadWrite)) return;
  f.seek(qint64(root - 1) * pageSize);
  f.write(QByteArray(pageSize, char(0x5A)));
}
