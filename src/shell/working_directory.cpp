/*
 * Settles which directory the process works in, creates it through makePrivateFolder() and enters
 * it, so that relative paths used later resolve there.
 */
#include "shell/working_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "shell/output_rule.h"

namespace t4e {

QString enterWorkingDirectory(const QString& requested, QString* problem) {
  QString dir = requested;
  if (dir.isEmpty()) dir = qEnvironmentVariable("T4E_WORKDIR");
  if (dir.isEmpty()) {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
    dir = base + "/t4e";
  }
  // Made absolute before the current directory changes, since a relative path would name another
  // place afterwards.
  dir = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
  if (QString why; !makePrivateFolder(dir, &why)) {
    if (problem) *problem = "cannot create the working directory " + dir + ": " + why;
    return {};
  }
  if (!QDir::setCurrent(dir)) {
    if (problem) *problem = "cannot enter the working directory " + dir;
    return {};
  }
  // cleanPath() drops a trailing slash except on the root, which must not get a second one.
  return dir.endsWith('/') ? dir : dir + '/';
}

}  // namespace t4e
