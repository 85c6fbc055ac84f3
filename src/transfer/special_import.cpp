/*
 * Streams the special file, turns each line that is not blank into a recipient through
 * readSpecialLine, and passes recipients and refusals alike to an ImportStore. The store has to be
 * started before it is asked for the encoding and the line to resume after. Once it has started,
 * each return goes through finish, with false when the code table or the file could not be opened.
 */
#include "transfer/special_import.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <map>
#include <optional>

#include "maintenance/code_table.h"
#include "records/cp1252.h"
#include "transfer/import_store.h"
#include "transfer/special_line.h"

namespace t4e {

QString specialLogName(const QString& file) {
  // Only the last suffix is replaced: "a.b.prn" gives "a.b.log".
  const QFileInfo info(file);
  return info.absolutePath() + '/' + info.completeBaseName() + QStringLiteral(".log");
}

QString decodeLine(const QByteArray& bytes, bool utf8) {
  if (!utf8) return cp1252::decode(bytes);
  QString text = QString::fromUtf8(bytes);
  // A byte-order mark left in front would shift every column of the line by one.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

TransferSummary importSpecial(const SpecialRequest& r, const Progress& progress) {
  TransferSummary summary;
  ImportOptions options;
  options.kind = QStringLiteral("special");
  options.title = QStringLiteral("Import of special data");
  options.logFile = specialLogName(r.file);
  options.again = r.again;
  options.batch = kSpecialBatch;
  ImportStore store({r.payer, r.payerFile, r.recipientFile}, options, summary);
  if (!store.start(r.file)) return summary;

  Session session;
  CodeTable codes(session);
  if (const Status s = codes.open(); !s.ok()) {
    summary.fail(s);
    store.finish(false);
    return summary;
  }
  std::map<std::pair<int32_t, QString>, std::optional<int32_t>> known;
  const CodeFinder find = [&](int32_t topic, const QString& code) -> std::optional<int32_t> {
    // A code that is not found is remembered as well, as an empty entry, so the table is asked
    // once for each topic and code.
    auto [it, added] = known.try_emplace({topic, code});
    if (added)
      if (const auto entry = codes.byCode(topic, code)) it->second = entry->AUTOINC;
    return it->second;
  };

  LineReader lines(r.file);
  QString problem;
  if (!lines.open(&problem)) {
    summary.failure = QStringLiteral("The special file %1 could not be opened: %2.").arg(QFileInfo(r.file).absoluteFilePath(), problem);
    store.finish(false);
    return summary;
  }
  const bool utf8 = store.facts().utf8;
  const int64_t skip = store.resumeAfter();
  QByteArray bytes;
  bool reachedEnd = true;
  while (lines.next(&bytes)) {
    const int64_t number = lines.number();
    // Lines stored by an earlier run are still read, to keep the line numbers counting from the
    // start of the file, but they do not count in linesRead.
    if (number <= skip) continue;
    const QString line = decodeLine(bytes, utf8);
    if (!line.trimmed().isEmpty()) {
      ++summary.linesRead;
      if (lines.tooLong()) {
        store.refuse(number, QStringLiteral("the line is longer than %1 characters").arg(kSpecialLineWidth));
      } else {
        SpecialLine read = readSpecialLine(line, r.payer, find);
        if (read.refused) store.refuse(number, read.reason);
        else store.add(read.recipient, number, read.notes);
      }
    }
    const bool goOn = !progress || progress(lines.position(), lines.size());
    if (!store.goOnAfter(number, goOn, [&] { return lines.next(&bytes); }, &reachedEnd)) break;
  }
  store.finish(reachedEnd);
  return summary;
}

}  // namespace t4e
