/*
 * Derives the data path and the two data file paths from one directory text and keeps them in the
 * shared records context. The functions that change the places take a copy, edit it and hand it
 * back with setPlaces(); the stored setting is written separately, through storeDataPath(). To
 * delay that write at start-up, holdDataDirectoryWriteBack() has to run before
 * resolveDataDirectory(), and writeHeldDataDirectory() after it. New folders take another path: a
 * typed name is checked, split into levels and made level by level, and the outcome is read from
 * the disk.
 */
#include "records/data_directory.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

#include <optional>

#include "records/file_messages.h"
#include "records/file_modes.h"
#include "records/pg_location.h"
#include "records/server_setup.h"
#include "records/records.h"
#include "records/records_context.h"

namespace t4e {
namespace {

// The three paths change together, so no file path is left pointing into the previous directory.
// The file names are appended directly and rely on the "/" added first: "/data" gives "/data/" and
// then "/data/" + name.
void setDataPath(DataPlaces& p, const QString& dir) {
  p.dataPath = withTrailingSlash(dir);
  p.fileParent = p.dataPath + kPayerFileName;
  p.fileChild = p.dataPath + kEmployeeFileName;
}

QString workingDirectory() { return withTrailingSlash(QDir::currentPath()); }

QChar separator(PathRule rule) { return rule == PathRule::Windows ? '\\' : '/'; }

// The entry holds the name padded with blanks; they are not part of it.
QString withoutTrailingBlanks(QString t) {
  while (t.endsWith(' ')) t.chop(1);
  return t;
}

// What the setting keeps: a folder with its trailing "/", a server location as
// it is written, without the "/" that only lets file names follow it.
QString settingText(const QString& given) {
  if (!isServerLocation(given)) return withTrailingSlash(given);
  // Trimming comes first: a blank after the last "/" would keep the loop from finding that "/".
  QString t = given.trimmed();
  while (t.endsWith('/')) t.chop(1);
  return t;
}

}  // namespace

QString withTrailingSlash(const QString& dir) { return dir.endsWith('/') ? dir : dir + '/'; }

namespace {
// Once set it stays set, so each later resolveDataDirectory() holds its text too.
bool writeBackHeld = false;
std::optional<QString> heldSetting;  // the text resolveDataDirectory() did not write yet
}  // namespace

bool resolveDataDirectory() {
  RecordsContext& context = recordsContext();
  DataPlaces places = context.places();
  // The setting's default, the working directory, is read from the places.
  places.startDir = workingDirectory();
  context.setPlaces(places, false);
  const QString given = context.storedDataPath();
  // The paths reach the context before the setting is written, so a failed write changes only the
  // return value.
  setDataPath(places, given);
  context.setPlaces(places, false);
  if (writeBackHeld) {
    // Here true says nothing about the write; its result comes from writeHeldDataDirectory(). A
    // second resolve replaces the text held by the first.
    heldSetting = settingText(given);
    return true;
  }
  return context.storeDataPath(settingText(given));
}

void holdDataDirectoryWriteBack() { writeBackHeld = true; }

bool writeHeldDataDirectory() {
  if (!heldSetting) return true;
  const QString text = *heldSetting;
  // Emptied before the write: a text whose write fails is not kept, and the next call finds
  // nothing held and returns true.
  heldSetting.reset();
  return recordsContext().storeDataPath(text);
}

void useDataDirectoryForRun(const QString& dir) {
  DataPlaces places = recordsContext().places();
  // Set here as well because outputFolder() builds on startDir, and this function can be used
  // without resolveDataDirectory().
  places.startDir = workingDirectory();
  setDataPath(places, dir);
  recordsContext().setPlaces(places, false);
}

// Unlike the two functions above, this one leaves startDir alone and passes true to setPlaces().
bool changeDataDirectory(const QString& dir) {
  DataPlaces places = recordsContext().places();
  setDataPath(places, dir);
  recordsContext().setPlaces(places, true);
  return recordsContext().storeDataPath(settingText(dir));
}

bool dataFilesPresent() { return dataFileExists(recordsContext().places().fileParent); }

bool dataFileExists(const QString& physicalName) {
  if (!isServerLocation(physicalName)) return QFileInfo::exists(physicalName);
  ServerFile file;
  // A name that does not parse as a server file counts as absent, and the server is not asked.
  return parseServerFile(physicalName, &file) && serverTableExists(file.location, file.table);
}

QString outputFolder() {
  const DataPlaces g = recordsContext().places();
  ServerLocation server;
  if (!parseServerLocation(g.dataPath, &server)) return g.dataPath;
  // With startDir "/work/" and schema "abc" this gives "/work/returns/abc/".
  const QString folder = withTrailingSlash(g.startDir) + "returns/" + server.schema + "/";
  QDir().mkpath(folder);
  return folder;
}

QString dataDirectoryStatusText(int language) {
  const QString dir = withoutPassword(recordsContext().places().dataPath);
  // The character dropped is the "/" that setDataPath() guarantees: "/home/a/" is shown as
  // "/home/a".
  return (isFrench(language) ? QString::fromUtf8("Répertoire = ") : QString("Data Dir = ")) +
         dir.left(dir.size() - 1);
}

PathRule nativePathRule() {
#ifdef Q_OS_WIN
  return PathRule::Windows;
#else
  return PathRule::Linux;
#endif
}

// Looks at the text alone, not at the disk. *name is written only on success, and name may be
// null.
bool checkDirectoryName(const QString& text, PathRule rule, QString* name) {
  QString t = withoutTrailingBlanks(text);
  if (t.contains('?') || t.contains('*')) return false;
  if (rule == PathRule::Linux) {
    if (!t.startsWith('/') || t.size() < 2) return false;
  } else {
    if (t.isEmpty()) return false;
    // The empty text is refused first because t[0] needs a character. "c:\data" becomes "C:\data";
    // an accented letter stays outside A to Z and is refused.
    t[0] = t[0].toUpper();
    if (t[0] < 'A' || t[0] > 'Z') return false;
    // The size is tested first so that t[1] and t[2] exist.
    if (t.size() < 3 || t[1] != ':' || t[2] != '\\') return false;
    if (t.size() < 4) return false;  // a bare drive root
  }
  if (name) *name = t;
  return true;
}

QStringList directoryLevels(const QString& name, PathRule rule) {
  const QChar sep = separator(rule);
  const int rootLength = rule == PathRule::Windows ? 3 : 1;
  // Empty parts are skipped, so doubled or trailing separators make no level: "/a//b/" gives "/a"
  // and "/a/b".
  const QStringList names = name.mid(rootLength).split(sep, Qt::SkipEmptyParts);
  QStringList levels;
  QString level = name.left(rootLength);
  for (const QString& n : names) {
    // The root already ends in a separator, so one is added only from the second name on: "/",
    // "/a", "/a/b".
    level += (levels.isEmpty() ? QString() : QString(sep)) + n;
    levels << level;
  }
  return levels;
}

CreatedDirectory createDirectory(const QString& text, PathRule rule) {
  QString name;
  if (!checkDirectoryName(text, rule, &name)) return {CreateDirResult::IncorrectFormat, {}};
  const QStringList levels = directoryLevels(name, rule);
  // An existing level is fine; one made is private, or shared in a shared folder.
  for (const QString& level : levels) {
    // Asked for each level in turn, because the parent may be a folder made in the previous round.
    const mode_t mode = newFolderMode(QFileInfo(level).absolutePath());
    // mkdir() reduces the mode by the process umask; chmod() then sets it in full. A level that
    // already existed keeps its permissions.
    if (::mkdir(QFile::encodeName(level).constData(), mode) == 0) ::chmod(QFile::encodeName(level).constData(), mode);
  }
  const QString full = levels.isEmpty() ? name : levels.last();
  const QString withSep = full + separator(rule);
  // Judged by what is on disk, not by the mkdir() results, so a directory that was there before
  // also gives Created.
  if (!QFileInfo(full).isDir() && !QFileInfo(withSep).isDir())
    return {CreateDirResult::CannotCreate, {}};
  return {CreateDirResult::Created, withSep};
}

DialogMessage dataDirectoryMessage(DataDirMessage m, int language, PathRule rule) {
  const bool fr = isFrench(language);
  // Read as UTF-8 because of the accented letters in the French texts.
  auto pick = [fr](const char* en, const char* french) {
    return QString::fromUtf8(fr ? french : en);
  };
  switch (m) {
    case DataDirMessage::IncorrectFormat:
      if (rule == PathRule::Windows)
        return {pick("Incorrect format", "Format erroné"),
                pick("The correct format is:||Drive letter  +  Colon  +  Back slash + "
                     "Sub-directories||Example:  C:\\T45\\data",
                     "Voici le format juste :||Lettre du lecteur + Deux-points + Barre oblique + "
                     "Sous-répertoires||Exemple :  C:\\T45\\données")};
      return {pick("Incorrect format", "Format erroné"),
              pick("The correct format is:||Slash  +  Directory  +  Slash + "
                   "Sub-directories||Example:  /home/t45/data",
                   "Voici le format juste :||Barre oblique + Répertoire + Barre oblique + "
                   "Sous-répertoires||Exemple :  /home/t45/données")};
    case DataDirMessage::CannotCreate:
      return {pick("Can't create this directory", "Impossible de créer ce répertoire"),
              pick("The program is unable to create the requested|directory. Either try to "
                   "create a different directory|or create it with your file manager and "
                   "then select it.",
                   "Le logiciel ne peut créer le répertoire demandé.|Essayez soit de créer un "
                   "autre répertoire soit de le créer|dans votre gestionnaire de fichiers et "
                   "ensuite le sélectionner.")};
    case DataDirMessage::EmptyDatapath:
      return {pick("Empty Datapath", "Chemin de données vide"),
              pick("Currently there are no data|files in your selected directory. |Do you "
                   "want to use this directory?",
                   "Présentement il n'y a pas de fichiers|de données dans le répertoire "
                   "choisi.|Voulez-vous utiliser ce répertoire?")};
    case DataDirMessage::DatapathConfusion:
      return {pick("Datapath confusion", "Trouble de chemin de données"),
              pick("The data directory has been modified.|Do you want this change to be "
                   "abandoned?",
                   "Le répertoire de données a été modifié.|Voulez-vous délaisser cette "
                   "modification?")};
  }
  // Reached only with a value outside the enumeration, since each case above returns.
  return {};
}

}  // namespace t4e
