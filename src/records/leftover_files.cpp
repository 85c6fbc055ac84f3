#include "records/leftover_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace t4e {
namespace {

QString withProcess(const QString& path, const char* tag) {
  return path + '.' + QLatin1String(tag) + QString::number(getpid());
}

bool processEnded(qint64 pid) {
  return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

QString creationFileName(const QString& path) { return withProcess(path, "new"); }
QString rebuildFileName(const QString& path) { return withProcess(path, "rebuild"); }
QString partialFileName(const QString& path) { return withProcess(path, "part"); }
QString saveTemporaryName(const QString& path) {
  static std::atomic<int> made{0};
  return withProcess(path, "save") + '-' + QString::number(++made);
}

bool moveIntoPlace(const QString& temp, const QString& path, QString* why) {
  const QByteArray from = QFile::encodeName(temp), to = QFile::encodeName(path);
  if (renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS) {  // a file system without it: a hard link is as atomic
    if (link(from.constData(), to.constData()) == 0) {
      unlink(from.constData());
      return true;
    }
  }
  *why = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

void removeDatabaseFile(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + "-journal");
}

void removeLeftovers(const QString& path) {
  const QFileInfo info(path);
  const QDir dir = info.dir();
  const QString name = info.fileName();
  const QRegularExpression temporary(
      "^" + QRegularExpression::escape(name) + "\\.(new|rebuild|part|save)([0-9]+)(?:-[0-9]+)?(-journal)?$");
  const QStringList found = dir.entryList({name + ".new*", name + ".rebuild*", name + ".part*", name + ".save*"},
                                          QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : found) {
    const QRegularExpressionMatch m = temporary.match(entry);
    if (!m.hasMatch()) continue;
    const bool orphanJournal = !m.captured(3).isEmpty() && !dir.exists(entry.chopped(8));
    if (processEnded(m.captured(2).toLongLong()) || orphanJournal) QFile::remove(dir.filePath(entry));
  }
  removeSuperJournals(path);
}

void removeSuperJournals(const QString& path) {
  const QFileInfo info(path);
  const QDir dir = info.dir();
  const QRegularExpression superJournal("^" + QRegularExpression::escape(info.fileName()) + "-mj[0-9A-F]{9}$");
  for (const QString& entry : dir.entryList({info.fileName() + "-mj*"}, QDir::Files | QDir::Hidden)) {
    if (!superJournal.match(entry).hasMatch()) continue;
    QFile super(dir.filePath(entry));
    // A writer at work fills its super-journal one journal name after the other,
    // the first of them often the journal of a file it has not changed: one made
    // in the last minute may be a change being committed this moment, whatever it
    // holds yet, and removing it would fail that commit.
    if (QFileInfo(super).lastModified().secsTo(QDateTime::currentDateTime()) < 60) continue;
    if (!super.open(QIODevice::ReadOnly)) continue;
    // The journals of the files of the change, one name after the other, each
    // ended by a zero byte. While one of them holds a change, the engine needs
    // this file to roll that change back.
    bool needed = false;
    for (const QByteArray& journal : super.readAll().split('\0'))
      needed = needed || (!journal.isEmpty() && QFileInfo(QFile::decodeName(journal)).size() > 0);
    super.close();
    if (!needed) QFile::remove(dir.filePath(entry));
  }
}

void removeSaveLeftovers(const QString& path) {
  const QFileInfo info(path);
  const QDir dir = info.dir();
  const QRegularExpression temporary("^" + QRegularExpression::escape(info.fileName()) + "\\.[A-Za-z0-9]{6}$");
  for (const QString& entry : dir.entryList({info.fileName() + ".??????"}, QDir::Files | QDir::Hidden))
    if (temporary.match(entry).hasMatch()) QFile::remove(dir.filePath(entry));
  removeLeftovers(path);  // the save file's own temporaries, of writers that ended
}

}  // namespace t4e
