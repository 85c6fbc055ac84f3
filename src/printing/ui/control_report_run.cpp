#include "printing/ui/control_report_run.h"

#include "printing/ui/nonblocking_message.h"
#include "printing/ui/report_preview.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_chain.h"

namespace t4e::ui {

namespace {

QPointer<ControlReportRun>& latestRun() {
  static QPointer<ControlReportRun> run;
  return run;
}

// The recording of the pages, counting the pages begun where the window thread
// may read the count while the worker draws.
class CountedPages : public report::RecordingCanvas {
 public:
  explicit CountedPages(std::shared_ptr<std::atomic<int>> begun) : begun_(std::move(begun)) {}
  void beginPage() override {
    RecordingCanvas::beginPage();
    ++*begun_;
  }

 private:
  std::shared_ptr<std::atomic<int>> begun_;
};

// The report run's questions and messages are English in both interface languages.
const char* const kCancelQuestion = "Are you sure you want to CANCEL this Report?";
const char* const kPreviewQuestion = "Report Cancellation Requested!||Preview Report generated so far?";

}  // namespace

ControlReportRun* ControlReportRun::start(const QString& procedure, const QString& helpTopic,
                                          report::ReportContext context, Work work, ReportCsv csv) {
  context.started = QDateTime::currentDateTime();
  auto* run = new ControlReportRun(MainFrame::instance(), context);
  run->csv_ = std::move(csv);
  latestRun() = run;
  run->progress_ = new ProgressWindow(procedure, helpTopic, QStringLiteral("Generating Report"), run->frame_);
  ProgressWindow* window = run->progress_;
  window->setPercentFormat(QStringLiteral("%1% Completed"), 3);
  window->setCancelQuestion([run](ProgressWindow::CancelAnswer answer) { run->askCancel(std::move(answer)); });
  connect(window, &ProgressWindow::workDone, run, &ControlReportRun::workDone);
  showChainWindow(window);
  // The worker draws into its own recording; the window thread looks at it only
  // once the work has returned.
  auto pages = run->pages_;
  window->run([pages, context, work = std::move(work), ending = &run->ending_](const Progress& progress) {
    Session session;
    *ending = work(session, context, *pages, progress);
  });
  return run;
}

ControlReportRun* ControlReportRun::latest() { return latestRun().data(); }

ProgressWindow* ControlReportRun::progressWindow() const { return progress_.data(); }

ControlReportRun::ControlReportRun(QWidget* frame, report::ReportContext context)
    : QObject(frame), frame_(frame), context_(std::move(context)), pagesBegun_(std::make_shared<std::atomic<int>>(0)) {
  pages_ = std::make_shared<CountedPages>(pagesBegun_);
}

ControlReportRun::~ControlReportRun() {
  // The frame may go while the report runs: the progress window stops the work
  // and waits for it before the pages it draws on go.
  delete progress_.data();
}

void ControlReportRun::askCancel(std::function<void(bool)> answer) {
  askNonBlocking("Question", kCancelQuestion, QMessageBox::Question, progress_, {"&Yes", "&No"}, 1,
                 [this, guard = QPointer<ControlReportRun>(this), answer](int button) {
                   if (!guard) return;
                   if (button != 0) return answer(false);
                   if (*pagesBegun_ == 0) {
                     decision_ = Decision::EndWithoutPreview;
                     return answer(true);
                   }
                   askNonBlocking("Question", kPreviewQuestion, QMessageBox::Question, progress_,
                                  {"&Yes", "&No", "&Ignore"}, 0, [this, guard, answer](int second) {
                                    if (!guard) return;
                                    if (second == 2) return answer(false);
                                    decision_ = second == 0 ? Decision::PreviewSoFar : Decision::EndWithoutPreview;
                                    answer(true);
                                  });
                 });
}

void ControlReportRun::workDone() {
  if (progress_) progress_->accept();
  if (decision_ == Decision::EndWithoutPreview) return finish();
  const QString caption = ending_.caption();
  if (ending_.kind == report::ReportEnding::OpenError) {
    showNonBlockingMessage(caption, ending_.message(), QMessageBox::Warning, frame_, [this, guard = QPointer(this)] {
      if (guard) finish();
    });
    return;
  }
  if (ending_.kind == report::ReportEnding::ReadError) {
    showNonBlockingMessage(caption, ending_.message(), QMessageBox::Warning, frame_, [this, guard = QPointer(this)] {
      if (guard) preview();
    });
    return;
  }
  preview();
}

void ControlReportRun::preview() {
  previewReport(pages_, QStringLiteral("Report Preview"), {}, frame_,
                [guard = QPointer<ControlReportRun>(this)](const OutputOutcome&) {
                  if (guard) guard->finish();
                },
                // The data of a report cut short (cancelled, or stopped by a read
                // error) would not be what its pages show: only a whole report has it.
                ending_.complete() ? csv_ : ReportCsv{});
}

void ControlReportRun::finish() {
  if (finished_) return;
  finished_ = true;
  emit ended();
  deleteLater();
}

}  // namespace t4e::ui
