#pragma once
// Running t4e-cli from a core test.
#include <QProcess>
#include <QString>
#include <QStringList>

#include "test_support.h"

struct CliRun {
  int code;
  QString out, err;
};

// t4e-cli with the scratch directory as working and data directory.
inline CliRun cli(const ScratchDir& dir, const QStringList& args) {
  QProcess p;
  p.start(T4E_CLI, QStringList({"--workdir", dir.path(), "--datadir", dir.path()}) + args);
  p.waitForFinished(120000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
          QString::fromUtf8(p.readAllStandardError()).trimmed()};
}
