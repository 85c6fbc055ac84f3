#include "shell/save_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "records/file_modes.h"
#include "records/leftover_files.h"
#include "shell/output_rule.h"

namespace t4e {
namespace {
constexpr qint64 kBufferSize = 64 * 1024;
}

SaveFile::SaveFile(const QString& path) : path_(path), file_(saveTemporaryName(path)) {}

SaveFile::~SaveFile() { discard(); }

bool SaveFile::openForWriting() {
  // A folder, a device or a pipe under the name is never replaced by a file.
  if (const OutputCheck place = checkOwnFile(path_); !place.ok()) {
    problem_ = place.reason;
    setErrorString(problem_);
    return false;
  }
  struct stat before {};
  const bool replacing = ::stat(QFile::encodeName(path_).constData(), &before) == 0;
  // Unbuffered: every write of the buffer below meets the system at once, so its
  // refusal is seen where it happens.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::NewOnly)) {
    problem_ = file_.errorString();
    setErrorString(problem_);
    return false;
  }
  // A new file is its owner's only (its group's too in a shared folder); a file
  // replaced keeps the mode it had.
  ::fchmod(file_.handle(), replacing ? (before.st_mode & 07777) : newFileMode(QFileInfo(path_).absolutePath()));
  return QIODevice::open(QIODevice::WriteOnly);
}

void SaveFile::fail(int error) {
  if (!problem_.isEmpty()) return;
  problem_ = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file_.errorString();
  if (problem_.isEmpty() || problem_ == QLatin1String("Unknown error")) problem_ = QStringLiteral("the write was refused");
  setErrorString(problem_);
}

bool SaveFile::writeThrough(const char* data, qint64 length) {
  errno = 0;
  if (file_.pos() != bufferStart_ && !file_.seek(bufferStart_)) {
    fail(errno);
    return false;
  }
  const qint64 n = file_.write(data, length);
  if (n != length) {
    fail(errno ? errno : ENOSPC);
    return false;
  }
  bufferStart_ += n;
  return true;
}

bool SaveFile::flushBuffer() {
  if (buffer_.isEmpty() || failed()) return !failed();
  if (!writeThrough(buffer_.constData(), buffer_.size())) return false;
  buffer_.resize(0);  // keeps its room for the next bytes
  return true;
}

qint64 SaveFile::writeData(const char* data, qint64 length) {
  if (failed()) return -1;
  if (buffer_.size() + length > kBufferSize && !flushBuffer()) return -1;
  // A write as large as the buffer goes straight to the file.
  if (length >= kBufferSize) {
    if (!writeThrough(data, length)) return -1;
  } else {
    buffer_.append(data, length);
  }
  end_ = std::max(end_, bufferStart_ + buffer_.size());
  return length;
}

bool SaveFile::seek(qint64 pos) {
  if (!flushBuffer()) return false;
  bufferStart_ = pos;
  return QIODevice::seek(pos);
}

bool SaveFile::commit() {
  if (!file_.isOpen()) {
    if (problem_.isEmpty()) problem_ = QStringLiteral("the file was not opened");
    return false;
  }
  if (flushBuffer()) {
    // What the system holds must be every byte written.
    struct stat st {};
    errno = 0;
    if (fstat(file_.handle(), &st) != 0) fail(errno);
    else if (st.st_size != end_) fail(ENOSPC);
    else if (fsync(file_.handle()) != 0) fail(errno);
  }
  if (failed()) {
    discard();
    return false;
  }
  QIODevice::close();
  file_.close();
  // In place at once: the final name holds the old file or the whole new one.
  if (::rename(QFile::encodeName(file_.fileName()).constData(), QFile::encodeName(path_).constData()) != 0) {
    fail(errno);
    file_.remove();
    return false;
  }
  return true;
}

void SaveFile::discard() {
  if (file_.isOpen()) {
    file_.close();
    file_.remove();  // the temporary goes at once
  }
  if (isOpen()) QIODevice::close();
  buffer_.clear();
}

}  // namespace t4e
