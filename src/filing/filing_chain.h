#pragma once
#include <QString>
#include <cstdint>
#include <QLockFile>
#include <memory>
#include <optional>
#include <vector>

#include "filing/filing_reports.h"
#include "filing/filing_run.h"
#include "filing/return_check.h"
#include "filing/xml_file_name.h"
#include "printing/report_canvas.h"
#include "records/status.h"
#include "records/storage.h"

// RevCanFilingRun: the steps of a filing run in their order, each taken only when
// the one before succeeded:
//   1. the XML file name (RevCanFileName),
//   2. the payers tagged for job 7,
//      then the check before filing over them: errors end the run, warnings
//      ask whether to go on,
//   3. the return work files (RevCanMakeFile), then
//   4. the XML return (RevCanMakeT4EXML) in the data directory (makeReturn),
//   5. the internal report (RevCanRptInternal), produced and output,
//   6. the transmittal page (RevCanRptTransmittal), produced and output.
// The windows drive it one dialog after another, t4e-cli in one go; both go
// through this class, so the order and the stops are the same for both.
//
// A cancel or a failure at any step ends the run there. In particular a run whose
// work files were cancelled or failed writes no XML and prints no report, and a
// conversion that is cancelled or fails leaves no XML under the final name.
namespace t4e::filing {

enum class FilingStep { FileName, Payers, Check, Return, InternalReport, Transmittal, Done };

// Which of the two variable parts of the file name the window marks.
struct FileNameCheck {
  bool randomNumberChosen = false;  // 8 digits, other than the start value 12345678
  bool submissionNumberValid = false;  // 1 to 255
  bool ok() const { return randomNumberChosen && submissionNumberValid; }
};
FileNameCheck checkFileName(int64_t randomNumber, int64_t submissionNumber);

// The transmitter's return type, TRA:FEDDATATYPE of record 1; blank when there is none.
QString transmitterDataType(Session& session);

// The payer selection of job 7 without its window, for t4e-cli: the operator's
// (G:User) earlier tags of the job are cleared, then `payers` (record numbers) are
// tagged, or every payer the job-7 list shows when `payers` is empty, and the rows
// are completed as confirming the window does. Returns the number of payers tagged;
// `error` receives the failure (to open, read or tag) that made it 0.
int32_t tagPayersForFiling(Session& session, const std::vector<int32_t>& payers, Status* error = nullptr);
// True when the job-7 list shows the payer: of the current tax year, filed over
// the Internet, with T4E slips and the transmitter's return type.
bool listedForFiling(Session& session, int32_t payer);

class FilingChain {
 public:
  FilingStep next() const { return next_; }
  bool stopped() const { return stop_ != Stop::None; }
  bool done() const { return next_ == FilingStep::Done; }

  // 1. The name from the random and submission numbers (G:CurrentTaxYear,
  // G:DataPath). Invalid parts or a cancelled window (nullopt) end the run.
  bool chooseName(std::optional<std::pair<int32_t, int>> numbers);
  // 2. The number of payers the selection returned; 0 ends the run.
  bool payersSelected(int32_t count);
  // The check before filing over the payers the run files. Errors end the run
  // (unless `force`: t4e-cli file --force, which still refuses what the work
  // files cannot carry); warnings alone wait for warningsAnswered().
  const CheckOutcome& checkFirst(Session& session, const Progress& progress = {}, bool force = false);
  // Whether the operator goes on in spite of the warnings; not ends the run.
  bool warningsAnswered(bool goOn);
  const CheckOutcome& checked() const { return checked_; }
  bool awaitingWarnings() const { return at(FilingStep::Check) && checked_.complete() && checkDone_; }

  // 3 and 4. The work files from the job-7 tags of G:User, then the XML return
  // under the chosen full name; the progress is told each step's records in turn.
  // The work files are the working directory's, one run's at a time: the run
  // takes them (also before its payer selection, when it can) and keeps them to
  // its end; a second run at the same time is told they are in use.
  Status takeWorkFiles();
  const ReturnMade& makeReturn(Session& session, const Progress& progress = {});
  // 5, 6. The pages of the next report on `canvas`: the internal report, then the
  // transmittal page. An error reading the summaries ends the run.
  Status reportPages(Session& session, report::Canvas& canvas);
  // The job name of the next report ("RevCanRptInternal", "RevCanRptTransmittal").
  QString reportJobName() const;
  // Whether the pages of that report went out (printed or saved); not ends the run.
  bool reportOutput(bool out);

  const QString& shortName() const { return shortName_; }
  const QString& xmlPath() const { return xmlPath_; }
  int32_t randomNumber() const { return random_; }
  int submissionNumber() const { return submission_; }
  const ReturnMade& made() const { return made_; }

  // What the operator is told about the end of the run, in a language (0, 1, -1 =
  // G:Language). Empty when there is nothing to say: the run is done, or it ended
  // at the name or the payer selection, whose windows have said all.
  QString stopCaption(int language = -1) const;
  QString stopText(int language = -1) const;

 private:
  enum class Stop { None, NoName, NoPayers, CheckFailed, CheckErrors, WarningsDeclined, Return, ReportRead,
                    ReportNotOutput };
  bool at(FilingStep step) const;
  void stopAt(Stop why) { stop_ = why; }

  FilingStep next_ = FilingStep::FileName;
  Stop stop_ = Stop::None;
  int32_t random_ = kUnchosenRandomNumber;
  int submission_ = 1;
  QString shortName_, xmlPath_;
  ReturnMade made_;
  CheckOutcome checked_;
  bool checkDone_ = false;
  Status reportStatus_;
  FilingStep stoppedReport_ = FilingStep::InternalReport;
  std::optional<FilingReportContext> context_;
  std::shared_ptr<QLockFile> workFilesLock_;
};

}  // namespace t4e::filing
