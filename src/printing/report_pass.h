#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>

#include "printing/report_layout.h"
#include "printing/report_run.h"
#include "records/status.h"
#include "shell/progress.h"

// What every control report (payer status, recipient list, reconciliation, audit)
// shares while it produces its pages: the values taken once when it starts, the
// count of records read for the progress window, the stop on a cancel or a read
// error, and the end of the pages: a report cut short says so on its last page,
// and one empty band closes every report, so that a report without any record
// still has its page with its header and footer.
namespace t4e::report {

// Taken once when the report starts.
struct ReportContext {
  QDateTime started;
  int language = 0;         // G:Language
  bool greenBar = true;     // G:GREENBARONRPT
  uint8_t selectMode = 1;   // G:SelectMode: 1 by name, 2 by identifier
  int32_t user = 0;         // G:User

  static ReportContext fromGlobals();
  QString text(const char* english, const char* french) const {
    return QString::fromUtf8(language == 1 ? french : english);
  }
  bool byIdentifier() const { return selectMode == 2; }
  QString dateText() const;  // FnReportDate of the start
  QString timeText() const;  // hh:mm:ss of the start
};

// How a report ended.
struct ReportEnding {
  enum Kind {
    Complete,
    Cancelled,   // the operator stopped it: the pages so far are kept
    ReadError,   // a record could not be read: the pages so far are kept, unless
                 // the record is on file but cannot be used: then none is printed
    OpenError,   // the records could not be selected: nothing was read
  };
  Kind kind = Complete;
  Status error;     // ReadError, OpenError
  QString file;     // the file named in the message ("Payer", "TagFile_")
  int pages = 0;    // pages produced
  // A read error is told as the file layer's own message naming the file, in the
  // interface language (the reconciliation and the audit), instead of the report
  // run's "Record Retrieval Error".
  bool fileLayerMessage = false;
  int language = 0;
  bool outputFailed = false;  // the canvas could not complete its output (a PDF file)

  bool complete() const { return kind == Complete && !outputFailed; }
  // The message of a read or open error (English in both languages, as the
  // report run's other messages, unless fileLayerMessage), with its caption;
  // empty otherwise. "|" breaks the line.
  QString caption() const;
  QString message() const;
  // The same for a batch run, one line of plain words: "Caption: the file and the
  // system's reason", without the engine's codes or the window's closing words.
  QString batchText() const;

 private:
  Status named() const;  // the error naming `file`
};

class ReportPass {
 public:
  // The progress callback is asked every kRecordsPerCycle records.
  static constexpr int kRecordsPerCycle = 25;

  ReportPass(ReportLayout& layout, Canvas& canvas, const ReportContext& context, Progress progress);

  ReportRun& run() { return run_; }
  const ReportContext& context() const { return context_; }

  // The progress counts `total` units (records of the file read, or tag rows).
  void setTotal(int64_t total) { total_ = total; }
  // One unit read. False when the operator stopped the report.
  bool unitRead();
  // Inside one unit (the recipients of one payer): `part` of `whole` read, so that
  // one large payer moves the bar too. False when the operator stopped the report.
  bool partRead(int64_t part, int64_t whole);

  // The reading ended on an error: the message names `file`. A record that is on
  // file but cannot be used (Status::unusableRecord) drops the document: the
  // report would lack what it was asked for, so it prints nothing.
  void readFailed(const Status& error, const QString& file);
  void openFailed(const Status& error, const QString& file);
  // Read errors are told as the file layer's messages (see ReportEnding).
  void useFileLayerMessages() { ending_.fileLayerMessage = true; }
  bool stopped() const { return ending_.kind != ReportEnding::Complete; }

  // Prints the mark of a cut-short report, then the closing empty band, and closes
  // the last page and the document.
  ReportEnding finish();

 private:
  bool report(int64_t doneTimes1000);

  ReportRun run_;
  Canvas& canvas_;
  ReportContext context_;
  Progress progress_;
  int64_t total_ = 0;
  int64_t units_ = 0;
  int64_t sinceAsked_ = 0;
  ReportEnding ending_;
};

// "Report incomplete" and why, as the last page of a cut-short report says it.
QString incompleteText(const ReportEnding& ending, int language);

}  // namespace t4e::report
