#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/progress.h"
#include "transfer/csv_reader.h"
#include "transfer/csv_row.h"
#include "transfer/transfer_summary.h"

// Recipients from a CSV file into one payer, through the recipient form's rules
// (csv_row.h) and the imports' store path (import_store.h): streamed, stored in
// batches with the counters and the file's mark, going on after the last row
// stored when run again, a summary and a log beside the file. A SIN the payer
// holds already refuses the row as a duplicate, or, when asked, the row updates
// that recipient (the columns it maps, nothing else).
namespace t4e {

struct CsvImportRequest {
  QString file;
  int32_t payer = 0;
  QString payerFile, recipientFile;
  char separator = 0;                   // 0: detected
  std::optional<CsvEncoding> encoding;  // none: detected (a BOM or valid UTF-8, else Windows-1252)
  bool header = true;                   // the first line holds the column names
  std::vector<int> mapping;             // csvFields() index per column; empty: guessed from the names
  bool update = false;
  bool dryRun = false;
  bool again = false;
  int language = 0;   // of the messages of the address rule
  QString logFile;    // empty: beside the file, ".log"
};

TransferSummary importCsv(const CsvImportRequest& request, const Progress& progress = {});

// The first rows as they would be stored, for the window before the import.
struct CsvPreviewRow {
  int64_t line = 0;
  QStringList values;
  CsvRow row;          // refused: row.problems mark the values
};
struct CsvPreview {
  QString problem;                   // the file cannot be read
  QStringList names;                 // the columns' names (the first line, or "Column n")
  std::vector<QStringList> samples;  // per column: its first values
  std::vector<int> guessed;          // the mapping guessed from the names
  std::vector<CsvPreviewRow> rows;
};
// `mapping` empty: the guessed one is used for the rows.
CsvPreview previewCsv(const QString& file, char separator, CsvEncoding encoding, bool header,
                      const std::vector<int>& mapping, const Employee& base, CodeLookups& codes, int language,
                      int rows = 20);

}  // namespace t4e
