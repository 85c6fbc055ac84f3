/*
 * Writes the reconciliation and audit figures as CSV lines. Both exports write a header, then hand
 * eachCsvRecipient two callbacks: one writes a recipient's line and adds to running totals, the
 * other writes the payer's total line and clears those totals for the next payer. The callbacks
 * share this state through captured locals and hand back the result of putCsvLine.
 */
#include "reports/control_csv.h"

#include "printing/csv_rows.h"
#include "reports/audit_totals.h"
#include "reports/report_rows.h"

namespace t4e::reports {

namespace {

QStringList amountFields(const AmountTotals& amounts, const std::vector<int>& places) {
  QStringList fields;
  for (int i : places) fields << csvAmount(amounts[i]);
  return fields;
}

}  // namespace

// The rows count takes in recipient lines and total lines, but not the header.
Status exportReconCsv(const CsvExportRequest& r, const ReconColumns& columns, bool byIdentifier, QIODevice& out,
                      int64_t* rows) {
  *rows = 0;
  const std::vector<ReconColumnBox> boxes = reconColumnBoxes(columns);
  // Only the chosen columns become fields: with boxes in the first and third columns, places is
  // {0, 2} and each line has two amounts, in the header's order.
  std::vector<int> places;
  QStringList header{"Payer number", "Recipient number", "Name"};
  for (const ReconColumnBox& b : boxes) {
    places.push_back(b.index);
    header << QStringLiteral("Box %1").arg(b.box->box);
  }
  if (!putCsvLine(out, header)) return {};
  AmountTotals totals = {};
  int lines = 0;
  return eachCsvRecipient(
      r, byIdentifier,
      [&](const Payer& p, const Employee& e) {
        AmountTotals amounts;
        // A recipient that the report leaves out returns true without a line, so it does not count
        // as a failed write.
        if (!reconAmounts(e, boxes, amounts)) return true;
        // Adding all six places works because reconAmounts sets the unchosen ones to 0.
        for (int i = 0; i < kAmountColumns; ++i) totals[i] += amounts[i];
        ++lines;
        ++*rows;
        return putCsvLine(out, QStringList{QString::number(p.AUTOINC), e.USER_ID.str(), e.NAME_01.str()} +
                            amountFields(amounts, places));
      },
      [&](const Payer& p) {
        const bool ok = lines == 0 || putCsvLine(out, QStringList{QString::number(p.AUTOINC), QString(), QStringLiteral("Total")} +
                                                   amountFields(totals, places));
        if (lines > 0) ++*rows;
        for (int64_t& t : totals) t = 0;
        lines = 0;
        return ok;
      });
}

Status exportAuditCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows) {
  *rows = 0;
  const std::vector<int> places{0, 1, 2, 3, 4, 5};
  QStringList header{"Payer number", "Recipient number", "Name"};
  for (int box : kAuditBoxes) header << QStringLiteral("Box %1").arg(box);
  header << "Slips" << "Addresses in USA" << "Remittances" << "Balance";
  if (!putCsvLine(out, header)) return {};
  AuditTotals totals;
  return eachCsvRecipient(
      r, false,
      [&](const Payer& p, const Employee& e) {
        if (e.PRINT_T4E == 0) return true;
        totals.add(e);
        AmountTotals amounts;
        auditAmounts(e, amounts);
        ++*rows;
        // Every line has every field: the totals' own four stay empty here.
        return putCsvLine(out, QStringList{QString::number(p.AUTOINC), e.USER_ID.str(), e.NAME_01.str()} +
                                   amountFields(amounts, places) + QStringList{{}, {}, {}, {}});
      },
      [&](const Payer& p) {
        // Copied out before the reset, so the line can still be built from t while totals already
        // stands at zero for the next payer.
        const AuditTotals t = totals;
        totals = {};
        if (t.slips == 0) return true;
        ++*rows;
        // Same order as auditAmounts, so that each sum falls under the same heading as the amounts
        // it adds up.
        const AmountTotals sums = {t.box14, t.box15, t.box17, t.box20, t.box22, t.box26};
        return putCsvLine(out, QStringList{QString::number(p.AUTOINC), QString(), QStringLiteral("Total")} +
                            amountFields(sums, places) +
                            QStringList{QString::number(t.slips), QString::number(t.usa),
                                        csvAmount(p.REMITTANCE_T4.scaled), csvAmount(t.balance(p))});
      });
}

}  // namespace t4e::reports
