#pragma once
#include <QString>
#include <QStringList>

// The rule every file the program writes follows (PDFs, the files of a folder of
// slips, XML returns, work files, logs, settings). Before any work the name is
// resolved and checked: its folder must exist and be writable, and the name must
// be absent or a regular file that is not one of the program's own files (the data
// files, the working directory's files, the settings, the run's own input). A name
// refused stops the run at once, with a message naming the file and the reason,
// and nothing is touched. The writing itself goes through SaveFile (save_file.h): a
// temporary name, checked writes, a rename onto the final name.
namespace t4e {

struct OutputCheck {
  QString path;    // the name resolved: absolute, cleaned
  QString reason;  // why it may not be written; empty when it may
  bool ok() const { return reason.isEmpty(); }
  // "The file PATH cannot be written: REASON." in the interface language
  // (0 English, 1 French, -1 G:Language).
  QString message(int language = -1) const;
};

// `name` made absolute from `from` (the directory the command was started in;
// empty: the current directory).
QString resolveOutputName(const QString& name, const QString& from = {});

// The rule for a file to be written. `inputs` are the run's own input files: never
// written over under any name. `from` as for resolveOutputName().
OutputCheck checkOutputFile(const QString& name, const QStringList& inputs = {}, const QString& from = {});

// The rule for a file of the program that the program itself writes (its work
// files, its settings): the folder and kind checks only.
OutputCheck checkOwnFile(const QString& path);

// The rule for a folder that receives files (the folder of the employee copies,
// of the filing reports): it must be a folder and writable. With `create`, a
// missing folder is made (private, like every folder the program makes) when its
// parent folder exists.
OutputCheck checkOutputFolder(const QString& name, const QString& from = {}, bool create = false);

// Why `path` is one of the program's own files, or empty when it is not: the data
// files, the working directory's files, a data file of this program under any
// name, the settings files.
QString ownFileReason(const QString& path, int language = -1);

// Every file and folder the process creates from now on is its owner's only
// (0600 and 0700), whatever the umask it was started with; in a folder an office
// shares (set-group-ID, records/file_modes.h) the program's own writers give the
// group its access too. A file that exists keeps its mode when it is replaced
// (SaveFile). Called first thing by each program.
void usePrivateModes();

// Makes a folder and its missing parents, each private (or shared with the group
// of a shared folder it is made in). False with the reason.
bool makePrivateFolder(const QString& path, QString* why);

}  // namespace t4e
