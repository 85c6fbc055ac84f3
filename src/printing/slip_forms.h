#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "printing/report_canvas.h"
#include "printing/report_layout.h"
#include "printing/slip_content.h"
#include "records/storage.h"
#include "shell/progress.h"

// The two T4E slip reports on plain letter paper, the government form drawn under
// the data:
// - FormT4ESlip2upPlain: the recipient's (Employee) copies, one page per recipient,
//   two identical slips and below them the notes in the recipient's language;
// - FormT4ESlip3UpPlain: three slips a page, one per recipient, every payer starting
//   a new page (the Payer, Office and Extra copies).
// Both read the PrintOne queue of (operator, job 501) in queue order.
namespace t4e::printing {

inline constexpr const char* kSlips3upPicture = "forms/T4ESlip14.svg";
inline constexpr const char* kSlips2upPicture = "forms/T4ESlip23.svg";
inline constexpr const char* kNotesEnglishPicture = "forms/T4ESlip2E.svg";
inline constexpr const char* kNotesFrenchPicture = "forms/T4ESlip2F.svg";

enum class SlipForm { TwoUp, ThreeUp };

struct SlipReportResult {
  enum End { Normal = 1, Cancelled = 2 };
  End end = Normal;
  int slips = 0;  // recipients printed
  int pages = 0;
  // Queue rows that printed no slip: the recipient or its payer is no longer on file.
  int missingRecipients = 0;
  int missingPayers = 0;
  Status error;           // a read error that ended the report early
  QString outputProblem;  // the output could not be completed

  bool ended() const { return end == Normal && error.ok() && outputProblem.isEmpty(); }
  int skipped() const { return missingRecipients + missingPayers; }
};

// The slip band of a report, with every item at its place (for the forms and tests).
report::Band slipBand(SlipForm form);
// Fills the band's items from a prepared slip.
void fillSlipBand(report::Band& band, const SlipContent& slip);
// The report's layout: job name and the form pictures under every page.
report::ReportLayout slipLayout(SlipForm form);

// One slip report under way: add() prints the slip of one queue row (nothing for a
// row whose recipient or payer is gone, which the result counts), finish() closes
// the output. printSlips() runs it over a queue; t4e-cli makes one file per row.
// A recipient or payer that is on file but cannot be used (or a slip that cannot
// be printed whole) sets readError(); add() then prints nothing more, and the
// caller drops the document.
class SlipReport {
 public:
  SlipReport(SlipForm form, Session& session, report::Canvas& canvas);
  ~SlipReport();
  Status open();
  void add(const PrintOne& row);
  const Status& readError() const { return result_.error; }
  SlipReportResult finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
  SlipReportResult result_;
};

// Prints the queue of (user, job 501) on the canvas. `queued` is the total of the
// progress (the count the selection window returned); a progress answer of false
// cancels the report.
SlipReportResult FormT4ESlip2upPlain(Session& session, report::Canvas& canvas, int32_t user, int64_t queued,
                                     const Progress& progress);
SlipReportResult FormT4ESlip3UpPlain(Session& session, report::Canvas& canvas, int32_t user, int64_t queued,
                                     const Progress& progress);
SlipReportResult printSlips(SlipForm form, Session& session, report::Canvas& canvas, int32_t user, int64_t queued,
                            const Progress& progress);

// What the operator is told about the rows that printed no slip, in the interface
// language; empty when every row printed.
QString skippedRowsText(const SlipReportResult& result);

}  // namespace t4e::printing
