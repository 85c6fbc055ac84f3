#include "shell/shared_files.h"

#include <QDir>
#include <QFileInfo>

#include "build_settings.h"

namespace t4e {
namespace {

// The folder of the running binary: /proc/self/exe, so that the answer needs no
// application object (the core's tests make none).
QString binaryDir() { return QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath(); }

QString findSharedFilesDir() {
  const QString bin = binaryDir();
  const QString build = QDir::cleanPath(T4E_BUILD_DIR);
  if (bin == build || bin.startsWith(build + '/')) return QDir::cleanPath(T4E_BUILD_SHARE_DIR) + '/';
  return QDir::cleanPath(bin + '/' + T4E_INSTALLED_SHARE_FROM_BIN) + '/';
}

}  // namespace

QString sharedFilesDir() {
  static const QString dir = findSharedFilesDir();
  return dir;
}

QString sharedFile(const QString& name) {
  if (QDir::isAbsolutePath(name)) return name;
  return sharedFilesDir() + name;
}

}  // namespace t4e
