#pragma once

// The menu commands of the reconciliation and the audit; each returns at once.
// - RptRecon: TagPayers for job 4 with the current payer pre-tagged, then
//   SelectReconItems, then the report run with the chosen columns.
// - RptAuditT4E: TagPayers for job 2 with the current payer pre-tagged, then the
//   report run.
// 0 payers tagged, or Cancel in the column window, ends the command silently.
namespace t4e::ui {

void RptRecon();
void RptAuditT4E();

}  // namespace t4e::ui
