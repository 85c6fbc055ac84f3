#pragma once
#include <QString>

// Files being made are written under a temporary name beside their final one and
// moved into place when complete. The temporary names carry the process number,
// so two programs making the same file at once never share one; a process that
// was killed leaves its temporaries behind, and the next open of the file removes
// them.
namespace t4e {

QString creationFileName(const QString& path);  // path + ".new" + process number
QString rebuildFileName(const QString& path);   // path + ".rebuild" + process number
QString partialFileName(const QString& path);   // path + ".part" + process number
// path + ".save" + process number + "-" + a number of its own in the process: the
// temporary of a save file (shell/save_file.h), one per file being saved.
QString saveTemporaryName(const QString& path);

// Moves a finished temporary file to its final name, only where no file of that
// name is (never over one, never by copying): false when one is there already or
// the move failed, with the system's reason in *why.
bool moveIntoPlace(const QString& temp, const QString& path, QString* why);

// Removes a database file and the journal the engine may have left beside it.
void removeDatabaseFile(const QString& path);

// Removes, beside `path`, the temporaries of `path` named above (with their
// journals) whose process has ended, a journal of a temporary whose file is gone, and the
// super-journals of changes over several files that are over (removeSuperJournals).
void removeLeftovers(const QString& path);

// Removes the super-journals of `path` ("-mj" and nine hexadecimal digits) that no
// journal holding a change still names: a writer killed after the change
// was over, or before it began, leaves them behind.
void removeSuperJournals(const QString& path);

// Removes, beside `path`, what a killed writer left of a file written through a
// save file (the final name, a dot and six letters or digits). Call it only where
// no other writer of that file can be at work (the filing run holds its lock).
void removeSaveLeftovers(const QString& path);

}  // namespace t4e
