/*
 * Reads fixed-length summary records in sequence; open must succeed before next is called, and
 * both report their outcome as a Status.
 */
#include "filing/summary_file.h"

namespace t4e::filing {

SummaryFileReader::SummaryFileReader(const QString& path) : file_(path) {}

Status SummaryFileReader::failure(const QString& why) const {
  Status s;
  s.message = kRecordRetrievalError;
  s.file = "RctSumsT4E";
  s.errorText = why;
  return s;
}

Status SummaryFileReader::open() {
  if (!file_.open(QIODevice::ReadOnly)) return failure(file_.errorString());
  return {};
}

Status SummaryFileReader::next(SummaryRecord* record) {
  const QByteArray bytes = file_.read(kSummaryRecordLength);
  // Only an empty read at the end is the normal end; an empty read elsewhere is reported as a read
  // error.
  if (bytes.isEmpty() && file_.atEnd()) {
    Status s;
    s.message = msg::EndOfFile;
    s.file = "RctSumsT4E";
    return s;
  }
  if (bytes.size() != kSummaryRecordLength)
    return failure(bytes.isEmpty() ? file_.errorString() : QStringLiteral("the last record is incomplete"));
  *record = SummaryRecord(bytes);
  return {};
}

}  // namespace t4e::filing
