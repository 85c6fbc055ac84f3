#pragma once
#include <QString>
#include <cstdint>

#include "shell/progress.h"
#include "transfer/transfer_summary.h"

// ImportSpecialData without its windows: every line of the special file made into
// a recipient of one payer, fixed when the import starts, through the imports'
// store path (import_store.h): read as a stream, stored in batches with the
// payer's counters and the file's mark, going on after the last line stored when
// the same file is run again, its log saved beside the file.
namespace t4e {

// The special file: its name in the working directory.
inline constexpr const char* kSpecialFileName = "SPECIAL.prn";
// Where the summary of an import of `file` is saved: beside it, ".log".
QString specialLogName(const QString& file);

struct SpecialRequest {
  QString file;           // the special file
  int32_t payer = 0;      // G:CurrentPayer when the import started
  QString payerFile;      // G:FileParent, G:FileChild
  QString recipientFile;
  bool again = false;     // a file imported completely before is imported once more
};

// The lines stored in one change.
inline constexpr int kSpecialBatch = 5000;

// `progress` follows the part of the file read; false from it stops after the
// line in hand (the lines read before it stay stored).
TransferSummary importSpecial(const SpecialRequest& request, const Progress& progress = {});

// A line's text: UTF-8 when the whole file is valid UTF-8, else Windows-1252.
QString decodeLine(const QByteArray& bytes, bool utf8);

}  // namespace t4e
