/*
 * Carries one filing run from the file name to the last report as a state machine: next_ is the
 * step due and stop_ the reason the run ended. A step method called out of turn or after a stop
 * changes nothing and returns false or its last result, so callers must keep to the order. The
 * name chosen first fixes where the return is written and goes into the context of the reports.
 * The payers are not handed along: the check reads them from the stored tags, so tagging must come
 * before it. The closing messages are built from the results kept in the chain.
 */
#include "filing/filing_chain.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryFile>

#include "filing/work_files.h"
#include "records/file_messages.h"
#include "records/leftover_files.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/print_queue.h"
#include "selection/tag_store.h"
#include "selection/tag_walks.h"
#include "shell/globals.h"
#include "records/data_directory.h"

namespace t4e::filing {

namespace {

// The language goes through isFrench, so -1 may be passed on as it is. The literals hold accented
// letters as UTF-8, hence fromUtf8.
QString pick(int language, const char* english, const char* french) {
  return QString::fromUtf8(isFrench(language) ? french : english);
}

}  // namespace

FileNameCheck checkFileName(int64_t randomNumber, int64_t submissionNumber) {
  return {randomNumberChosen(randomNumber), submissionNumberValid(submissionNumber)};
}

QString transmitterDataType(Session& session) {
  return payerFilterFor(session, job::InternetFiling).transmitterDataType;
}

// Returns 0 both for a failure and when no payer ended up tagged. Only a failure writes to
// `error`, so pass in a Status that is still success to tell the two apart.
int32_t tagPayersForFiling(Session& session, const std::vector<int32_t>& payers, Status* error) {
  auto failed = [error](const Status& s) {
    if (error) *error = s;
    return 0;
  };
  TagStore store(session, G().user);
  if (const Status s = store.open(); !s.ok()) return failed(s);
  // Clearing comes before tagging, so that the selection is this call's alone and not mixed with
  // tags from an earlier one.
  if (Status s; !store.ClearJobTags(job::InternetFiling, &s)) return failed(s);
  if (payers.empty()) {
    PayerListing listing(session, job::InternetFiling);
    if (const Status s = listing.open(); !s.ok()) return failed(s);
    if (const Status s = tagEveryListed(listing, store); !s.ok()) return failed(s);
  } else {
    TagStore::Changes changes;
    changes.tag = payers;
    if (Status s; !store.apply(job::InternetFiling, changes, &s)) return failed(s);
  }
  Status unreadable;
  const int32_t tagged = confirmPayerSelection(store, job::InternetFiling, {}, &unreadable);
  // A negative count means the rows could not be read; it becomes 0 with the reason in `error`,
  // like the failures above.
  return tagged < 0 ? failed(unreadable) : tagged;
}

// A list that cannot be opened also gives false, so false alone does not prove that the payer is
// outside the list.
bool listedForFiling(Session& session, int32_t payer) {
  PayerListing listing(session, job::InternetFiling);
  return listing.open().ok() && listing.fetchListable(payer);
}

// ---------------------------------------------------------------- the chain

bool FilingChain::at(FilingStep step) const { return !stopped() && next_ == step; }

bool FilingChain::chooseName(std::optional<std::pair<int32_t, int>> numbers) {
  if (!at(FilingStep::FileName)) return false;
  // An unchosen random number ends the run just as a cancelled window does: 12345678 with
  // submission 1 stops here, and no name or path is set.
  if (!numbers || !checkFileName(numbers->first, numbers->second).ok()) {
    stopAt(Stop::NoName);
    return false;
  }
  const GlobalValues g = G();
  random_ = numbers->first;
  submission_ = numbers->second;
  shortName_ = xmlFileNameShort(g.currentTaxYear, random_, submission_);
  xmlPath_ = xmlFileNameFull(outputFolder(), shortName_);
  next_ = FilingStep::Payers;
  return true;
}

// Takes only the count. A negative one is treated like 0 and ends the run.
bool FilingChain::payersSelected(int32_t count) {
  if (!at(FilingStep::Payers)) return false;
  if (count <= 0) {
    stopAt(Stop::NoPayers);
    return false;
  }
  next_ = FilingStep::Check;
  return true;
}

// Runs at most once per chain: a second call returns the first outcome without checking again,
// even with another `force`. Corrected data therefore needs a new chain.
const CheckOutcome& FilingChain::checkFirst(Session& session, const Progress& progress, bool force) {
  if (!at(FilingStep::Check) || checkDone_) return checked_;
  Status s;
  const std::vector<int32_t> payers = payersTaggedForFiling(session, &s);
  if (!s.ok()) {
    checked_ = {};
    checked_.status = s;
  } else {
    checked_ = checkReturn(session, payers, progress);
  }
  checkDone_ = true;
  // An incomplete check is tested first, so `force` cannot carry a run past it. With 0 errors, 2
  // warnings and no `force`, none of the branches applies: next_ stays at Check and, with
  // checkDone_ set, awaitingWarnings() becomes true.
  if (!checked_.complete()) stopAt(Stop::CheckFailed);
  else if (checked_.errors > 0 && !force) stopAt(Stop::CheckErrors);
  else if (checked_.warnings == 0 || force) next_ = FilingStep::Return;
  return checked_;
}

// An answer given while no warnings are waiting returns false without ending the run; a refusal
// returns false and ends it.
bool FilingChain::warningsAnswered(bool goOn) {
  if (!awaitingWarnings()) return false;
  if (!goOn) {
    stopAt(Stop::WarningsDeclined);
    return false;
  }
  next_ = FilingStep::Return;
  return true;
}

namespace {
// The system's reason why no file can be made in `dir` ("No space left on device").
QString whyNoFileIn(const QString& dir) {
  // Opening a file can succeed on a full disk, so the probe also writes and flushes 64 bytes to
  // bring out the error. The temporary file removes itself when it goes out of scope.
  QTemporaryFile probe(dir + "/.t4e-probe-XXXXXX");
  if (probe.open() && probe.write(QByteArray(64, ' ')) == 64 && probe.flush())
    return QStringLiteral("the lock file was refused");
  return probe.errorString();
}
}  // namespace

// Not tied to a step, so it can be called early, and a repeated call keeps the lock already held.
// A failure here does not stop the chain by itself; makeReturn tries again and ends the run if the
// lock is still refused.
Status FilingChain::takeWorkFiles() {
  if (workFilesLock_) return {};
  auto lock = std::make_shared<QLockFile>(QDir::current().filePath(QString(kReturnWorkFile) + ".lock"));
  lock->setStaleLockTime(0);  // held as long as the run lasts; a dead run's lock is taken over
  if (!lock->tryLock(0)) {
    qint64 pid = 0;
    QString host, application;
    lock->getLockInfo(&pid, &host, &application);
    Status s;
    s.message = msg::AccessDenied;
    s.file = QDir::current().filePath(kReturnWorkFile);
    // LockFailedError means that another process holds the lock, and its number is shown. Other
    // errors mean that the lock file could not be created, which the probe then explains.
    s.errorText = lock->error() == QLockFile::LockFailedError
                      ? QString("the work files are in use by another filing run (process %1); let it end, "
                                "then make the file again").arg(pid)
                      : QString("the lock of the work files cannot be made in %1: %2")
                            .arg(QDir::currentPath(), whyNoFileIn(QDir::currentPath()));
    return s;
  }
  // Stored only once the lock is held. The lock is released when the last chain sharing this
  // pointer is gone, so the chain must live as long as the work files are in use.
  workFilesLock_ = std::move(lock);
  // What a killed run left of the files it was writing, now that none is at work.
  for (const QString& name : workFileNames()) removeSaveLeftovers(QDir::current().filePath(name));
  return {};
}

const ReturnMade& FilingChain::makeReturn(Session& session, const Progress& progress) {
  if (!at(FilingStep::Return)) return made_;
  // The lock must be held before the work files are written, or two runs in one directory could
  // overwrite each other's. A refusal is recorded as a work file failure, so that made_ supplies
  // the message shown to the operator.
  if (const Status s = takeWorkFiles(); !s.ok()) {
    made_ = {};
    made_.work.result = MakeFileOutcome::CannotStart;
    made_.work.status = s;
    stopAt(Stop::Return);
    return made_;
  }
  removeSaveLeftovers(xmlPath_);
  made_ = filing::makeReturn(session, shortName_, progress);
  if (made_.ok()) next_ = FilingStep::InternalReport;
  else stopAt(Stop::Return);
  return made_;
}

// Any step but Transmittal gives the internal report's name, so ask before reportOutput moves the
// chain on. A stop leaves next_ alone, and a run stopped at the transmittal still gives that name.
QString FilingChain::reportJobName() const {
  return next_ == FilingStep::Transmittal ? "RevCanRptTransmittal" : "RevCanRptInternal";
}

// Draws the report that is due but does not advance; reportOutput does that once the pages are
// out. Out of turn it draws nothing and returns reportStatus_, which is success unless an earlier
// read failed.
Status FilingChain::reportPages(Session& session, report::Canvas& canvas) {
  if (!at(FilingStep::InternalReport) && !at(FilingStep::Transmittal)) return reportStatus_;
  // Both reports carry the same date and time: those of the first.
  if (!context_) context_ = filingReportContext(session, shortName_);
  const Status s = next_ == FilingStep::InternalReport ? RevCanRptInternal(kSummaryWorkFile, *context_, canvas)
                                                       : RevCanRptTransmittal(kSummaryWorkFile, *context_, canvas);
  if (!s.ok()) {
    reportStatus_ = s;
    // Kept for stopText, which has to say whether both reports are missing or just the transmittal
    // page.
    stoppedReport_ = next_;
    stopAt(Stop::ReportRead);
  }
  return s;
}

bool FilingChain::reportOutput(bool out) {
  if (!at(FilingStep::InternalReport) && !at(FilingStep::Transmittal)) return false;
  if (!out) {
    stoppedReport_ = next_;
    stopAt(Stop::ReportNotOutput);
    return false;
  }
  next_ = next_ == FilingStep::InternalReport ? FilingStep::Transmittal : FilingStep::Done;
  return true;
}

QString FilingChain::stopCaption(int language) const {
  switch (stop_) {
    case Stop::None:
    case Stop::NoName:
    case Stop::NoPayers:
    case Stop::WarningsDeclined: return {};
    case Stop::CheckFailed:
      if (checked_.cancelled) return pick(language, "Filing Cancelled", "Traitement annulé");
      return fileMessage(checked_.status, isFrench(language) ? 1 : 0).caption;
    case Stop::CheckErrors: return pick(language, "Return Not Made", "Déclaration non faite");
    case Stop::Return: return made_.caption(language);
    case Stop::ReportRead: return fileMessage(reportStatus_, isFrench(language) ? 1 : 0).caption;
    case Stop::ReportNotOutput: return pick(language, "Report Not Printed", "Rapport non imprimé");
  }
  return {};
}

// Stops before the return is complete return their text inside the switch. Only the two report
// stops go on below it, where the XML file already exists and the operator must learn its place. A
// '|' separates the parts of the message.
QString FilingChain::stopText(int language) const {
  QString before;
  switch (stop_) {
    case Stop::None:
    case Stop::NoName:
    case Stop::NoPayers:
    case Stop::WarningsDeclined: return {};
    case Stop::CheckFailed:
      if (checked_.cancelled)
        return pick(language, "The check before filing was cancelled.|No return was written.",
                    "La vérification avant de produire a été annulée.|Aucune déclaration n'a été écrite.");
      return fileMessage(checked_.status, isFrench(language) ? 1 : 0).text +
             pick(language, "|No return was written.", "|Aucune déclaration n'a été écrite.");
    case Stop::CheckErrors:
      return pick(language, "The check before filing found %1.|No return was written. Correct the errors the "
                            "findings list, then make the file again.",
                  "La vérification avant de produire a trouvé %1.|Aucune déclaration n'a été écrite. Corrigez les "
                  "erreurs de la liste des constatations, puis refaites le fichier.")
          .arg(checked_.countText(language));
    case Stop::Return: return made_.text(language);
    case Stop::ReportRead: before = fileMessage(reportStatus_, isFrench(language) ? 1 : 0).text + '|'; break;
    case Stop::ReportNotOutput: break;
  }
  // The return itself is complete: say where it is and what was not printed.
  const QString where = QDir::toNativeSeparators(QFileInfo(xmlPath_).absolutePath());
  // Both values go into one arg call, so a "%1" or "%2" inside the folder name is not taken for a
  // placeholder.
  const QString written =
      pick(language, "The return %1 was written in %2.", "La déclaration %1 a été écrite dans %2.").arg(shortName_, where);
  // If the internal report went out and the transmittal was declined, stoppedReport_ is
  // Transmittal and only that page is named. A stop at the internal report names both, since the
  // second is never reached.
  const QString missing =
      stoppedReport_ == FilingStep::InternalReport
          ? pick(language, "The internal report and the transmittal page were not printed.",
                 "Le rapport interne et la page de transmission n'ont pas été imprimés.")
          : pick(language, "The transmittal page was not printed.", "La page de transmission n'a pas été imprimée.");
  return before + written + '|' + missing;
}

}  // namespace t4e::filing
