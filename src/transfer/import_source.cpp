/*
 * Streams an import file twice: examineSource reads it whole in 64 KiB chunks for its size, digest
 * and encoding, then LineReader hands out its lines one by one. A reader over a path needs open()
 * before next(), and next() returns false once the end of the file or a Ctrl-Z is met.
 */
#include "transfer/import_source.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringDecoder>

namespace t4e {

// The folder test comes first because a folder exists too; errorString() holds a reason only after
// the open has failed.
QString unreadableReason(const QString& path, const QFile& file) {
  const QFileInfo info(path);
  if (info.isDir()) return QStringLiteral("it is a folder, not a file");
  if (!info.exists()) return QStringLiteral("it does not exist");
  return file.errorString();
}

SourceFacts examineSource(const QString& path) {
  SourceFacts facts;
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    facts.problem = unreadableReason(path, file);
    return facts;
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QStringDecoder utf8(QStringDecoder::Utf8);
  QByteArray chunk(1 << 16, Qt::Uninitialized);
  QString scratch;
  bool first = true;
  for (;;) {
    const qint64 got = file.read(chunk.data(), chunk.size());
    if (got < 0) {
      facts.problem = file.errorString();
      return facts;
    }
    if (got == 0) break;
    const QByteArrayView bytes(chunk.constData(), got);
    if (first) facts.bom = bytes.startsWith("\xEF\xBB\xBF");
    first = false;
    hash.addData(bytes);
    facts.size += got;
    // The decoder carries a sequence cut by the chunk's end into the next call, so a character
    // lying across two chunks is no error. After the first bad sequence decoding stops, but size
    // and digest go on.
    if (facts.utf8) {
      scratch = utf8.decode(bytes);
      facts.utf8 = !utf8.hasError();
    }
  }
  if (facts.utf8) {
    scratch = utf8.decode(QByteArrayView());
    facts.utf8 = !utf8.hasError();
  }
  facts.digest = QString::fromLatin1(hash.result().toHex());
  facts.ok = true;
  return facts;
}

bool LineReader::open(QString* problem) {
  if (device_ != &file_) return true;
  if (QFileInfo(file_.fileName()).isDir() || !file_.open(QIODevice::ReadOnly)) {
    *problem = unreadableReason(file_.fileName(), file_);
    return false;
  }
  return true;
}

bool LineReader::next(QByteArray* line) {
  tooLong_ = false;
  if (ended_ || device_->atEnd()) return false;
  line->clear();
  bool complete = false;
  while (!complete && !device_->atEnd()) {
    // The extra byte leaves room for the '\n': a line of 1,048,576 bytes and its '\n' can come
    // complete in one read and is not marked too long.
    buffer_ = device_->readLine(kMaxLineBytes + 1 - line->size());
    if (buffer_.isEmpty()) break;
    complete = buffer_.endsWith('\n');
    if (line->size() < kMaxLineBytes) line->append(buffer_);
    if (line->size() >= kMaxLineBytes && !complete) {
      tooLong_ = true;
      // The rest of the line is read and dropped.
      while (!complete && !device_->atEnd()) {
        buffer_ = device_->readLine(1 << 16);
        complete = buffer_.isEmpty() || buffer_.endsWith('\n');
      }
    }
  }
  ++number_;
  if (line->endsWith('\n')) line->chop(1);
  if (line->endsWith('\r')) line->chop(1);
  // For abc, Ctrl-Z, def the caller gets abc now and false from the next call; with nothing before
  // the mark, false comes at once.
  if (const qsizetype mark = line->indexOf('\x1A'); mark >= 0) {
    line->truncate(mark);
    ended_ = true;
    if (line->isEmpty()) return false;
  }
  return true;
}

}  // namespace t4e
