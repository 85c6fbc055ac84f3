/*
 * Turns the records of a CSV file into recipients of one payer, or into a preview of them. Both
 * paths read with CsvReader, decode the fields with recordTexts(), settle the column mapping on
 * the first record and let makeCsvRecipient() judge the row. The import hands accepted and refused
 * rows to an ImportStore, which must be started before anything is read and finished at the end.
 * The preview works on a base record and lookups given by the caller and stores nothing.
 */
#include "transfer/csv_import.h"

#include <QFileInfo>

#include "maintenance/code_table.h"
#include "maintenance/recipient_rules.h"
#include "shell/formats.h"
#include "shell/globals.h"
#include "maintenance/csv_fields.h"
#include "transfer/import_store.h"
#include "transfer/special_import.h"

namespace t4e {

namespace {

// A record's texts; false with the reason when its bytes are not of the encoding.
bool recordTexts(const CsvRecord& r, CsvEncoding encoding, bool first, QStringList* values, QString* problem) {
  // Stops at the first column that does not decode, leaving the earlier ones in values; the
  // callers clear the list then.
  values->clear();
  for (size_t i = 0; i < r.fields.size(); ++i) {
    QString text;
    if (!csvText(r.fields[i], encoding, &text)) {
      *problem = QStringLiteral("column %1 holds bytes that are not UTF-8 (is the file in Windows-1252?)").arg(i + 1);
      return false;
    }
    // A byte order mark would stick to the first column's name and keep it from being recognized,
    // so it is taken off the very first field of the file.
    if (first && i == 0 && text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    *values << text;
  }
  return true;
}

bool allBlank(const QStringList& values) {
  for (const QString& v : values)
    if (!v.trimmed().isEmpty()) return false;
  return true;
}

QStringList columnNames(int count) {
  QStringList names;
  for (int i = 0; i < count; ++i) names << QStringLiteral("Column %1").arg(i + 1);
  return names;
}

// Gives the first column mapped to the SIN, or -1, in which case the import makes no search for
// duplicates.
int sinColumn(const std::vector<int>& mapping) {
  const int sin = csvFieldByKey(QStringLiteral("sin"));
  for (size_t i = 0; i < mapping.size(); ++i)
    if (mapping[i] == sin) return int(i);
  return -1;
}

bool anyMapped(const std::vector<int>& mapping) {
  for (int f : mapping)
    if (f >= 0) return true;
  return false;
}

}  // namespace

TransferSummary importCsv(const CsvImportRequest& r, const Progress& progress) {
  TransferSummary summary;
  ImportOptions options;
  options.kind = QStringLiteral("csv");
  options.title = QStringLiteral("Import of CSV data");
  options.logFile = r.logFile.isEmpty() ? specialLogName(r.file) : r.logFile;
  options.again = r.again;
  options.checkSins = true;
  options.updateBySin = r.update;
  options.dryRun = r.dryRun;
  ImportStore store({r.payer, r.payerFile, r.recipientFile}, options, summary);
  if (!store.start(r.file)) return summary;

  const CsvShape shape = detectCsvShape(r.file);
  // An encoding asked for wins; otherwise the facts the store holds after start() decide. The
  // shape detected above serves for the separator alone.
  const CsvEncoding encoding = r.encoding ? *r.encoding
                               : (store.facts().utf8 || store.facts().bom) ? CsvEncoding::Utf8
                                                                            : CsvEncoding::Cp1252;
  Session session;
  CodeTable table(session);
  if (const Status s = table.open(); !s.ok()) {
    summary.fail(s);
    // Once start() has succeeded, every way out passes through finish(), with false when the file
    // was not read to its end.
    store.finish(false);
    return summary;
  }
  CodeLookups codes(table);
  CsvReader reader(r.file, r.separator ? r.separator : shape.separator);
  QString problem;
  if (!reader.open(&problem)) {
    summary.failure = QStringLiteral("The file %1 cannot be read: %2.").arg(QFileInfo(r.file).absoluteFilePath(), problem);
    store.finish(false);
    return summary;
  }
  const GlobalValues g = G();
  // The blank recipient is made once and copied for each row, so no value of one row can leak into
  // the next.
  const Employee fresh = newRecipient(r.payer, g);
  std::vector<int> mapping = r.mapping;
  QStringList names;
  bool first = true, reachedEnd = true;
  int sinAt = -1;
  CsvRecord record;
  QStringList values;
  while (reader.next(&record)) {
    const bool isFirst = first;
    first = false;
    if (record.problem.isEmpty() && !recordTexts(record, encoding, isFirst, &values, &record.problem)) values.clear();
    if (isFirst) {
      if (r.header) names = values;
      // A mapping given by the caller is kept even when the file has column names; guessing is for
      // an empty one.
      if (mapping.empty() && r.header) mapping = guessCsvMapping(names);
      if (!anyMapped(mapping)) {
        summary.failure = r.header ? QStringLiteral("No column of the file is matched with a recipient field: name the columns "
                                                    "(a saved mapping or a list of fields).")
                                   : QStringLiteral("The file has no line of column names: name its columns (a saved mapping "
                                                    "or a list of fields).");
        reachedEnd = false;
        break;
      }
      // Found after the mapping is final, since a guessed mapping may be what names the SIN
      // column.
      sinAt = sinColumn(mapping);
      if (r.header) {
        if (!record.problem.isEmpty()) {
          summary.failure = QStringLiteral("The line of column names cannot be read: %1.").arg(record.problem);
          reachedEnd = false;
          break;
        }
        continue;
      }
    }
    const int64_t line = record.line;
    if (line <= store.resumeAfter()) continue;
    // A record of blanks alone is neither counted nor refused. A malformed record must not be
    // tested this way, as its values mean nothing.
    if (record.problem.isEmpty() && allBlank(values)) continue;
    ++summary.linesRead;
    if (!record.problem.isEmpty()) {
      store.refuse(line, record.problem);
    } else {
      Employee base = fresh;
      int32_t replaces = 0;
      QString why;
      // A short row may end before the SIN column. An unreadable SIN is let through here because
      // makeCsvRecipient() refuses it with a reason.
      const auto sin = sinAt >= 0 && sinAt < values.size() ? csvSin(values[sinAt].trimmed()) : std::nullopt;
      if (sin && *sin != 0) {
        const int64_t holder = store.sinHolder(*sin);
        if (holder < 0) {
          why = QStringLiteral("the SIN %1 is on line %2 of this file already").arg(formatSin(*sin)).arg(-holder);
        } else if (holder > 0 && !r.update) {
          why = QStringLiteral("a recipient of this payer has the SIN %1 already (a duplicate)").arg(formatSin(*sin));
        } else if (holder > 0) {
          // An update starts from the stored recipient instead of the blank one, so the fields no
          // column is mapped to keep their values.
          const Status s = store.readRecipient(int32_t(holder), &base);
          if (!s.ok()) why = QStringLiteral("the recipient with the SIN %1 cannot be read: %2").arg(formatSin(*sin), plainMessageText(s));
          replaces = int32_t(holder);
        }
      }
      if (!why.isEmpty()) {
        store.refuse(line, why);
      } else {
        const CsvRow row = makeCsvRecipient(values, mapping, names, base, codes, r.language);
        if (row.refused) store.refuse(line, row.reason);
        else store.add(row.recipient, line, row.notes, replaces);
      }
    }
    const bool goOn = !progress || progress(reader.position(), reader.size());
    // The store decides whether to go on, and may read ahead through the callback. That overwrites
    // record, which is why the line number was copied out above.
    if (!store.goOnAfter(line, goOn, [&] { return reader.next(&record); }, &reachedEnd)) break;
  }
  store.finish(reachedEnd);
  return summary;
}

// Follows the import's reading, but stores nothing and looks for no duplicate SINs, so a row
// accepted here can still be refused by the import.
CsvPreview previewCsv(const QString& file, char separator, CsvEncoding encoding, bool header,
                      const std::vector<int>& mapping, const Employee& base, CodeLookups& codes, int language, int rows) {
  CsvPreview p;
  CsvReader reader(file, separator);
  if (!reader.open(&p.problem)) return p;
  CsvRecord record;
  QStringList values;
  bool first = true;
  std::vector<int> used = mapping;
  // The limit counts rows kept for the preview; the header and blank records do not use it up.
  while (int(p.rows.size()) < rows && reader.next(&record)) {
    QString problem = record.problem;
    if (problem.isEmpty() && !recordTexts(record, encoding, first, &values, &problem)) values.clear();
    if (first) {
      first = false;
      p.names = header ? values : columnNames(int(values.size()));
      p.guessed = guessCsvMapping(header ? p.names : QStringList());
      // Filled up with -1 (no field), so that there is one entry per column even without a header,
      // when there are no names to guess from.
      p.guessed.resize(size_t(p.names.size()), -1);
      if (used.empty()) used = p.guessed;
      p.samples.resize(size_t(p.names.size()));
      if (header) continue;
    }
    if (problem.isEmpty() && allBlank(values)) continue;
    CsvPreviewRow row;
    row.line = record.line;
    row.values = values;
    if (!problem.isEmpty()) {
      // A row that could not be read gets the same form as one refused by the rules; column -1
      // marks the problem as the whole row's.
      row.row.refused = true;
      row.row.reason = problem;
      row.row.problems.push_back({-1, problem});
    } else {
      row.row = makeCsvRecipient(values, used, p.names, base, codes, language);
    }
    // Columns beyond the width of the first record have no sample list, so longer rows are cut
    // here.
    for (int i = 0; i < values.size() && i < int(p.samples.size()); ++i)
      if (p.samples[size_t(i)].size() < 3) p.samples[size_t(i)] << values[i];
    p.rows.push_back(row);
  }
  return p;
}

}  // namespace t4e
