#include "maintenance/csv_export.h"

#include <QFileInfo>
#include <charconv>
#include <cstddef>
#include <string>

#include "records/file_messages.h"
#include "records/storage.h"
#include "shell/save_file.h"
#include "shell/output_rule.h"
#include "maintenance/csv_fields.h"

namespace t4e {

QString csvQuoted(const QString& text) {
  bool quote = false;
  for (QChar c : text)
    if (c == ',' || c == ';' || c == '\t' || c == '"' || c == '\n' || c == '\r') quote = true;
  if (!quote && (text.startsWith(' ') || text.endsWith(' '))) quote = true;
  if (!quote) return text;
  return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

namespace {

// The lines are built in plain byte strings: appending a character costs nothing.
using Bytes = std::string;

// Whether a field's UTF-8 bytes must be quoted (as csvQuoted() decides).
bool needsQuotes(const char* bytes, size_t n) {
  if (n == 0) return false;
  if (bytes[0] == ' ' || bytes[n - 1] == ' ') return true;
  for (size_t i = 0; i < n; ++i) {
    switch (bytes[i]) {
      case ',': case ';': case '\t': case '"': case '\n': case '\r': return true;
      default: break;
    }
  }
  return false;
}

// The field that the line holds from `from` on, quoted in place when it must be.
void quoteFrom(Bytes& line, size_t from) {
  if (!needsQuotes(line.data() + from, line.size() - from)) return;
  const Bytes field = line.substr(from);
  line.resize(from);
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

void appendNumber(Bytes& out, int64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, size_t(end - digits));
}

// Plain ASCII is copied as it is (one byte a character); anything else is encoded.
void appendUtf8(Bytes& out, QStringView text) {
  const size_t from = out.size();
  out.resize(from + size_t(text.size()));
  char* to = out.data() + from;
  const char16_t* in = text.utf16();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (in[i] >= 0x80) {
      out.resize(from);
      const QByteArray utf8 = text.toUtf8();
      out.append(utf8.constData(), size_t(utf8.size()));
      return;
    }
    to[i] = char(in[i]);
  }
}

// A scaled number with `places` decimals after a point, its digits written from
// the right.
void appendDecimal(Bytes& out, int64_t v, int places) {
  char text[48];
  char* const end = text + sizeof text;
  char* p = end;
  uint64_t magnitude = v < 0 ? uint64_t(-(v + 1)) + 1 : uint64_t(v);
  for (int i = 0; i < places && i < 24; ++i, magnitude /= 10) *--p = char('0' + magnitude % 10);
  *--p = '.';
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (v < 0) *--p = '-';
  out.append(p, size_t(end - p));
}

// A value as the export writes it: texts as they are, amounts as plain numbers
// with a point.
void appendValue(Bytes& out, const FieldDesc& f, const void* record) {
  if (f.type == FieldType::Text) {
    appendUtf8(out, field::getText(f, record));
    return;
  }
  const int64_t v = field::getInt(f, record);
  if (f.type != FieldType::Decimal || f.places == 0) {
    appendNumber(out, v);
    return;
  }
  appendDecimal(out, v, f.places);
}

// The record field of each CSV field of a recipient, found once.
const std::vector<const FieldDesc*>& recipientFields() {
  static const std::vector<const FieldDesc*> fields = [] {
    std::vector<const FieldDesc*> out;
    const RecordLayout& l = employeeLayout();
    for (const CsvFieldDesc& d : csvFields()) out.push_back(&l.fields[size_t(l.fieldIndex(QLatin1String(d.column)))]);
    return out;
  }();
  return fields;
}

// The SIN as nine digits (blank when 0), the language as E or F, the others as
// appendValue() writes them.
void appendRecipientValue(Bytes& out, const FieldDesc& f, const Employee& e) {
  if (f.offset == offsetof(Employee, SIN_1)) {
    if (e.SIN_1 == 0) return;
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, e.SIN_1).ptr;
    out.append(size_t(std::max<ptrdiff_t>(0, 9 - (end - digits))), '0');
    out.append(digits, size_t(end - digits));
  } else if (f.offset == offsetof(Employee, LANGUAGEISFRENCH)) {
    out += e.LANGUAGEISFRENCH ? 'F' : 'E';
  } else {
    appendValue(out, f, &e);
  }
}

// A line of fields, each written by `value` onto the line and then quoted there
// when it must be.
template <class Fields, class Value>
void appendLine(Bytes& line, const Fields& fields, Value value) {
  bool first = true;
  for (const auto& f : fields) {
    if (!first) line += ',';
    first = false;
    const size_t from = line.size();
    value(line, f);
    quoteFrom(line, from);
  }
  line += "\r\n";
}

QString fromBytes(const Bytes& b) { return QString::fromUtf8(b.data(), qsizetype(b.size())); }

}  // namespace

QByteArray csvLine(const QStringList& fields) {
  Bytes line;
  appendLine(line, fields, [](Bytes& out, const QString& text) { appendUtf8(out, text); });
  return QByteArray::fromStdString(line);
}

