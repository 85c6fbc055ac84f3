/*
 * Turns a TransferSummary into a caption and lines of text for the operator, without changing it.
 * The lines run from the resume text and the counts, worded by kind of transfer, through how the
 * run ended, to the entries left out or noted and the log file. All fixed wording passes through
 * text(), which keeps the special import in English and translates the rest.
 */
#include "transfer/transfer_summary.h"

#include <QCoreApplication>

#include "records/file_messages.h"

namespace t4e {

namespace {
// The special import has English texts only.
QString text(TransferKind kind, const char* english) { return kind == TransferKind::Special ? QString::fromUtf8(english) : QCoreApplication::translate("t4e::TransferSummary", english); }

// `beyond` counts entries that are not in `notes`, and a limit of 0 lists all that are. With 5
// notes, a limit of 3 and 10 beyond, three are listed and the last line says 12 more.
void listNotes(QStringList& lines, const std::vector<TransferNote>& notes, int64_t beyond, int limit, TransferKind kind) {
  const size_t shown = limit > 0 ? std::min(notes.size(), size_t(limit)) : notes.size();
  for (size_t i = 0; i < shown; ++i) lines << "  " + notes[i].what + ": " + notes[i].why;
  const int64_t more = int64_t(notes.size() - shown) + beyond;
  if (more > 0) lines << "  " + text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "... and %1 more")).arg(more);
}
}  // namespace

QString summaryCaption(const TransferSummary& s, TransferKind kind) {
  // A failure outranks a cancellation in the caption, while summaryLines() reports both.
  // QT_TRANSLATE_NOOP marks the literal for the translation tools, as text() passes them only a
  // variable; its context must stay the one used there.
  if (s.failed()) return text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Transfer Stopped"));
  if (s.cancelled) return text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Transfer Cancelled"));
  return text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Transfer Complete"));
}

QStringList summaryLines(const TransferSummary& s, TransferKind kind, int noteLimit) {
  QStringList lines;
  // Entries kept and entries merely counted are added up, so the totals hold even when the lists
  // are incomplete.
  const int64_t leftOut = int64_t(s.leftOut.size()) + s.leftOutBeyond;
  const int64_t noted = int64_t(s.notes.size()) + s.notesBeyond;
  if (!s.resumed.isEmpty()) lines << s.resumed;
  if (kind == TransferKind::Special) {
    lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Lines read: %1; recipients stored: %2; lines refused: %3."))
                 .arg(s.linesRead)
                 .arg(s.recipientsStored)
                 .arg(leftOut);
  } else if (kind == TransferKind::Csv) {
    // The dry-run wording matters because the same counters then tell what would have been stored.
    lines << text(kind, s.dryRun ? QT_TRANSLATE_NOOP("t4e::TransferSummary", "Rows read: %1; recipients that would be stored: %2, of them updates: %3; rows refused: %4. Nothing was stored (dry run).")
                                 : QT_TRANSLATE_NOOP("t4e::TransferSummary", "Rows read: %1; recipients stored: %2, of them updates: %3; rows refused: %4."))
                 .arg(s.linesRead)
                 .arg(s.recipientsStored)
                 .arg(s.recipientsUpdated)
                 .arg(leftOut);
  } else {
    lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Stored %1 payers with %2 recipients.")).arg(s.payersStored).arg(s.recipientsStored);
  }
  // These conditions are independent and can give several lines: importPriorYear sets both a
  // failure and stoppedAt when reading a payer fails, and both cancelled and stoppedAt when the
  // operator stops it.
  if (s.failed()) lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "The run stopped: %1")).arg(s.failure);
  if (s.cancelled) lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Cancelled by the operator."));
  if (!s.stoppedAt.isEmpty()) lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Stopped after %1; what was stored before stays stored.")).arg(s.stoppedAt);
  if (s.skippedByOption > 0)
    lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Not imported, as asked: %1 recipients without a slip last year."))
                 .arg(s.skippedByOption);
  // A negative noteLimit drops both lists together with their headings, 0 shows them in full, and
  // a positive one caps each list separately. The counts line above still gives the refusals of
  // the special and CSV imports.
  if (leftOut > 0 && noteLimit >= 0) {
    lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Left out (%1):")).arg(leftOut);
    listNotes(lines, s.leftOut, s.leftOutBeyond, noteLimit, kind);
  }
  if (noted > 0 && noteLimit >= 0) {
    lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "Stored with a note (%1):")).arg(noted);
    listNotes(lines, s.notes, s.notesBeyond, noteLimit, kind);
  }
  if (!s.logFile.isEmpty())
    lines << text(kind, QT_TRANSLATE_NOOP("t4e::TransferSummary", "This summary is saved in %1.")).arg(s.logFile);
  return lines;
}

}  // namespace t4e
