#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

// The input file of an import, read as a stream: once whole to know it (its size,
// its digest, whether its text is UTF-8), then line by line. Nothing of it is held
// beyond the line in hand, so the memory an import takes does not grow with the
// file.
namespace t4e {

struct SourceFacts {
  bool ok = false;
  QString problem;   // not ok: why the file could not be read, in plain words
  int64_t size = 0;  // bytes
  QString digest;    // SHA-256, hexadecimal
  bool utf8 = true;  // every byte sequence is valid UTF-8
  bool bom = false;  // it starts with the UTF-8 byte-order mark
};
SourceFacts examineSource(const QString& path);

// Lines without their end ("\n" or "\r\n"). A DOS end-of-file mark (Ctrl-Z) ends
// the file: what stands before it on its line is the last line. A line longer
// than kMaxLineBytes is given cut, with tooLong() set.
class LineReader {
 public:
  static constexpr qint64 kMaxLineBytes = 1 << 20;
  explicit LineReader(const QString& path) : file_(path), device_(&file_) {}
  // Over a device opened for reading (not owned).
  explicit LineReader(QIODevice* device) : device_(device) {}
  bool open(QString* problem);
  bool next(QByteArray* line);
  int64_t number() const { return number_; }  // of the line last given, from 1
  bool tooLong() const { return tooLong_; }
  qint64 position() const { return device_->pos(); }
  qint64 size() const { return device_->size(); }

 private:
  QFile file_;
  QIODevice* device_;
  QByteArray buffer_;
  int64_t number_ = 0;
  bool ended_ = false;
  bool tooLong_ = false;
};

// The reason of a file that cannot be opened for reading, in plain words.
QString unreadableReason(const QString& path, const QFile& file);

}  // namespace t4e
