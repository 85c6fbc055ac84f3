/*
 * Removes the work files of an earlier run and writes new ones through SaveFile, turning each
 * failure into a Status with message, file and reason. A writer is opened first, then takes its
 * records by append, and ends with commit or discard.
 */
#include "filing/work_files.h"

#include <QDir>
#include <QFile>

namespace t4e::filing {

QStringList workFileNames() {
  QStringList names;
  for (int n = kOldReturnFiles; n >= 1; --n)
    names << "TERCTTAX." + QString::number(n).rightJustified(3, '0');
  names << kSlipWorkFile << kSummaryWorkFile;
  return names;
}

Status deleteWorkFiles(const QString& dir) {
  const QDir d(dir.isEmpty() ? QDir::currentPath() : dir);
  for (const QString& name : workFileNames()) {
    QFile f(d.filePath(name));
    // A missing file is no failure. Files deleted before a failure stay deleted.
    if (f.exists() && !f.remove()) {
      Status s;
      s.message = msg::DeleteError;
      s.file = name;
      s.errorText = f.errorString();
      return s;
    }
  }
  return Status::success();
}

WorkFileWriter::WorkFileWriter(const QString& path, const QString& label) : file_(path), label_(label) {}

Status WorkFileWriter::failure(const QString& why) const {
  Status s;
  s.message = msg::RecordInsertError;
  s.file = label_;
  s.errorText = why;
  return s;
}

Status WorkFileWriter::open() {
  if (!file_.openForWriting()) return failure(file_.problem());
  return Status::success();
}

Status WorkFileWriter::append(const QByteArray& record) {
  // A short write counts as a failure, so written_ grows by whole records only.
  if (file_.write(record) != record.size()) return failure(file_.problem());
  written_ += record.size();
  return Status::success();
}

// Returns to the old position so that the next append goes on at the end. The record must be as
// long as the one it replaces: a longer one would run into the second record. written_ stays as it
// is.
Status WorkFileWriter::rewriteFirst(const QByteArray& record) {
  const qint64 end = file_.pos();
  if (!file_.seek(0) || file_.write(record) != record.size() || !file_.seek(end))
    return failure(file_.problem());
  return Status::success();
}

Status WorkFileWriter::commit() {
  if (!file_.commit()) return failure(file_.problem());
  return Status::success();
}

void WorkFileWriter::discard() { file_.discard(); }

}  // namespace t4e::filing
