#pragma once
#include <QString>

#include "records/layout.h"
#include "records/status.h"

// The directories of a transfer as the operator typed or picked them, and the
// checks made when Continue is pressed, before anything is read or written.
// Directories are compared as the real directories they name (a trailing
// separator, "..", a link), never as texts.
namespace t4e {

// The directory a typed text names, absolute and with its trailing "/"; a text
// without a trailing separator names the directory, not a file beside it. When the
// directory exists, its real path (links and ".." resolved).
QString directoryOf(const QString& typed);
bool sameDirectory(const QString& a, const QString& b);

enum class DirCheck {
  Ready,
  NoData,         // the From directory holds no payer file of the edition
  Unusable,       // a file or directory that cannot be used: `file` and `reason` say why
  SameDirectory,  // From and To are one directory (the copy asks before it goes on)
};
struct DirVerdict {
  DirCheck check = DirCheck::Ready;
  QString file;    // the file or directory concerned
  QString reason;  // in plain words, in the interface language
};

// Copy Payer Data: From must hold T4EP120.TPS and T4EC120.TPS, both readable data
// files of this program; To must be a directory that can be written, whose data
// files, when present, are both there and readable.
DirVerdict checkCopyDirectories(const QString& from, const QString& to);
// Import of last year's data: From must hold T4EP110.TPS and T4EC110.TPS, both
// readable data files of this program, which are opened for reading only; To (the
// data directory) as for the copy.
DirVerdict checkPriorDirectories(const QString& from, const QString& to);

// Opens a data file for reading only and closes it again: what opening it for a
// run would report (missing, not a data file of this program, damaged).
Status probeDataFile(const QString& path, const RecordLayout& layout);

}  // namespace t4e
