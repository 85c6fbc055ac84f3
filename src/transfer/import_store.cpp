/*
 * Stores imported recipients batch by batch and remembers how far each file got. start() must
 * succeed first: it examines the file, finds its mark, loads the payer's SINs and opens the log.
 * For each line the caller then uses add() or refuse() and ends with lineDone(), which hands a
 * full batch to storeBatch(); finish() stores the rest and closes the log. Rows and their notes
 * wait in memory until their batch is committed, while the log gets its lines at once.
 */
#include "transfer/import_store.h"

#include <QDateTime>
#include <QFileInfo>

#include "records/file_messages.h"
#include "records/file_walk.h"
#include "records/leftover_files.h"
#include "shell/formats.h"
#include "shell/output_rule.h"

namespace t4e {

namespace {
// The first notes and refusals kept for the summary window; the log has them all.
constexpr size_t kKeptNotes = 1000;

QString lineLabel(int64_t number) { return QStringLiteral("Line %1").arg(number); }
QString now() { return QDateTime::currentDateTime().toString(Qt::ISODate).left(19); }
QString shownDate(const QString& stored) {
  const QDateTime t = QDateTime::fromString(stored, Qt::ISODate);
  return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : stored;
}
}  // namespace

// The recipient store and the marks share one session, so a single Transaction covers both.
// session_ is declared before them and so is built first and destroyed last. The summary is held
// by reference and must outlive this object.
ImportStore::ImportStore(const ImportTarget& target, const ImportOptions& options, TransferSummary& summary)
    : target_(target),
      options_(options),
      summary_(summary),
      store_(session_, target.payerFile, target.recipientFile),
      marks_(session_, importMarkFileName(target.payerFile)) {
  summary_.dryRun = options.dryRun;
}

ImportStore::~ImportStore() = default;

bool ImportStore::start(const QString& file) {
  file_ = QFileInfo(file).absoluteFilePath();
  facts_ = examineSource(file);
  if (!facts_.ok) {
    summary_.failure = QStringLiteral("The file %1 cannot be read: %2.").arg(file_, facts_.problem);
    return false;
  }
  Status s = store_.open();
  if (s.ok()) s = marks_.open();
  if (s.ok()) s = store_.payers().fetchByAutoNumber(target_.payer);
  if (!s.ok()) {
    if (s.notFound()) summary_.failure = QStringLiteral("The payer number %1 is not in the data directory.").arg(target_.payer);
    else summary_.fail(s);
    return false;
  }
  // The mark is found by content, not by name: a renamed file is still known, while the same file
  // under another payer or kind counts as new.
  s = marks_.fetch(marks_.layout().keyIndex("IMK:KeyFile"),
                   {KeyValue(target_.payer), KeyValue(options_.kind), KeyValue(facts_.digest), KeyValue(qlonglong(facts_.size))});
  if (s.ok()) {
    markNumber_ = marks_->AUTOINC;
    const int64_t last = marks_->LASTLINE;
    const QString when = shownDate(marks_->STOREDAT.str());
    if (marks_->COMPLETE && !options_.again) {
      summary_.importedBefore = true;
      summary_.failure = QStringLiteral("This file was imported completely for this payer on %1 (lines 1 to %2); "
                                        "nothing was stored again.")
                             .arg(when, formatCount(last));
      return false;
    }
    if (!marks_->COMPLETE && last > 0) {
      resumeAfter_ = last;
      summary_.resumed = QStringLiteral("Lines 1 to %1 were stored on %2; going on from line %3.")
                             .arg(formatCount(last), when, formatCount(last + 1));
    }
  } else if (!s.notFound()) {
    summary_.fail(s);
    return false;
  }
  if (options_.checkSins) {
    // The SINs the payer holds now, to find duplicates and the recipients to update.
    File<Employee>& r = store_.file();
    // Positive values in sins_ are recipient numbers, and add() writes negative ones for lines of
    // this run. emplace keeps the first recipient met when two share a SIN, and a SIN of 0 (blank)
    // is never entered, so blanks are not duplicates of each other.
    r.setOrder(r.layout().keyIndex("EMP:KeyPayer"), {KeyValue(target_.payer)});
    r.seekFirst();
    FileWalk walk(r);
    while (walk.next())
      if (r->SIN_1 != 0) sins_.emplace(r->SIN_1, r->AUTOINC);
    if (!walk.status().ok()) {
      summary_.fail(walk.status());
      return false;
    }
  }
  // The log is opened last, so a run turned down above leaves no log behind. A dry run has none,
  // and log() then drops its lines.
  if (!options_.dryRun) {
    // The log's name is checked before any work: never the file itself, nor one
    // of the program's files.
    if (const OutputCheck rule = checkOutputFile(options_.logFile, {file_}); !rule.ok()) {
      summary_.failure = rule.message(options_.kind == QLatin1String("special") ? 0 : -1);
      return false;
    }
    removeLeftovers(options_.logFile);  // what an import killed while logging left
    log_ = std::make_unique<SaveFile>(options_.logFile);
    if (!log_->openForWriting()) {
      summary_.failure = QStringLiteral("The log %1 cannot be written: %2.").arg(options_.logFile, log_->problem());
      return false;
    }
    log(QStringLiteral("%1, %2").arg(options_.title, now()));
    log(QStringLiteral("File: %1 (%2 bytes, SHA-256 %3)").arg(file_).arg(facts_.size).arg(facts_.digest));
    log(QStringLiteral("Payer number: %1").arg(target_.payer));
    if (!summary_.resumed.isEmpty()) log(summary_.resumed);
    log(QString());
  }
  return true;
}

int64_t ImportStore::sinHolder(int32_t sin) const {
  const auto it = sins_.find(sin);
  return it == sins_.end() ? 0 : it->second;
}

Status ImportStore::readRecipient(int32_t number, Employee* out) { return store_.read(number, out); }

void ImportStore::log(const QString& line) {
  if (log_) log_->write((line + '\n').toUtf8());
}

// With 1,250 refusals the first 1,000 are kept and beyond ends at 250, so the summary's memory
// stays bounded for a bad file.
void ImportStore::keep(std::vector<TransferNote>& kept, int64_t& beyond, const QString& what, const QString& why) {
  if (kept.size() < kKeptNotes) kept.push_back({what, why});
  else ++beyond;
}

// The notes go into the log now but into the summary only once the batch is stored. The SIN is
// entered at once, so a duplicate is found even while the first row still waits in rows_.
void ImportStore::add(const Employee& e, int64_t line, const QStringList& notes, int32_t replaces) {
  rows_.push_back({e, line, replaces});
  for (const QString& n : notes) {
    pendingNotes_.emplace_back(line, n);
    log("  " + lineLabel(line) + ": " + n);
  }
  // A SIN met again further down the file is refused, whether it was added or updated here.
  if (options_.checkSins && e.SIN_1 != 0) sins_[e.SIN_1] = -line;
}

void ImportStore::refuse(int64_t line, const QString& why) {
  keep(summary_.leftOut, summary_.leftOutBeyond, lineLabel(line), why);
  log("  " + lineLabel(line) + ": refused: " + why);
}

// To be called for refused lines too, since lastLine_ becomes the mark's LASTLINE. Only added rows
// fill a batch: with a batch of 5,000, a long stretch of refusals writes nothing and the mark
// moves with the next change.
bool ImportStore::lineDone(int64_t line) {
  lastLine_ = line;
  if (int(rows_.size()) < options_.batch) return true;
  return storeBatch(false);
}

// One change: the payer must still be there (another window may have deleted it
// meanwhile), then the recipients with its counters, then the file's mark.
bool ImportStore::storeBatch(bool complete) {
  // A dry run counts the rows as if stored, so its summary reads like that of a real run.
  if (options_.dryRun) {
    for (const Row& row : rows_) {
      ++summary_.recipientsStored;
      if (row.replaces) ++summary_.recipientsUpdated;
    }
    for (const auto& [line, n] : pendingNotes_) keep(summary_.notes, summary_.notesBeyond, lineLabel(line), n);
    rows_.clear();
    pendingNotes_.clear();
    return true;
  }
  Transaction change(session_);
  Status s = change.status();
  if (s.ok()) s = store_.payers().fetchByAutoNumber(target_.payer);
  if (s.notFound()) summary_.failure = QStringLiteral("The payer number %1 is no longer in the data directory.").arg(target_.payer);
  std::vector<Employee> added;
  int64_t updated = 0;
  // Updates are made one by one, each after reading its recipient, and new recipients are gathered
  // for one insertMany. If a read fails, the loop stops and the batch is not committed.
  for (Row& row : rows_) {
    if (!s.ok()) break;
    if (row.replaces == 0) {
      added.push_back(row.recipient);
      continue;
    }
    s = store_.read(row.replaces);
    Employee e = row.recipient;
    if (s.ok()) s = store_.change(e);
    ++updated;
  }
  if (s.ok() && !added.empty()) s = store_.insertMany(added);
  if (s.ok()) {
    // The first batch inserts the mark; later ones fetch that record by its number and update it,
    // so a file keeps one mark. LASTLINE is held at INT32_MAX rather than allowed to wrap.
    marks_.clear();
    if (markNumber_ != 0) s = marks_.fetchByAutoNumber(markNumber_);
    marks_->PAYERAUTOINC = target_.payer;
    marks_->KIND = options_.kind;
    marks_->DIGEST = facts_.digest;
    marks_->FILESIZE.scaled = facts_.size;
    marks_->LASTLINE = int32_t(std::min<int64_t>(lastLine_, INT32_MAX));
    marks_->COMPLETE = complete ? 1 : 0;
    marks_->STOREDAT = now();
    marks_->FILENAME = QFileInfo(file_).fileName().left(200);
    if (s.ok()) s = markNumber_ != 0 ? marks_.update() : marks_.insert();
  }
  if (s.ok()) s = change.commit();
  if (s.ok()) {
    // Taken only after the commit: the number of a mark that was never committed must not be
    // fetched later.
    markNumber_ = marks_->AUTOINC;
    summary_.recipientsStored += int64_t(rows_.size());
    summary_.recipientsUpdated += updated;
    for (const auto& [line, n] : pendingNotes_) keep(summary_.notes, summary_.notesBeyond, lineLabel(line), n);
  } else {
    // A reason already set, such as the missing payer, is kept because it is plainer than the
    // status. Every row of the batch is then listed as not stored, since none of them was
    // committed.
    if (!summary_.failed()) summary_.fail(s);
    for (const Row& row : rows_) {
      keep(summary_.leftOut, summary_.leftOutBeyond, lineLabel(row.line), QStringLiteral("not stored: ") + summary_.failure);
      log("  " + lineLabel(row.line) + ": not stored: " + summary_.failure);
    }
    summary_.stoppedAt = lineLabel(lastLine_).toLower();
  }
  rows_.clear();
  pendingNotes_.clear();
  return s.ok();
}

// Runs storeBatch even with no rows left, because the mark must still move to the last line and be
// set complete. After a failure it is skipped, so the mark stays at the last committed batch and a
// later run resumes there.
void ImportStore::finish(bool reachedEnd) {
  if (!summary_.failed()) storeBatch(reachedEnd && !summary_.failed());
  if (!log_) return;
  log(QString());
  // The lines above listed every note and refusal: the end gives the counts.
  TransferSummary counts = summary_;
  counts.logFile.clear();
  counts.resumed.clear();
  for (const QString& line : summaryLines(counts, options_.kind == QLatin1String("csv") ? TransferKind::Csv : TransferKind::Special, -1))
    log(line);
  // The recipients are already stored here, so a log that cannot be saved becomes a note and not a
  // failure of the import.
  if (log_->commit()) summary_.logFile = log_->path();
  else summary_.note(QStringLiteral("The log"), QStringLiteral("%1 could not be saved: %2").arg(log_->path(), log_->problem()));
  log_.reset();
}

}  // namespace t4e
