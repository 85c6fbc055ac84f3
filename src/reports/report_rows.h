#pragma once
#include <vector>

#include "records/records.h"
#include "reports/amount_columns.h"
#include "reports/recon_columns.h"

// The rows of the reconciliation and the audit, as both their pages and their CSV
// data compute them.
namespace t4e::reports {

// The boxes of the chosen columns that the report knows, in column order, each
// with its place on the line.
struct ReconColumnBox {
  int index;  // 0..5
  const ReconBox* box;
};
std::vector<ReconColumnBox> reconColumnBoxes(const ReconColumns& columns);

// A recipient's amounts in the chosen boxes, at their places. False when the
// recipient has no line on the report: it gets no slip, or holds no amount in any
// chosen box.
bool reconAmounts(const Employee& e, const std::vector<ReconColumnBox>& boxes, AmountTotals& amounts);

// The audit's detail columns: boxes 14, 15, 17, 20, 22 and 26 of the slip.
inline constexpr int kAuditBoxes[kAmountColumns] = {14, 15, 17, 20, 22, 26};
void auditAmounts(const Employee& e, AmountTotals& amounts);

}  // namespace t4e::reports
