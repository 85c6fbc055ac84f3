#pragma once
#include <QIODevice>

#include "maintenance/csv_export.h"

// The data of the listing reports as CSV, with the columns the reports print and
// plain values (the telephone as its digits, counts as numbers):
//   payer status     one line per payer: identifier, name, contact, telephone,
//                    filing method, done, recipients on file, slips, data type;
//   recipient list   one line per recipient of the payers: the payer's number, the
//                    recipient's number, name, address, city, province, postal
//                    code, country, SIN (column names the import recognises).
namespace t4e {

Status exportPayerStatusCsv(const CsvExportRequest& r, int language, QIODevice& out, int64_t* rows);
Status exportRecipientListCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows);

}  // namespace t4e
