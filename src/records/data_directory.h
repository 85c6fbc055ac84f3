#pragma once
#include <QString>
#include <QStringList>

// The data directory: where the payer and recipient files and the XML returns live.
// It is a folder, or a server location (pg_location.h) whose text ends in "/" too.
// Directory texts use "/" and always end in "/" (the Windows form, kept callable for
// the name check and the split into levels, uses "\").
namespace t4e {

// Start-up: G:StartDir := the working directory; G:DataPath := the setting
// "DataPathSLX12" of section "Initialization" (the working directory when absent
// or blank), with a trailing "/" added, and written back; G:FileParent and
// G:FileChild built from it. False when the setting could not be written back
// (the globals are set all the same). While the write-back is held, it waits for
// writeHeldDataDirectory().
bool resolveDataDirectory();

// The batch companion writes the setting back only once a run has passed its
// output checks: a run refused before its work changes no file, Vemba.ini included.
void holdDataDirectoryWriteBack();
// Writes the setting held back by resolveDataDirectory(), if any; true when there
// was none or it was written.
bool writeHeldDataDirectory();

// The same globals for a directory given for this run only; the setting is left
// as it was.
void useDataDirectoryForRun(const QString& dir);

// What OK of the "Data files" dialog does when the shown directory differs from
// the one it started with: G:DataPath := dir (with a trailing "/"), the current
// payer and its name cleared, the two file paths rebuilt and the setting written.
// False when the setting could not be written (the globals are changed all the same).
bool changeDataDirectory(const QString& dir);

// True when the Payer file (G:FileParent) exists in the data directory (on a
// server location: when its payer table exists).
bool dataFilesPresent();

// Whether a data file exists at a physical name: in a folder, the file on disk;
// in a server location (isServerLocation), the table of its schema, asked of the
// server (never of the file system). False when the server cannot be reached.
bool dataFileExists(const QString& physicalName);

// Where the XML returns and the report PDFs of the data location go: the data
// directory itself for a folder; for a server location a folder of this station,
// "returns/SCHEMA/" in the working directory (G:StartDir), made when missing.
QString outputFolder();

// Status bar zone 3: "Data Dir = " / "Répertoire = " + G:DataPath without its
// last character. Language: 0 English, 1 French, -1 G:Language.
QString dataDirectoryStatusText(int language = -1);

QString withTrailingSlash(const QString& dir);

// The two forms of a directory name typed into "Directory to Create".
enum class PathRule {
  Linux,    // "/" + directory + "/" + sub-directories
  Windows,  // drive letter + ":" + "\" + sub-directories
};
PathRule nativePathRule();

// The name check before anything is created. On success *name receives the text
// to use: trailing blanks dropped and, in the Windows form, the drive letter in
// upper case.
bool checkDirectoryName(const QString& text, PathRule rule, QString* name);

// The directories to create one after the other for a checked name, outermost
// first: "/a/b/c" gives "/a", "/a/b", "/a/b/c"; "C:\A\B" gives "C:\A", "C:\A\B".
QStringList directoryLevels(const QString& name, PathRule rule);

// CreateNewDir without its window: checks the name, creates every missing level,
// then tests that the directory exists.
enum class CreateDirResult { Created, IncorrectFormat, CannotCreate };
struct CreatedDirectory {
  CreateDirResult result;
  QString path;  // Created: the directory with its trailing separator
};
CreatedDirectory createDirectory(const QString& text, PathRule rule = nativePathRule());

// The messages of the "Data files" and "Directory to Create" dialogs. A "|" in a
// text is a line break (messageLines() in file_messages.h turns it into "\n").
enum class DataDirMessage {
  IncorrectFormat,    // exclamation, OK
  CannotCreate,       // exclamation, OK
  EmptyDatapath,      // question, Yes/No, default Yes
  DatapathConfusion,  // question, Yes/No, default No in English, Yes in French
};
struct DialogMessage {
  QString caption;
  QString text;
};
DialogMessage dataDirectoryMessage(DataDirMessage m, int language = -1,
                                   PathRule rule = nativePathRule());

}  // namespace t4e
