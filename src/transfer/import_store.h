#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "maintenance/recipient_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/save_file.h"
#include "transfer/import_source.h"
#include "transfer/transfer_summary.h"

// The one way an import of any format stores recipients read from a file into a
// payer. Rows are stored in changes of a batch each; every change holds the
// recipients, the payer's counters and the file's mark (its size, digest and the
// last line handled), so that a run cut short anywhere leaves whole batches with
// exact counters, and a second run of the same file for the same payer goes on
// after the last line stored. What it tells of each line (refusals, notes) goes
// into the log as it comes, written under a temporary name and put in place at
// the end; the summary keeps the first ones and counts the others.
namespace t4e {

struct ImportTarget {
  int32_t payer = 0;
  QString payerFile;  // the marks live beside it (kImportMarkFileName)
  QString recipientFile;
};

struct ImportOptions {
  QString kind;             // "special", "csv": a file is known per kind
  QString title;            // first line of the log: "Import of special data"
  QString logFile;          // where the log goes
  bool again = false;       // a file imported completely before is imported once more
  bool checkSins = false;   // a SIN already under the payer (or earlier in the file) is refused...
  bool updateBySin = false; // ...or, with this, the recipient holding it is updated
  bool dryRun = false;      // everything checked and told, nothing stored, no mark, no log
  int batch = 5000;         // rows per change
};

class ImportStore {
 public:
  ImportStore(const ImportTarget& target, const ImportOptions& options, TransferSummary& summary);
  ~ImportStore();

  // Reads the file once (size, digest), opens the data files, reads the payer and
  // the file's mark, opens the log. False with summary.failure set when the run
  // cannot go on (also when the file was imported completely before and `again`
  // is not set: then summary.importedBefore).
  bool start(const QString& file);
  const SourceFacts& facts() const { return facts_; }
  // Lines 1 to this were handled by an earlier run of the same file: skip them.
  int64_t resumeAfter() const { return resumeAfter_; }

  // For the rows' checks: the recipient of the payer holding `sin` before this
  // run (its number), or the line of this run that holds it (as a negative
  // number), or 0. Only with checkSins.
  int64_t sinHolder(int32_t sin) const;
  Status readRecipient(int32_t number, Employee* out);

  // A row of `line` to store: a new recipient, or (replaces > 0) the new values
  // of that recipient.
  void add(const Employee& e, int64_t line, const QStringList& notes, int32_t replaces = 0);
  void refuse(int64_t line, const QString& why);
  // After each line: stores the batch when it is full. False when a change
  // failed: the run must stop (summary.failure tells why).
  bool lineDone(int64_t line);
  // lineDone, then the operator's say (goOn): false when the run stops at this
  // line. *reachedEnd is false after a failed change; after a stop it tells whether
  // `nextLine` found no further line, else the stop is a cancel at this line.
  template <class NextLine>
  bool goOnAfter(int64_t line, bool goOn, NextLine nextLine, bool* reachedEnd) {
    if (!lineDone(line)) {
      *reachedEnd = false;
      return false;
    }
    if (goOn) return true;
    *reachedEnd = !nextLine();
    if (!*reachedEnd) {
      summary_.cancelled = true;
      summary_.stoppedAt = QStringLiteral("line %1").arg(line);
    }
    return false;
  }
  // Stores what is left with the mark (complete when the end of the file was
  // reached and nothing failed), then writes the log's end and puts it in place.
  void finish(bool reachedEnd);

 private:
  bool storeBatch(bool complete);
  void log(const QString& line);
  void keep(std::vector<TransferNote>& kept, int64_t& beyond, const QString& what, const QString& why);

  struct Row {
    Employee recipient;
    int64_t line;
    int32_t replaces;
  };
  ImportTarget target_;
  ImportOptions options_;
  TransferSummary& summary_;
  SourceFacts facts_;
  QString file_;
  Session session_;
  RecipientStore store_;
  File<ImportMark> marks_;
  int32_t markNumber_ = 0;
  int64_t resumeAfter_ = 0;
  int64_t lastLine_ = 0;
  std::vector<Row> rows_;
  std::vector<std::pair<int64_t, QString>> pendingNotes_;  // told once their batch is stored
  std::unordered_map<int32_t, int64_t> sins_;
  std::unique_ptr<SaveFile> log_;
};

}  // namespace t4e
