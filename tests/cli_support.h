#pragma once
// Running t4e-cli from a core test, as a script would.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "test_support.h"

struct CliRun {
  int code;  // -1 when it did not finish in time or crashed
  QString out, err;
};

// How t4e-cli starts: its settings home (XDG_CONFIG_HOME; the test program's own
// when empty), the folder it starts in (the test's current one when empty), and
// whether its output is trimmed of the white space around it.
struct CliStart {
  QString configHome;
  QString startDir;
  bool trim = true;
  CliStart& settingsIn(const QString& dir) { configHome = dir; return *this; }
  CliStart& startIn(const QString& dir) { startDir = dir; return *this; }
  CliStart& untrimmed() { trim = false; return *this; }
};

// Starts t4e-cli with exactly these arguments, without T4E_WORKDIR.
inline void startCli(QProcess& p, const QStringList& args, const CliStart& how = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!how.configHome.isEmpty()) env.insert("XDG_CONFIG_HOME", how.configHome);
  env.remove("T4E_WORKDIR");
  p.setProcessEnvironment(env);
  if (!how.startDir.isEmpty()) p.setWorkingDirectory(how.startDir);
  p.start(T4E_CLI, args);
}

// t4e-cli with exactly these arguments, run to its end.
inline CliRun runCli(const QStringList& args, const CliStart& how = {}) {
  QProcess p;
  startCli(p, args, how);
  const bool finished = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
  QString out = QString::fromUtf8(p.readAllStandardOutput()), err = QString::fromUtf8(p.readAllStandardError());
  if (how.trim) {
    out = out.trimmed();
    err = err.trimmed();
  }
  return {finished ? p.exitCode() : -1, out, err};
}

// t4e-cli with `workDir` as working and data directory.
inline CliRun cli(const QString& workDir, const QStringList& args, const CliStart& how = {}) {
  return runCli(QStringList({"--workdir", workDir, "--datadir", workDir}) + args, how);
}

// t4e-cli with the scratch directory as working and data directory.
inline CliRun cli(const ScratchDir& dir, const QStringList& args) { return cli(dir.path(), args); }
