/*
 * Derives the permissions of new files and folders from the folder that holds them: its
 * set-group-ID bit opens them to the group.
 */
#include "records/file_modes.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace t4e {
namespace {

// A folder that stat() cannot read counts as unshared, so the narrower mode applies; an empty name
// means the current folder.
bool sharedFolder(const QString& folder) {
  struct stat st {};
  return ::stat(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData(), &st) == 0 &&
         S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID);
}

}  // namespace

mode_t newFileMode(const QString& folder) { return sharedFolder(folder) ? 0660 : 0600; }

mode_t newFolderMode(const QString& parent) { return sharedFolder(parent) ? (02770) : 0700; }

bool setNewFileMode(const QString& path, QString* why) {
  if (::chmod(QFile::encodeName(path).constData(), newFileMode(QFileInfo(path).absolutePath())) == 0) return true;
  if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

}  // namespace t4e
