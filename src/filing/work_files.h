#pragma once
#include <QByteArray>
#include <QString>

#include "records/status.h"
#include "shell/save_file.h"

// The work files of a filing run, in the working directory: the return work file
// "TERCTTAX." + a 3-digit number (a run writes 001), the summaries "RCSumsT4E" and
// the slip layout file "RCSlipT4E". Records are written back to back, no line ends.
namespace t4e::filing {

inline constexpr const char* kReturnWorkFile = "TERCTTAX.001";
inline constexpr const char* kSummaryWorkFile = "RCSumsT4E";
inline constexpr const char* kSlipWorkFile = "RCSlipT4E";
inline constexpr int kOldReturnFiles = 10;  // TERCTTAX.001 to .010

// The work files a run replaces: TERCTTAX.010 down to .001, then RCSlipT4E and
// RCSumsT4E. Names relative to the working directory.
QStringList workFileNames();

// Deletes each of them that exists in `dir` (empty: the working directory).
// Stops at the first that cannot be deleted (message 13 naming it).
Status deleteWorkFiles(const QString& dir = {});

// A work file written record by record under a temporary name beside it, and put
// in place by commit(). Every write is checked; a failure gives message 4 naming
// the file's label. Until commit() nothing appears under the file's name.
class WorkFileWriter {
 public:
  WorkFileWriter(const QString& path, const QString& label);
  Status open();
  Status append(const QByteArray& record);
  // Rewrites the first record (the transmitter record's summary count).
  Status rewriteFirst(const QByteArray& record);
  Status commit();
  void discard();
  qint64 written() const { return written_; }

 private:
  Status failure(const QString& why) const;
  SaveFile file_;
  QString label_;
  qint64 written_ = 0;
};

}  // namespace t4e::filing
