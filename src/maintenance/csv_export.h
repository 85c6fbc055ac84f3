#pragma once
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "records/records.h"
#include "records/status.h"
#include "records/storage.h"
#include "shell/progress.h"

// Lists written as CSV: UTF-8, one header line of field names, RFC 4180 quoting
// (a field holding a separator, a quote or a line break is quoted, its quotes
// doubled), lines ended by CR LF, amounts as plain numbers with a point.
namespace t4e {

// A field as RFC 4180 writes it. Semicolons and tabs are quoted too, so that the
// file reads back whatever separator a reader guesses.
QString csvQuoted(const QString& text);
QByteArray csvLine(const QStringList& fields);
// An amount in cents as a plain number with a point: -1234.50.
QString csvAmount(int64_t cents);

// The header and the values of a recipient as the import reads them back.
QStringList recipientCsvHeader();
QStringList recipientCsvValues(const Employee& e);
// The payer file's fields under their names.
QStringList payerCsvHeader();
QStringList payerCsvValues(const Payer& p);

struct CsvExportRequest {
  QString payerFile, recipientFile;
  std::vector<int32_t> payers;  // in this order; empty with all: every payer
  bool all = false;
};
// The payers asked for: those given, or every payer in name order.
Status csvPayerNumbers(Session& session, const CsvExportRequest& r, std::vector<int32_t>* numbers);
// The payers asked for, and `file` (of the payers or their recipients) opened read-only.
template <class R>
Status openCsvExport(Session& s, const CsvExportRequest& r, std::vector<int32_t>* numbers, File<R>& file) {
  if (const Status st = csvPayerNumbers(s, r, numbers); !st.ok()) return st;
  file.setReadOnly(true);
  return file.open();
}
// Writes the line of `fields`; false when the device refused it (it tells why).
bool putCsvLine(QIODevice& out, const QStringList& fields);

// Each writes the header and a line per record to `out` (opened for writing);
// *rows receives the lines written. A file-layer failure stops it; a write the
// device refuses stops it too, and the device tells why.
// *rows receives the lines written. A file-layer failure stops it.
Status exportPayersCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows, const Progress& progress = {});
// The recipients of the payers, each payer's in name order, after a column with
// the payer's number (which the import passes over).
Status exportRecipientsCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows, const Progress& progress = {});

// Writes a CSV file through `write`, under a temporary name put in place when
// complete, after the output rule (output_rule.h) allowed its name. False with
// the reason in *problem.
using CsvWriting = std::function<Status(QIODevice& out, int64_t* rows)>;
bool saveCsv(const QString& path, const CsvWriting& write, int64_t* rows, QString* problem);

}  // namespace t4e
