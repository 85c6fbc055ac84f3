#pragma once
#include <QString>
#include <cstdint>

#include "shell/progress.h"
#include "transfer/transfer_summary.h"

// ImportSpecialData without its windows: every line of the special file made into
// a recipient of one payer, fixed when the import starts. Lines are stored in
// batches, each one change across the recipient and payer files with the payer's
// counters kept inside it, so a kill loses at most the batch in hand and never
// leaves a counter that disagrees with the recipients. What the import would tell
// line by line is gathered into the summary, which is also saved beside the file.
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
};

// The lines stored in one change.
inline constexpr int kSpecialBatch = 5000;

// `progress` follows the part of the file read; false from it stops after the
// line in hand (the lines read before it stay stored).
TransferSummary importSpecial(const SpecialRequest& request, const Progress& progress = {});

// The file's text: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeSpecialFile(const QByteArray& bytes);

}  // namespace t4e