QString csvAmount(int64_t cents) {
  Bytes b;
  appendDecimal(b, cents, 2);
  return fromBytes(b);
}

QStringList recipientCsvHeader() {
  QStringList h;
  for (const CsvFieldDesc& d : csvFields()) h << QString::fromUtf8(d.header);
  return h;
}

QStringList recipientCsvValues(const Employee& e) {
  QStringList v;
  Bytes scratch;
  for (const FieldDesc* f : recipientFields()) {
    scratch.clear();
    appendRecipientValue(scratch, *f, e);
    v << fromBytes(scratch);
  }
  return v;
}

QStringList payerCsvHeader() {
  QStringList h;
  for (const FieldDesc& f : payerLayout().fields) h << f.column();
  return h;
}

QStringList payerCsvValues(const Payer& p) {
  QStringList v;
  Bytes scratch;
  for (const FieldDesc& f : payerLayout().fields) {
    scratch.clear();
    appendValue(scratch, f, &p);
    v << fromBytes(scratch);
  }
  return v;
}

Status csvPayerNumbers(Session& s, const CsvExportRequest& r, std::vector<int32_t>* numbers) {
  if (!r.all) {
    *numbers = r.payers;
    return {};
  }
  File<Payer> payers(s, r.payerFile);
  payers.setReadOnly(true);
  Status st = payers.open();
  if (!st.ok()) return st;
  payers.setOrder(payers.layout().keyIndex("PYR:KeySumName"));
  payers.seekFirst();
  for (;;) {
    st = payers.next();
    if (st.endOfFile()) return {};
    if (!st.ok()) return st;
    numbers->push_back(payers->AUTOINC);
  }
}

namespace {
bool written(QIODevice& out, const QByteArray& bytes) { return out.write(bytes) == bytes.size(); }
}  // namespace

bool putCsvLine(QIODevice& out, const QStringList& fields) { return written(out, csvLine(fields)); }

Status exportPayersCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows, const Progress& progress) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  File<Payer> payers(s, r.payerFile);
  Status st = openCsvExport(s, r, &numbers, payers);
  if (!st.ok()) return st;
  if (!written(out, csvLine(QStringList{payerCsvHeader()}))) return {};  // the file tells why (SaveFile::problem)
  for (size_t i = 0; i < numbers.size(); ++i) {
    st = payers.fetchByAutoNumber(numbers[i]);
    if (!st.ok()) return st;
    if (!written(out, csvLine(payerCsvValues(payers.rec)))) return {};  // the file tells why (SaveFile::problem)
    ++*rows;
    if (progress && !progress(int64_t(i + 1), int64_t(numbers.size()))) break;
  }
  return {};
}

Status exportRecipientsCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows, const Progress& progress) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  File<Employee> recipients(s, r.recipientFile);
  Status st = openCsvExport(s, r, &numbers, recipients);
  if (!st.ok()) return st;
  QStringList header{QStringLiteral("Payer number")};
  header << recipientCsvHeader();
  if (!written(out, csvLine(header))) return {};  // the file tells why (SaveFile::problem)
  const int byName = recipients.layout().keyIndex("EMP:KeyName");
  Bytes lines;  // written in chunks: one write per some hundred lines
  auto flush = [&] {
    const bool ok = out.write(lines.data(), qint64(lines.size())) == qint64(lines.size());
    lines.clear();
    return ok;
  };
  for (size_t i = 0; i < numbers.size(); ++i) {
    recipients.setOrder(byName, {KeyValue(numbers[i])});
    recipients.seekFirst();
    for (;;) {
      st = recipients.next();
      if (st.endOfFile()) break;
      if (!st.ok()) return st;
      appendNumber(lines, numbers[i]);
      lines += ',';
      appendLine(lines, recipientFields(), [&](Bytes& o, const FieldDesc* f) { appendRecipientValue(o, *f, recipients.rec); });
      if (lines.size() > (1u << 16) && !flush()) return {};  // the file tells why (SaveFile::problem)
      ++*rows;
    }
    if (progress && !progress(int64_t(i + 1), int64_t(numbers.size()))) break;
  }
  flush();
  return {};
}

bool saveCsv(const QString& path, const CsvWriting& write, int64_t* rows, QString* problem) {
  if (const OutputCheck rule = checkOutputFile(path); !rule.ok()) {
    *problem = rule.message();
    return false;
  }
  SaveFile out(path);
  if (!out.openForWriting()) {
    *problem = QStringLiteral("%1 cannot be written: %2").arg(path, out.problem());
    return false;
  }
  const Status s = write(out, rows);
  if (!s.ok()) {
    out.discard();
    *problem = plainMessageText(s);
    return false;
  }
  if (!out.commit()) {
    *problem = QStringLiteral("%1 could not be saved: %2").arg(path, out.problem());
    return false;
  }
  return true;
}

}  // namespace t4e
