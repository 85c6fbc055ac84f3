#include "test_support.h"

#include <QDir>

#include "shell/globals.h"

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
