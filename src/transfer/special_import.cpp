#include "transfer/special_import.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "maintenance/code_table.h"
#include "maintenance/recipient_store.h"
#include "records/cp1252.h"
#include "records/file_messages.h"
#include "transfer/special_line.h"

namespace t4e {

namespace {

QString lineLabel(int64_t number) { return QStringLiteral("Line %1").arg(number); }

// The lines read but not yet stored, with what to tell of each once they are.
struct Batch {
  std::vector<Employee> recipients;
  std::vector<TransferNote> notes;
  std::vector<int64_t> lines;
  void clear() { *this = {}; }
};

// One change: the payer must still be there (another window may have deleted it
// meanwhile), then the recipients with its counters.
Status storeBatch(RecipientStore& store, int32_t payer, Batch& batch, TransferSummary& summary) {
  if (batch.recipients.empty()) return {};
  Transaction change(store.session());
  Status s = change.status();
  if (s.ok()) s = store.payers().fetchByAutoNumber(payer);
  if (s.notFound()) summary.failure = QStringLiteral("The payer number %1 is no longer in the data directory.").arg(payer);
  if (s.ok()) s = store.insertMany(batch.recipients);
  if (s.ok()) s = change.commit();
  if (s.ok()) {
    summary.recipientsStored += int64_t(batch.recipients.size());
    summary.notes.insert(summary.notes.end(), batch.notes.begin(), batch.notes.end());
  } else {
    const QString why = summary.failed() ? summary.failure : plainMessageText(s);
    for (int64_t line : batch.lines) summary.leaveOut(lineLabel(line), QStringLiteral("not stored: ") + why);
  }
  batch.clear();
  return s;
}

bool writeLog(const SpecialRequest& r, const TransferSummary& summary, const QString& path) {
  QSaveFile log(path);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QStringList lines;
  lines << QStringLiteral("Import of special data, %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate))
        << QStringLiteral("File: %1").arg(QFileInfo(r.file).absoluteFilePath())
        << QStringLiteral("Payer number: %1").arg(r.payer) << QString();
  TransferSummary withoutLog = summary;
  withoutLog.logFile.clear();
  lines << summaryLines(withoutLog, TransferKind::Special);
  log.write((lines.join('\n') + '\n').toUtf8());
  return log.commit();
}

}  // namespace

QString specialLogName(const QString& file) {
  const QFileInfo info(file);
  return info.absolutePath() + '/' + info.completeBaseName() + QStringLiteral(".log");
}

QString decodeSpecialFile(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = cp1252::decode(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

TransferSummary importSpecial(const SpecialRequest& r, const Progress& progress) {
  TransferSummary summary;
  QFile file(r.file);
  if (!file.open(QIODevice::ReadOnly)) {
    summary.failure = QStringLiteral("The special file %1 could not be opened: %2.")
                          .arg(QFileInfo(r.file).absoluteFilePath(), file.errorString());
    return summary;
  }
  const QString text = decodeSpecialFile(file.readAll());
  file.close();

  Session session;
  RecipientStore store(session, r.payerFile, r.recipientFile);
  CodeTable codes(session);
  Status s = store.open();
  if (s.ok()) s = codes.open();
  if (s.ok()) s = store.payers().fetchByAutoNumber(r.payer);
  if (!s.ok()) {
    if (s.notFound()) summary.failure = QStringLiteral("The payer number %1 is not in the data directory.").arg(r.payer);
    else summary.fail(s);
    return summary;
  }
  std::map<std::pair<int32_t, QString>, std::optional<int32_t>> known;
  const CodeFinder find = [&](int32_t topic, const QString& code) -> std::optional<int32_t> {
    auto [it, added] = known.try_emplace({topic, code});
    if (added)
      if (const auto entry = codes.byCode(topic, code)) it->second = entry->AUTOINC;
    return it->second;
  };

  Batch batch;
  const int64_t total = text.size();
  int64_t lineNumber = 0;
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = text.indexOf('\n', at);
    if (end < 0) end = text.size();
    const QString line = text.mid(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (line.trimmed().isEmpty()) continue;
    ++summary.linesRead;
    SpecialLine read = readSpecialLine(line, r.payer, find);
    if (read.refused) {
      summary.leaveOut(lineLabel(lineNumber), read.reason);
    } else {
      batch.recipients.push_back(read.recipient);
      batch.lines.push_back(lineNumber);
      for (const QString& n : read.notes) batch.notes.push_back({lineLabel(lineNumber), n});
    }
    const bool goOn = !progress || progress(std::min<int64_t>(at, total), total);
    if (int(batch.recipients.size()) >= kSpecialBatch || !goOn) {
      s = storeBatch(store, r.payer, batch, summary);
      if (!s.ok()) {
        if (!summary.failed()) summary.fail(s);
        summary.stoppedAt = lineLabel(lineNumber).toLower();
        break;
      }
    }
    if (!goOn && at < text.size()) {
      summary.cancelled = true;
      summary.stoppedAt = lineLabel(lineNumber).toLower();
      break;
    }
  }
  if (!summary.failed() && !batch.recipients.empty()) {
    s = storeBatch(store, r.payer, batch, summary);
    if (!s.ok() && !summary.failed()) summary.fail(s);
  }
  const QString log = specialLogName(r.file);
  if (writeLog(r, summary, log)) summary.logFile = log;
  return summary;
}

}  // namespace t4e
