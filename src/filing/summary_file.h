#pragma once
#include <QFile>
#include <QString>

#include "filing/work_records.h"
#include "records/status.h"

// Reads the summaries of the last filing run from RCSumsT4E, first to last.
namespace t4e::filing {

// Message 1 of the file layer ("Record Retrieval Error"), naming RctSumsT4E.
inline constexpr int kRecordRetrievalError = 1;

class SummaryFileReader {
 public:
  explicit SummaryFileReader(const QString& path);
  Status open();
  // The next summary; message 40 at the end, message 1 when the file cannot be
  // read or ends inside a record.
  Status next(SummaryRecord* record);

 private:
  Status failure(const QString& why) const;
  QFile file_;
};

}  // namespace t4e::filing
