#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "printing/report_layout.h"
#include "printing/report_pass.h"

// The columns the reconciliation and the audit print their recipients in: the
// identifier, the name (30 characters), then up to six amount columns side by
// side, each with a two-line title, and the payer's totals between rules.
namespace t4e::reports {

inline constexpr int kAmountColumns = 6;

struct AmountColumn {
  int index;  // 0..5: the column's place on the line
  QString title1, title2;
};
using AmountColumns = std::vector<AmountColumn>;
using AmountTotals = int64_t[kAmountColumns];

// The column titles with their rules, in the page header (named "head...", so a
// page can hide them).
void addColumnHeads(report::Band& header, const report::ReportContext& context, const AmountColumns& columns);
void showColumnHeads(report::Band& header, bool shown);

// A recipient's line: items "bar" (the green bar), "id", "name" and "amount0".."amount5".
report::Band amountLine(const AmountColumns& columns);
void setAmountLine(report::Band& line, const QString& id, const QString& name, const AmountColumns& columns,
                   const AmountTotals& amounts, bool shaded);

// The totals between rules. A total wider than its column takes the room of the
// columns to its left that hold no total (the first one that of the name); when
// that is not enough the totals go on two lines, every other one on the second,
// each with the room of two columns. A total grows; it never runs into its
// neighbour nor loses a digit.
report::Band amountTotals(const AmountColumns& columns, const AmountTotals& totals, const report::FontSpec& font);

QString amountText(int64_t cents);

}  // namespace t4e::reports
