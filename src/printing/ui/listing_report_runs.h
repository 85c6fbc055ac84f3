#pragma once

// The menu commands of the listing reports. Each takes G:SelectMode as the menu
// item set it, and returns at once.
// - RptPayerStatus: the report run over every payer.
// - RptEmployeeList: TagPayers for job 3 with the current payer pre-tagged, then
//   the report run over the tagged payers; 0 payers tagged ends it silently.
namespace t4e::ui {

void RptPayerStatus();
void RptEmployeeList();

}  // namespace t4e::ui
