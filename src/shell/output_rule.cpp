/*
 * Judges whether a name may be written before any writing starts; a refusal is a reason text, and
 * an empty reason means yes. A name is made absolute first, then placeReason() tests its folder
 * and its kind. For output files, the stat record it fills is then compared with the run's inputs
 * and the program's own files, by file identity rather than spelling. Folders take a separate
 * path, which can also create them.
 */
#include "shell/output_rule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "records/file_messages.h"
#include "records/file_modes.h"
#include "records/records.h"
#include "shell/globals.h"
#include "shell/settings.h"

namespace t4e {
namespace {

QString text(int language, const char* english, const char* french) {
  return QString::fromUtf8(isFrench(language) ? french : english);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// An empty path counts as absent. stat() follows links, so the record describes the target.
bool statOf(const QString& path, struct stat* st) {
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), st) == 0;
}

// Device and inode together identify a file, so hard links, symbolic links and different spellings
// of one file all match.
bool sameFile(const struct stat& a, const QString& other) {
  struct stat b {};
  return statOf(other, &b) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// An empty `other` never matches, which covers a G:StartDir or G:DataPath that is not set yet.
bool sameFolder(const QString& folder, const QString& other) {
  struct stat a {};
  return !other.isEmpty() && statOf(folder, &a) && sameFile(a, other);
}

// The names the program gives its files in the working directory and the data
// directory: the data files, operators, transmitter, code tables, tags, the print
// queue, the work files of the filing run and the window settings.
bool programFileName(const QString& name) {
  // Anchored at both ends and blind to case: "t4ep120.tps" matches, "T4EP120.TPS.bak" does not.
  static const QRegularExpression names(
      "^(T4E[PCI]1[0-9]0\\.TPS|USERS|Transmtr\\.TPS|English\\.TPS|French\\.TPS|TAGFILE_.*|TAGFILEP.*|"
      "TAGSET_.*|PrintOne45.*|T4EOPR[0-9]+\\.LCK|TERCTTAX\\.[0-9]{3}|RCSumsT4E|RCSlipT4E|Slx12\\.INI|Vemba\\.ini)$",
      QRegularExpression::CaseInsensitiveOption);
  return names.match(name).hasMatch();
}

// A data file of this program, under whatever name it was given.
bool holdsDataFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // The sixteenth byte of the header is a zero, so the length is given explicitly. A shorter file
  // yields fewer bytes and compares unequal.
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The checks shared by every file written: a folder that exists and can be
// written, and a name that is absent or a regular file. Fills *st when it exists.
QString placeReason(const QString& path, bool* exists, struct stat* st, int language) {
  const QString folder = QFileInfo(path).absolutePath();
  struct stat dir {};
  if (!statOf(folder, &dir))
    return text(language, "its folder %1 does not exist", "son dossier %1 n'existe pas").arg(folder);
  if (!S_ISDIR(dir.st_mode))
    return text(language, "%1 is a file, not a folder", "%1 est un fichier, pas un dossier").arg(folder);
  // Creating or renaming an entry takes both write and search permission on the folder.
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
    return text(language, "its folder %1 cannot be written to (%2)", "son dossier %1 n'accepte pas d'écriture (%2)")
        .arg(folder, systemReason(errno));
  *exists = ::lstat(QFile::encodeName(path).constData(), st) == 0;
  // lstat() looks at a link itself, so a link whose target is gone counts as existing here, not as
  // absent.
  if (!*exists) return {};
  // For a link that leads somewhere, this stat() overwrites *st with the target's record. The kind
  // tests below and the callers' identity tests then apply to the file behind the link.
  if (S_ISLNK(st->st_mode) && ::stat(QFile::encodeName(path).constData(), st) != 0)
    return text(language, "it is a link to nothing", "c'est un lien vers rien");
  if (S_ISDIR(st->st_mode)) return text(language, "it is a folder, not a file", "c'est un dossier, pas un fichier");
  if (!S_ISREG(st->st_mode))
    return text(language, "it is not a regular file (a device, a pipe or a socket)",
                "ce n'est pas un fichier ordinaire (un périphérique, un tube ou un socket)");
  return {};
}

}  // namespace

QString OutputCheck::message(int language) const {
  return text(language, "The file %1 cannot be written: %2.", "Le fichier %1 ne peut être écrit : %2.")
      .arg(path, reason);
}

QString resolveOutputName(const QString& name, const QString& from) {
  if (name.isEmpty()) return {};
  // "../out/a.pdf" from "/home/u/work" becomes "/home/u/out/a.pdf"; an absolute name ignores
  // `from`. The ".." is removed in the text alone, without asking the disk.
  const QDir base(from.isEmpty() ? QDir::currentPath() : from);
  return QDir::cleanPath(base.absoluteFilePath(name));
}

QString ownFileReason(const QString& path, int language) {
  struct stat st {};
  if (!statOf(path, &st)) return {};
  const GlobalValues g = G();
  for (const QString& data : {g.fileParent, g.fileChild})
    if (sameFile(st, data)) return text(language, "it is one of the data files", "c'est un des fichiers de données");
  if (sameFile(st, sharedSettingsPath()) || sameFile(st, programSettingsPath()))
    return text(language, "it is a settings file of the program", "c'est un fichier de paramètres du programme");
  const QString folder = QFileInfo(path).absolutePath();
  const QString name = QFileInfo(path).fileName();
  // The working directory is the current one of both programs, also before the
  // globals are set (the converter of a batch run needs none).
  const bool workingDirectory = sameFolder(folder, g.startDir) || sameFolder(folder, QDir::currentPath());
  // The name counts only together with its folder: "USERS" is refused in the working or data
  // directory, while elsewhere it goes on to the content test.
  if (programFileName(name) && (workingDirectory || sameFolder(folder, g.dataPath)))
    return workingDirectory
               ? text(language, "it is one of the working directory's files", "c'est un des fichiers du répertoire de travail")
               : text(language, "it is one of the data files", "c'est un des fichiers de données");
  if (holdsDataFile(path))
    return text(language, "it is a data file of the program", "c'est un fichier de données du programme");
  return {};
}

OutputCheck checkOutputFile(const QString& name, const QStringList& inputs, const QString& from) {
  OutputCheck c;
  c.path = resolveOutputName(name, from);
  if (c.path.isEmpty()) {
    c.reason = text(-1, "no name was given", "aucun nom n'a été donné");
    return c;
  }
  bool exists = false;
  struct stat st {};
  c.reason = placeReason(c.path, &exists, &st, -1);
  // st holds a record only when the file exists, and an absent file cannot be an input or one of
  // the program's own.
  if (!c.ok() || !exists) return c;
  for (const QString& input : inputs)
    if (sameFile(st, resolveOutputName(input, from))) {
      c.reason = text(-1, "it is the run's own input", "c'est le fichier que la tâche lit");
      return c;
    }
  c.reason = ownFileReason(c.path, -1);
  return c;
}

// SaveFile asks this before it opens its temporary. The existence flag and the stat record are
// dropped, since an existing own file may be replaced.
OutputCheck checkOwnFile(const QString& path) {
  OutputCheck c;
  c.path = resolveOutputName(path);
  bool exists = false;
  struct stat st {};
  c.reason = placeReason(c.path, &exists, &st, -1);
  return c;
}

OutputCheck checkOutputFolder(const QString& name, const QString& from, bool create) {
  OutputCheck c;
  c.path = resolveOutputName(name, from);
  if (c.path.isEmpty()) {
    c.reason = text(-1, "no folder was given", "aucun dossier n'a été donné");
    return c;
  }
  struct stat st {};
  if (!statOf(c.path, &st)) {
    const QString parent = QFileInfo(c.path).absolutePath();
    // Only the last folder may be missing: with /a present, /a/b can be made but /a/b/c is
    // refused, although makePrivateFolder() could make both.
    if (!create || !QFileInfo(parent).isDir()) {
      c.reason = text(-1, "the folder does not exist", "le dossier n'existe pas");
      return c;
    }
    if (QString why; !makePrivateFolder(c.path, &why)) c.reason = why;
    return c;
  }
  if (!S_ISDIR(st.st_mode)) {
    c.reason = text(-1, "it is a file, not a folder", "c'est un fichier, pas un dossier");
    return c;
  }
  if (::access(QFile::encodeName(c.path).constData(), W_OK | X_OK) != 0)
    c.reason = text(-1, "the folder cannot be written to (%1)", "le dossier n'accepte pas d'écriture (%1)")
                   .arg(systemReason(errno));
  return c;
}

// The mask can only be read by setting it, so the inner call clears it to learn the old value and
// the outer one sets that value with the group and other bits added: 022 becomes 077.
void usePrivateModes() { ::umask(::umask(0) | 077); }

bool makePrivateFolder(const QString& path, QString* why) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QStringList missing;
  // Climbs until a folder exists or the root, which is its own parent, is reached. Prepending puts
  // the outermost first: with only /a present, /a/b/c gives /a/b, then /a/b/c.
  for (QString p = clean; !QFileInfo::exists(p) && p != QFileInfo(p).absolutePath(); p = QFileInfo(p).absolutePath())
    missing.prepend(p);
  for (const QString& p : missing) {
    const QByteArray name = QFile::encodeName(p);
    // Asked inside the loop, when the parent already exists, so that a folder just made can pass
    // its sharing on to the next one.
    const mode_t mode = newFolderMode(QFileInfo(p).absolutePath());
    if (::mkdir(name.constData(), mode) == 0) {
      ::chmod(name.constData(), mode);  // the group's bits too, whatever the umask
      continue;
    }
    // Another process may have made the folder since the climb, so EEXIST is no failure; the test
    // after the loop finds out whether it really is a folder.
    if (errno != EEXIST) {
      *why = systemReason(errno);
      return false;
    }
  }
  if (!QFileInfo(clean).isDir()) {
    *why = QString::fromUtf8(isFrench(-1) ? "ce n'est pas un dossier" : "it is not a folder");
    return false;
  }
  return true;
}

}  // namespace t4e
