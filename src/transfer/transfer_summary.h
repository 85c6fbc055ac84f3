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
  QString logFile;    // the special import: where the whole summary was saved

  bool failed() const { return !failure.isEmpty(); }
  bool complete() const { return !cancelled && !failed() && leftOut.empty(); }
  void fail(const Status& s) { failure = plainMessageText(s); }
  // Reasons joined by "; " (and what followed from them) read as one sentence:
  // the full stop of a file-layer message before a "; " goes.
  void leaveOut(const QString& what, QString why) { leftOut.push_back({what, why.replace(".; ", "; ")}); }
  void note(const QString& what, const QString& why) { notes.push_back({what, why}); }
};

enum class TransferKind { Copy, PriorYear, Special };

// The summary as lines, in the interface language where the run has French texts
// (the special import is English only). At most `noteLimit` lines of left-out
// records and notes are listed; the rest are counted. 0: every one.
QStringList summaryLines(const TransferSummary& s, TransferKind kind, int noteLimit = 0);
// The caption of the summary window.
QString summaryCaption(const TransferSummary& s, TransferKind kind);

}  // namespace t4e
