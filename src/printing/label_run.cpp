/*
 * Works out how many labels an address gets and runs the loop that prints them. The caller's
 * `next` supplies each entry's lines and count and reports a fault through result.status; the loop
 * ends when it returns false, on a cancel or after one test print.
 */
#include "printing/label_run.h"

#include <algorithm>

#include "printing/label_sheet.h"
#include "printing/label_stock.h"

namespace t4e::report {

int payerLabelCount(const Payer& p, const LabelSettings& s) {
  int count = 0;
  // The larger of the two numbers counts, not their sum: 5 slips and 3 on file give 5 labels
  // before extras.
  if (s.slips) count = std::max<int>(count, p.NUMBERSLIPST4E);
  if (s.onFile) count = std::max<int>(count, p.NUMBERONFILE);
  return count + std::clamp(s.extras, 0, kMostExtras);
}

int recipientLabelCount(const Employee& e, const LabelSettings& s) {
  return s.onFile || (s.slips && e.PRINT_T4E != 0) ? 1 : 0;
}

int testLabelCount(int count, int formType) { return std::min(count, labelStock(formType).across); }

LabelPrintResult printLabelEntries(const LabelPrintRequest& request, const QString& jobName, Canvas& canvas,
                                   const Progress& progress, const NextLabelEntry& next) {
  const LabelStock& stock = labelStock(request.settings.formType);
  LabelSheet sheet(stock, request.correction, skipWithinSheet(request.settings.skip, stock.number), jobName,
                   canvas);
  LabelPrintResult result;
  LabelEntry entry;
  int64_t done = 0;
  while (next(&entry, &result.status)) {
    if (request.test) {
      // Entries without labels are passed over, so the test uses the first entry that would print
      // something.
      if (entry.count <= 0) continue;
      sheet.print(testLabelLines(), testLabelCount(entry.count, stock.number));
      break;
    }
    sheet.print(entry.lines, entry.count);
    ++done;
    if (progress && !progress(done, request.selected)) {
      result.cancelled = true;
      break;
    }
  }
  // A run that did not end drops its document (a printer then prints nothing).
  if (result.cancelled || !result.status.ok()) canvas.abandon();
  // Reached however the loop ended, so the totals below are filled in for a cancelled or failed
  // run as well.
  result.outputFailed = !sheet.finish();
  result.labels = sheet.labelsPrinted();
  result.nextSkip = sheet.nextSkip();
  result.pages = sheet.pages();
  return result;
}

}  // namespace t4e::report
