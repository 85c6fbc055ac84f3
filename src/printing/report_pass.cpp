/*
 * Counts what a report has read, asks the progress callback now and then whether to go on, and
 * turns the way the reading ended into a last page and messages. The reader calls unitRead() and
 * partRead() as it goes, stops when they return false, and hands errors over through readFailed()
 * or openFailed(). ending_ carries that outcome to finish(), which must come last because it
 * prints the closing bands and ends the document.
 */
#include "printing/report_pass.h"

#include <algorithm>

#include "printing/text_fit.h"
#include "records/file_messages.h"
#include "shell/formats.h"
#include "shell/globals.h"

namespace t4e::report {

namespace {
// The closing band: 10 thousandths high, so an empty report still has its page.
constexpr int kClosingBandHeight = 10;
constexpr int kIncompleteBandHeight = 400;
constexpr int kIncompleteWidth = 8000;
constexpr int kIncompleteLineHeight = 180;

// The outer parenthesis stays open because message() goes on with ") attempting": the text "Busy"
// with code 5 reads "Error: (Busy (5)) attempting ...". Without an error text, the file message
// takes its place, with its line breaks turned into spaces.
QString errorPart(const Status& s) {
  const QString text = s.errorText.isEmpty() ? messageLines(fileMessage(s, 0).text).replace('\n', ' ') : s.errorText;
  return "Error: (" + text + " (" + QString::number(s.message) + ")";
}
}  // namespace

ReportContext ReportContext::fromGlobals() {
  const GlobalValues g = G();
  ReportContext c;
  c.started = QDateTime::currentDateTime();
  c.language = g.language;
  c.greenBar = g.greenBarOnRpt != 0;
  // Any value other than 2 counts as 1, so byIdentifier() has just two cases to tell apart.
  c.selectMode = g.selectMode == 2 ? 2 : 1;
  c.user = g.user;
  return c;
}

QString ReportContext::dateText() const { return FnReportDate(started.date(), language); }
QString ReportContext::timeText() const { return started.time().toString("hh:mm:ss"); }

QString ReportEnding::caption() const {
  if (kind == ReadError && fileLayerMessage) return fileMessage(named(), language).caption;
  if (kind == ReadError) return "Record Retrieval Error";
  if (kind == OpenError) return "View Open Error";
  return {};
}

QString ReportEnding::message() const {
  if (kind == ReadError && fileLayerMessage) return fileMessage(named(), language).text;
  if (kind == ReadError)
    return errorPart(error) + ") attempting to access a record from the " + file +
           " file.  Returning to previous window.";
  // The report does not go on over every row without its selection: it ends.
  if (kind == OpenError)
    return errorPart(error) + ") attempting to open the current VIEW.  The report ends.";
  return {};
}

QString ReportEnding::batchText() const {
  if (kind != ReadError && kind != OpenError) return {};
  // Here the file layer's text also serves an open error; caption() and message() use it for a
  // read error only.
  if (fileLayerMessage) return t4e::batchText(named(), language);
  const QString reason = error.errorText.isEmpty() ? plainMessageText(error, 0) : error.errorText;
  return caption() + ": " +
         (kind == ReadError ? "a record of the " + file + " file could not be read: " + reason
                            : "the records of the " + (file.isEmpty() ? QString("report") : file) +
                                  " could not be selected: " + reason);
}

Status ReportEnding::named() const {
  Status s = error;
  s.file = file;
  return s;
}

QString incompleteText(const ReportEnding& ending, int language) {
  const bool fr = language == 1;
  QString why;
  switch (ending.kind) {
    case ReportEnding::Cancelled:
      why = fr ? QString::fromUtf8("annulé par l'opérateur.") : QStringLiteral("cancelled by the operator.");
      break;
    case ReportEnding::ReadError:
    case ReportEnding::OpenError:
      // Both values go in through one arg() call, so a "%2" inside a file name is not taken for a
      // place to fill.
      why = (fr ? QString::fromUtf8("un enregistrement du fichier %1 n'a pu être lu (%2).")
                : QStringLiteral("a record of the %1 file could not be read (%2)."))
                .arg(ending.file, ending.error.errorText.isEmpty() ? QString::number(ending.error.message)
                                                                   : ending.error.errorText);
      break;
    case ReportEnding::Complete: return {};
  }
  return (fr ? QString::fromUtf8("Rapport incomplet : ") : QStringLiteral("Report incomplete: ")) + why;
}

// Building run_ already begins the document with the layout's job name and title, so both must be
// set before the pass is made.
ReportPass::ReportPass(ReportLayout& layout, Canvas& canvas, const ReportContext& context, Progress progress)
    : run_(layout, canvas), canvas_(canvas), context_(context), progress_(std::move(progress)) {
  ending_.language = context.language;
}

// Calls from unitRead() and partRead() share one counter: 24 return true at once and the 25th asks
// the callback. Without a callback nothing cancels here. The whole passed on is at least 1000, so
// a total of 0 gives no empty range.
bool ReportPass::report(int64_t doneTimes1000) {
  if (++sinceAsked_ < kRecordsPerCycle) return true;
  sinceAsked_ = 0;
  if (!progress_ || progress_(doneTimes1000, std::max<int64_t>(total_, 1) * 1000)) return true;
  ending_.kind = ReportEnding::Cancelled;
  return false;
}

bool ReportPass::unitRead() {
  ++units_;
  // Units beyond the total leave the bar at its end instead of passing it.
  return report(std::min(units_, total_) * 1000);
}

bool ReportPass::partRead(int64_t part, int64_t whole) {
  // Thousandths of the current unit, at most 999 so that it does not look done before unitRead().
  // With 3 of 10 units done and 50 of 200 parts read, the share is 250 and the bar stands at 3250
  // of 10000.
  const int64_t share = whole > 0 ? std::min<int64_t>(part * 1000 / whole, 999) : 0;
  return report(std::min(units_, total_) * 1000 + share);
}

void ReportPass::readFailed(const Status& error, const QString& file) {
  ending_.kind = ReportEnding::ReadError;
  ending_.error = error;
  ending_.file = file;
}

void ReportPass::openFailed(const Status& error, const QString& file) {
  ending_.kind = ReportEnding::OpenError;
  ending_.error = error;
  ending_.file = file;
}

ReportEnding ReportPass::finish() {
  // This replaces whatever ending was set, a cancel included. The status is marked unusable, so
  // the next branch drops the document.
  if (!run_.unfitItem().isEmpty()) {  // a number that cannot be printed whole
    ending_.kind = ReportEnding::ReadError;
    ending_.error = unfitNumberStatus("the report", run_.unfitItem(), run_.unfitText());
    ending_.fileLayerMessage = true;
  }
  if (ending_.kind == ReportEnding::ReadError && ending_.error.unusableRecord) {
    // Abandoning comes before run_.finish(), which still closes an open page and ends the document
    // on the canvas.
    canvas_.abandon();
    ending_.pages = 0;
    ending_.outputFailed = !run_.finish();
    return ending_;
  }
  if (stopped()) {
    // The reason wraps onto as many lines as it needs: it is never cut at the edge.
    const FontSpec font{"Arial", 10, true};
    const QStringList lines = wrapText(incompleteText(ending_, context_.language), font, kIncompleteWidth);
    // Three lines give a height of 400 + 2 * 180 = 760, and the last of them starts at 180 + 2 *
    // 180 = 540.
    Band mark(kIncompleteBandHeight + int(lines.size() - 1) * kIncompleteLineHeight);
    mark.add(hLine(0, 100, kIncompleteWidth));
    for (int i = 0; i < int(lines.size()); ++i)
      mark.add(textItem(QString("why%1").arg(i), 0, 180 + i * kIncompleteLineHeight, kIncompleteWidth, lines[i])
                   .withFont(font));
    run_.print(mark);
  }
  run_.print(Band(kClosingBandHeight));
  // Read after the closing band, which may itself have begun a page.
  ending_.pages = run_.pageNumber();
  ending_.outputFailed = !run_.finish();
  if (!stopped() && progress_) {
    const int64_t whole = std::max<int64_t>(total_, 1) * 1000;
    progress_(whole, whole);
  }
  return ending_;
}

}  // namespace t4e::report
