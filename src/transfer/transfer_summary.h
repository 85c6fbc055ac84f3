#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "records/file_messages.h"
#include "records/status.h"

// What a transfer run did, for the one window (or the lines of t4e-cli) that tells
// the operator at its end: what it stored, what it left out and why, what it
// stored with a change worth knowing, and where it stopped when it did not finish.
namespace t4e {

struct TransferNote {
  QString what;  // "Payer ACME LTD (number 12)", "Line 14"
  QString why;
};

struct TransferSummary {
  int64_t payersStored = 0;
  int64_t recipientsStored = 0;
  int64_t linesRead = 0;              // the special import: lines that were not blank
  std::vector<TransferNote> leftOut;  // not stored
  std::vector<TransferNote> notes;    // stored, with something changed or noted
  int64_t skippedByOption = 0;        // the prior-year import: recipients without a slip
  bool cancelled = false;
  QString stoppedAt;  // cancelled or failed: what was reached
  QString failure;    // in plain words: what ended the run early (empty: nothing)
  QString logFile;    // the imports: where the whole summary was saved
  // The imports: left-out lines and notes beyond those kept here (every one is in
  // the log), the text that tells where a run went on from an earlier one, and
  // whether the file was imported completely before (nothing done this time).
  int64_t leftOutBeyond = 0;
  int64_t notesBeyond = 0;
  int64_t recipientsUpdated = 0;
  QString resumed;
  bool importedBefore = false;
  bool dryRun = false;

  bool failed() const { return !failure.isEmpty(); }
  bool complete() const { return !cancelled && !failed() && leftOut.empty() && leftOutBeyond == 0; }
  void fail(const Status& s) { failure = plainMessageText(s); }
  // Reasons joined by "; " (and what followed from them) read as one sentence:
  // the full stop of a file-layer message before a "; " goes.
  void leaveOut(const QString& what, QString why) { leftOut.push_back({what, why.replace(".; ", "; ")}); }
  void note(const QString& what, const QString& why) { notes.push_back({what, why}); }
};

enum class TransferKind { Copy, PriorYear, Special, Csv };

// The summary as lines, in the interface language where the run has French texts
// (the special import is English only). At most `noteLimit` lines of left-out
// records and notes are listed; the rest are counted. 0: every one; below 0: none
// (the counts only).
QStringList summaryLines(const TransferSummary& s, TransferKind kind, int noteLimit = 0);
// The caption of the summary window.
QString summaryCaption(const TransferSummary& s, TransferKind kind);

}  // namespace t4e
