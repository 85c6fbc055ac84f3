/*
 * Decides which of a recipient's amounts go in which column, for the printed reports and the CSV
 * exports alike, so that both follow the same rules.
 */
#include "reports/report_rows.h"

namespace t4e::reports {

// Keeps each box's original place: {0, 501, 0, 500, 0, 0} gives box 15 at index 1 and box 14 at
// index 3, in ascending order.
std::vector<ReconColumnBox> reconColumnBoxes(const ReconColumns& columns) {
  std::vector<ReconColumnBox> boxes;
  for (int i = 0; i < kReconColumns; ++i)
    if (const ReconBox* b = reconBox(columns[i])) boxes.push_back({i, b});
  return boxes;
}

// Zeroes the whole array before it can return, so unchosen places are safe to add up. Amounts are
// tested one by one: 100 and -100 still qualify although they cancel out.
bool reconAmounts(const Employee& e, const std::vector<ReconColumnBox>& boxes, AmountTotals& amounts) {
  for (int64_t& a : amounts) a = 0;
  if (e.PRINT_T4E == 0) return false;
  bool any = false;
  for (const ReconColumnBox& b : boxes) {
    amounts[b.index] = b.box->amount(e);
    any = any || amounts[b.index] != 0;
  }
  return any;
}

// Does not test PRINT_T4E; callers do that first. A recipient whose six amounts are all 0 still
// gets a line.
void auditAmounts(const Employee& e, AmountTotals& amounts) {
  const int64_t values[kAmountColumns] = {e.T4E_14_TOTALBENEFITSPAID.scaled, e.T4E_15_REGULARBENEFITS.scaled,
                                          e.T4E_17_EMPLOYMENTBENEFITS.scaled, e.T4E_20_TUITIONTAXABLE.scaled,
                                          e.T4E_22_INCOMETAX.scaled,         e.T4E_26_OVERPAYMENTREPAID.scaled};
  for (int i = 0; i < kAmountColumns; ++i) amounts[i] = values[i];
}

}  // namespace t4e::reports
