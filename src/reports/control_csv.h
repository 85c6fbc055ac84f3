#pragma once
#include <QIODevice>

#include "maintenance/csv_export.h"
#include "reports/recon_columns.h"

// The data of the reconciliation and the audit as CSV, the rows computed as the
// reports compute theirs (report_rows.h), a payer the report prints nothing for
// without a line:
//   reconciliation   a line per recipient of the report: the payer's number, the
//                    recipient's number, name and an amount per chosen box ("Box
//                    14" ...), then a line of the payer's totals ("Total" as name,
//                    no recipient number);
//   audit            the same over boxes 14 15 17 20 22 26, the totals line adding
//                    the slips, the addresses in the USA, the remittances and the
//                    balance.
namespace t4e::reports {

// The recipients in identifier order when byIdentifier, else in name order (as the
// report's choice of order).
Status exportReconCsv(const CsvExportRequest& r, const ReconColumns& columns, bool byIdentifier, QIODevice& out,
                      int64_t* rows);
Status exportAuditCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows);

}  // namespace t4e::reports
