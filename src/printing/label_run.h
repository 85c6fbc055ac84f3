#pragma once
#include <QPoint>
#include <cstdint>
#include <functional>

#include "printing/country_names.h"
#include "printing/label_address.h"
#include "printing/label_settings.h"
#include "printing/report_canvas.h"
#include "records/records.h"
#include "records/status.h"
#include "records/storage.h"
#include "shell/progress.h"

// What the two label reports (payer_labels.h, recipient_labels.h) are given and
// what they hand back. The reports only draw: the caller outputs the pages and,
// once they were printed, stores the position the sheet reached ("SkipQty"), so a
// run whose output failed or was cancelled leaves the sheet where it was.
namespace t4e::report {

struct LabelPrintRequest {
  LabelSettings settings;  // the stock, the quantities and the positions already used
  QPoint correction;       // the sheet offsets, thousandths of an inch
  bool test = false;       // one row of "X" labels for the first payer or recipient that has labels
  int64_t selected = 0;    // the number selected: the total of the progress display
};

struct LabelPrintResult {
  Status status;           // why reading stopped, when it failed
  bool cancelled = false;  // the operator stopped the run
  bool outputFailed = false;
  int labels = 0;          // labels printed
  int nextSkip = 0;        // where the next run starts on the sheet
  int pages = 0;

  bool ok() const { return status.ok() && !cancelled && !outputFailed; }
};

// The labels of a payer: the larger of its T4E slips ("PayerT4E") and its
// recipients on file ("PayerAll"), plus the extras.
int payerLabelCount(const Payer& p, const LabelSettings& s);
// One label for a recipient when "RcptAll" is set, or "RcptT4E" and it gets a slip.
int recipientLabelCount(const Employee& e, const LabelSettings& s);
// A test print is at most one row of the sheet.
int testLabelCount(int count, int formType);

// One payer or recipient of a label report: its lines and its number of labels.
struct LabelEntry {
  LabelLines lines;
  int count = 0;
};
// Yields the next entry; false at the end (with *error set when reading failed).
using NextLabelEntry = std::function<bool(LabelEntry* entry, Status* error)>;

// The pass both reports share: the sheet of the request's stock, offsets and skip,
// each entry's labels in turn (in test mode one row of "X" labels for the first
// entry that has any, then the end), progress per entry, and the end of the document.
LabelPrintResult printLabelEntries(const LabelPrintRequest& request, const QString& jobName, Canvas& canvas,
                                   const Progress& progress, const NextLabelEntry& next);

}  // namespace t4e::report
