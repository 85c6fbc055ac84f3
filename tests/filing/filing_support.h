#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "test_support.h"

// Small helpers of the filing tests.

inline QString fixture(const QString& name) { return QString(T4E_FIXTURES) + "/filing/" + name; }

// xmllint's verdict on a file: empty when it is well-formed.
inline QString xmllintErrors(const QString& path) {
  QProcess p;
  p.start("xmllint", {"--noout", path});
  p.waitForFinished(60000);
  if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
  const QString err = QString::fromUtf8(p.readAllStandardError());
  return err.isEmpty() ? "xmllint failed" : err;
}

// The files of a directory, for checks that nothing was left behind.
inline QStringList filesIn(const QString& dir) {
  return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
