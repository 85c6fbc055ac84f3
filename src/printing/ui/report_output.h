#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "printing/report_canvas.h"
#include "printing/report_recording.h"

class QPrinter;
class QWidget;

// Where the pages of a report go: straight to a printer chosen by name with a paper
// bin, to a PDF file, or (report_preview.h) to the print preview. The report writer produces the pages
// once (a RecordingCanvas); they are then painted on the printer, the preview or the
// PDF writer.
//
// Nothing is thrown away: output meant for a printer that is not there (no printer
// installed, or the one named is gone) or that fails asks where to save a PDF file
// instead and says why. The dialogs of these functions block no other window: they
// return at once and tell `done` what became of the pages, and the frame's status
// bar says it (outcomeText()).
namespace t4e::ui {

struct PrinterChoice {
  QString name;        // empty: the printer current now (File > Print Setup), else the system's default
  int paperBin = -1;   // the system's paper bin number (paper_bins.h: 1 upper tray ... 265 "Auto select");
                       // -1 or a bin not in the table: the printer's own choice
  int copies = 1;
};

struct OutputOutcome {
  enum Result {
    Printed,     // sent to the printer
    SavedAsPdf,  // no printer: saved where the operator chose
    NotPrinted,  // the operator left the preview without printing
    Cancelled,   // the operator cancelled the PDF file dialog: nothing was output
  };
  Result result = Printed;
  QString where;  // the printer's name, or the PDF file's path
  int pages = 0;  // printed: the pages of one copy
  int copies = 1;

  bool output() const { return result == Printed || result == SavedAsPdf; }
};

// What became of a report's pages, for the frame's status bar at the end of a run
// ("3 pages, 2 copies sent to Office", "Saved as /home/clerk/slips.pdf"); empty
// when nothing was output.
QString outcomeText(const OutputOutcome& outcome);

using OutputDone = std::function<void(const OutputOutcome&)>;
using Pages = std::shared_ptr<const report::RecordingCanvas>;

// The name of the installed printer a choice means, or empty when it is not
// installed (the name given, else the current printer, else the system's default).
QString installedPrinterFor(const PrinterChoice& choice);

// Straight to the printer; without it, to a PDF file where the operator says.
// The print job carries the report's job name.
void printReport(const Pages& pages, const PrinterChoice& choice, QWidget* parent, OutputDone done);

// A report painted straight onto its output while it is produced, so its pages are
// never all held: `produce` paints the report on the canvas it is given (typically on
// a worker thread behind a progress window) and then, on the window thread, calls
// `produced` with whether the report was completed. Without the printer, or when
// printing fails or the print server refuses the job, the operator is asked where to
// save a PDF file and says why, as printReport() does, and the report is produced
// again into that file. A report not completed prints nothing (NotPrinted).
using ProduceReport = std::function<void(report::Canvas& canvas, std::function<void(bool completed)> produced)>;
void streamReport(const QString& jobName, ProduceReport produce, const PrinterChoice& choice, QWidget* parent,
                  OutputDone done);

// A printer set up for a report: by name, letter paper without margins, the job
// name and the paper bin.
void setUpPrinter(QPrinter& printer, const QString& name, const QString& jobName, int paperBin);

// Asks where to save the pages as a PDF file and saves them there (written under a
// temporary name and put in place when whole); a file that cannot be written is told
// and the question comes again; Cancel outputs nothing.
void saveReportAsPdf(const Pages& pages, QWidget* parent, OutputDone done);

// The pages as a PDF file at `path`, without asking. Empty on success, else why
// not (in the interface language); nothing is left under `path` then.
QString saveReportPdf(const report::RecordingCanvas& pages, const QString& path);

// Sets the printer's paper source for a system bin number and hands it to the print
// server with the job; a bin of the printer's own choice changes nothing.
void usePaperBin(QPrinter& printer, int bin);

// Paints the pages on a printer that is set up, `copies` times (collated: the
// whole set once per copy; else each page `copies` times in a row) unless the
// printer makes the copies itself. Empty on success, else why not.
QString paintOnPrinter(const report::RecordingCanvas& pages, QPrinter& printer, int copies);

}  // namespace t4e::ui
