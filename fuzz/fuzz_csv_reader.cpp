// libFuzzer target: the CSV reader of the imports. Whatever the bytes, each record
// comes with the line it starts on (lines only go forward), at most the fields
// and bytes the reader allows, a malformed one with a reason; and a record read
// whole, written again with the export's quoting, reads back to the same fields.
#include <QBuffer>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "maintenance/csv_export.h"
#include "maintenance/csv_fields.h"
#include "transfer/csv_reader.h"

namespace {
std::vector<t4e::CsvRecord> records(const QByteArray& bytes, char separator) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  t4e::CsvReader reader(&buffer, separator);
  std::vector<t4e::CsvRecord> out;
  t4e::CsvRecord r;
  while (reader.next(&r)) out.push_back(r);
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char separators[3] = {',', ';', '\t'};
  const char separator = separators[data[0] % 3];
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  int64_t line = 0;
  bool first = true;
  for (const t4e::CsvRecord& r : records(bytes, separator)) {
    if (r.line < line || r.line < 1) abort();
    line = r.line;
    if (r.fields.size() > t4e::CsvReader::kMaxFields) abort();
    if (!r.problem.isEmpty()) continue;
    QStringList texts;
    bool plain = true;
    for (const QByteArray& f : r.fields) {
      QString text;
      t4e::csvText(f, t4e::CsvEncoding::Cp1252, &text);
      plain = plain && !f.contains('\x1A') && !f.contains('\r');
      texts << text;
    }
    if (first) t4e::guessCsvMapping(texts);
    first = false;
    if (!plain) continue;
    // The export's line, read back (the export writes UTF-8 and commas).
    const auto back = records(t4e::csvLine(texts), ',');
    if (back.size() != 1 && !(back.empty() && texts.size() == 1 && texts[0].isEmpty())) abort();
    if (back.empty()) continue;
    QStringList again;
    for (const QByteArray& f : back[0].fields) again << QString::fromUtf8(f);
    if (again != texts) abort();
  }
  return 0;
}
