#include "test_support.h"

#include <QDir>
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
