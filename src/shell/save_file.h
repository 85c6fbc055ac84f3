#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QFile>
#include <QString>

// A file written under a temporary name beside its final one and put in place
// only when every byte reached the disk. Each write the system refuses (a full
// disk, a quota) is remembered with the system's own reason, and such a file is
// never put in place: a truncated report or return never appears under its name.
// The temporary is named after the file and the process (saveTemporaryName()), so
// removeLeftovers() of the file removes what a killed writer left.
namespace t4e {

class SaveFile : public QIODevice {
 public:
  explicit SaveFile(const QString& path);
  ~SaveFile() override;

  // Opens the temporary file for writing; false with the reason in problem().
  bool openForWriting();
  // Puts the file in place when everything was written; false (and nothing under
  // the final name) with the reason in problem() otherwise.
  bool commit();
  // Drops what was written.
  void discard();

  const QString& path() const { return path_; }
  // The system's reason of the first failure ("No space left on device"), or empty.
  const QString& problem() const { return problem_; }
  bool failed() const { return !problem_.isEmpty(); }

  bool isSequential() const override { return false; }
  // Writing back over what was written (a count filled in at the end).
  bool seek(qint64 pos) override;
  qint64 size() const override { return end_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  bool flushBuffer();
  // Writes the bytes where the buffer would go (bufferStart_), then moves past them.
  bool writeThrough(const char* data, qint64 length);
  void fail(int error);
  QString path_;
  QFile file_;  // the temporary
  QByteArray buffer_;       // written at the file's position when full
  qint64 bufferStart_ = 0;  // where the buffer's first byte goes
  qint64 end_ = 0;          // bytes in the file, the buffer included
  QString problem_;
};

}  // namespace t4e
