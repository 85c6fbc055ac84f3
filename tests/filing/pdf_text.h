#pragma once
#include <QProcess>
#include <QString>

// The text of a PDF file as `pdftotext -layout` reads it back (pages end in "\f").
inline QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}
