#pragma once
#include "printing/report_canvas.h"
#include "printing/report_pass.h"
#include "records/storage.h"
#include "reports/recon_columns.h"

// The reconciliation and audit reports over the payers the operator tagged (job 4
// and job 2), each payer from a new page. Both produce their pages on any canvas
// through the report pass; the progress callback can stop them.
namespace t4e::reports {

// RptRecon: the recipients that get a slip and have an amount in one of the chosen
// boxes, with the payer's totals.
report::ReportEnding RptRecon(Session& session, const report::ReportContext& context, const ReconColumns& columns,
                              report::Canvas& canvas, const Progress& progress = {});

// RptAuditT4E: the detail lines of each payer's slips, then its totals page with
// the balance of income tax deducted against the remittances.
report::ReportEnding RptAuditT4E(Session& session, const report::ReportContext& context, report::Canvas& canvas,
                                 const Progress& progress = {});

}  // namespace t4e::reports
