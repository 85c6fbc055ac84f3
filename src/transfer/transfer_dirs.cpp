/*
 * Resolves typed directory texts to full paths and decides, before a transfer starts, whether its
 * two directories can be used. Both checks run alike: the texts are resolved, the From pair of
 * files is looked for and opened, and the files of To are examined only once From is Ready. A file
 * is tested by opening it read-only through ProbeFile, which closes it again when it goes out of
 * scope. A server location skips the tests made on a directory and is judged by its text and its
 * files.
 */
#include "transfer/transfer_dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "records/data_directory.h"
#include "records/pg_location.h"
#include "records/records.h"
#include "records/storage.h"
#include "transfer/transfer_summary.h"

namespace t4e {

namespace {

// A file layout without a struct: opening checks the file, reading is not needed.
class ProbeFile : public FileBase {
 public:
  // The base is built before record_, so only the address of the buffer may be used at this point.
  ProbeFile(Session& s, const RecordLayout& l, const QString& path) : FileBase(s, l, &record_, path) {}
  // Closes here because the overrides below are no longer reached once the destructor of FileBase
  // runs.
  ~ProbeFile() override { close(); }

 protected:
  void copyRecord(void*, const void*) const override {}
  void* newRecord() const override { return nullptr; }
  Deleter deleter() const override { return [](void*) {}; }

 private:
  // One byte merely to have an address to pass on: no record may be read through this class.
  char record_[1] = {};
};

DirVerdict unusable(const QString& file, const QString& reason) { return {DirCheck::Unusable, file, reason}; }

// Both files of a set, each a readable data file; `optional`: neither may be there.
DirVerdict checkFileSet(const QString& dir, const char* parent, const RecordLayout& parentLayout,
                        const char* child, const RecordLayout& childLayout, bool optional) {
  // The names are simply appended, so `dir` must end in "/", as directoryOf() leaves it.
  const QString parentPath = dir + QLatin1String(parent);
  const QString childPath = dir + QLatin1String(child);
  const bool hasParent = dataFileExists(parentPath);
  const bool hasChild = dataFileExists(childPath);
  if (optional && !hasParent && !hasChild) return {};
  // One file without the other is refused even when the set is optional, and the verdict names the
  // missing one.
  if (hasParent != hasChild) {
    const QString missing = hasParent ? childPath : parentPath;
    const QString present = hasParent ? parentPath : childPath;
    return unusable(missing, QCoreApplication::translate("t4e::TransferDirs", "This file is missing beside %1.")
                                 .arg(present.section('/', -1)));
  }
  for (const auto& [path, layout] : {std::pair{parentPath, &parentLayout}, std::pair{childPath, &childLayout}}) {
    // When neither file exists and the set is not optional, this probe is what reports it,
    // starting with the parent file.
    const Status s = probeDataFile(path, *layout);
    if (!s.ok()) return unusable(path, plainMessageText(s));
  }
  return {};
}

DirVerdict checkTarget(const QString& to) {
  if (isServerLocation(to)) {
    // A server location: what its tables are is asked of the server, when the
    // file set is probed (reached, set up, usable by this role).
    QString problem;
    if (!parseServerLocation(to, nullptr, &problem)) return unusable(to, problem);
    // Not optional on a server: both files have to open there, whereas a directory may still be
    // without them.
    return checkFileSet(to, kPayerFileName, payerLayout(), kEmployeeFileName, employeeLayout(), false);
  }
  const QFileInfo info(to);
  if (!info.isDir())
    return unusable(to, QCoreApplication::translate("t4e::TransferDirs", "This directory does not exist."));
  if (!info.isWritable())
    return unusable(to, QCoreApplication::translate("t4e::TransferDirs", "This directory cannot be written to."));
  // A directory with neither file is a valid target; a pair already there must open without error.
  return checkFileSet(to, kPayerFileName, payerLayout(), kEmployeeFileName, employeeLayout(), true);
}

}  // namespace

QString directoryOf(const QString& typed) {
  QString text = typed.trimmed();
  if (text.isEmpty()) return {};
  if (isServerLocation(text)) return withTrailingSlash(text);
  const QFileInfo info(text);
  const QString real = info.canonicalFilePath();
  // canonicalFilePath() is empty for a path that does not exist, so the absolute path is used
  // then, and also when the path names a file. cleanPath() drops a trailing "/", which is why it
  // is added last.
  return withTrailingSlash(QDir::cleanPath(real.isEmpty() || !info.isDir() ? info.absoluteFilePath() : real));
}

bool sameDirectory(const QString& a, const QString& b) {
  if (isServerLocation(a) || isServerLocation(b)) {
    ServerLocation la, lb;
    // Server locations compare by their parsed form. A text that does not parse equals nothing,
    // not even itself.
    return parseServerLocation(a, &la) && parseServerLocation(b, &lb) && la.text() == lb.text();
  }
  const QFileInfo fa(directoryOf(a)), fb(directoryOf(b));
  // Real paths can be compared only when both exist; otherwise the resolved texts have to do.
  if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
  return directoryOf(a) == directoryOf(b);
}

Status probeDataFile(const QString& path, const RecordLayout& layout) {
  Session session;
  // Declared after the session, so it is destroyed, and thereby closed, while the session still
  // exists.
  ProbeFile file(session, layout, path);
  file.setReadOnly(true);
  return file.open();
}

DirVerdict checkCopyDirectories(const QString& fromText, const QString& toText) {
  const QString from = directoryOf(fromText), to = directoryOf(toText);
  // No data at all, or one file of the pair lost beside the other (told by name).
  if (from.isEmpty() || (!dataFileExists(from + kPayerFileName) && !dataFileExists(from + kEmployeeFileName)))
    return {DirCheck::NoData, from, {}};
  DirVerdict v = checkFileSet(from, kPayerFileName, payerLayout(), kEmployeeFileName, employeeLayout(), false);
  if (v.check == DirCheck::Ready && !to.isEmpty()) v = checkTarget(to);
  // An empty To replaces whatever verdict the From files got, but not NoData, which has already
  // returned.
  if (to.isEmpty()) v = unusable(toText, QCoreApplication::translate("t4e::TransferDirs", "No directory was given."));
  // Reported only when both sides are otherwise Ready, so a caller that goes on regardless has no
  // other verdict hidden from it.
  if (v.check == DirCheck::Ready && sameDirectory(from, to)) v.check = DirCheck::SameDirectory;
  return v;
}

DirVerdict checkPriorDirectories(const QString& fromText, const QString& toText) {
  const QString from = directoryOf(fromText), to = directoryOf(toText);
  if (from.isEmpty() || (!dataFileExists(from + kPayer2011FileName) && !dataFileExists(from + kEmployee2011FileName)))
    return {DirCheck::NoData, from, {}};
  DirVerdict v = checkFileSet(from, kPayer2011FileName, payer2011Layout(), kEmployee2011FileName,
                              employee2011Layout(), false);
  // The directories are not compared here: last year's files have other names than this year's, so
  // both pairs can lie in one directory. An empty To fails in checkTarget as a directory that does
  // not exist.
  if (v.check == DirCheck::Ready) v = checkTarget(to);
  return v;
}

}  // namespace t4e
