#pragma once
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

#include "printing/report_pass.h"
#include "printing/report_recording.h"
#include "printing/ui/report_output.h"
#include "printing/ui/report_preview.h"
#include "records/storage.h"

class QWidget;

// The report run of the control reports (payer status, recipient list,
// reconciliation, audit): the progress window "Generating Report" while the pages
// are produced on a worker thread, then always the print preview "Report Preview"
// (the preview preference does not apply), from which the operator prints.
//
// Cancel (or Escape) holds the report and asks "Are you sure you want to CANCEL
// this Report?"; with pages produced, then whether to preview what there is (Yes),
// end without preview (No) or go on (Ignore). A read error shows its message and
// previews the pages so far; records that cannot be selected end the report with
// their message. A cut-short report says so on its last page. Nothing here blocks
// another window.
namespace t4e::ui {

class ProgressWindow;

class ControlReportRun : public QObject {
  Q_OBJECT
 public:
  // Runs on the worker thread with a session of its own; must not touch a window.
  using Work = std::function<report::ReportEnding(Session& session, const report::ReportContext& context,
                                                  report::Canvas& canvas, const Progress& progress)>;

  // Starts the run; `context` was taken when the command started (its time is
  // taken again now, when the report starts). `csv`, when it writes, gives the
  // preview of a whole report its Save as CSV. Returns at once.
  static ControlReportRun* start(const QString& procedure, const QString& helpTopic,
                                 report::ReportContext context, Work work, ReportCsv csv = {});
  // The run started last, while it lasts (tests).
  static ControlReportRun* latest();

  ProgressWindow* progressWindow() const;
  const report::ReportEnding& ending() const { return ending_; }
  Pages pages() const { return pages_; }
  // Pages begun so far; may be read while the report runs.
  int pagesBegun() const { return *pagesBegun_; }

 signals:
  // The run is over (preview left or printed, or no preview); it is deleted afterwards.
  void ended();

 private:
  ControlReportRun(QWidget* frame, report::ReportContext context);
  ~ControlReportRun() override;

  void askCancel(std::function<void(bool)> answer);
  void workDone();
  void preview();
  void finish();

  enum class Decision { GoOn, EndWithoutPreview, PreviewSoFar };

  QPointer<QWidget> frame_;
  report::ReportContext context_;
  ReportCsv csv_;
  QPointer<ProgressWindow> progress_;
  std::shared_ptr<report::RecordingCanvas> pages_;
  std::shared_ptr<std::atomic<int>> pagesBegun_;
  report::ReportEnding ending_;
  Decision decision_ = Decision::GoOn;
  bool finished_ = false;
};

}  // namespace t4e::ui
