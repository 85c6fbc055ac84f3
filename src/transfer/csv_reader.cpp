/*
 * Feeds a file line by line to a libcsv parser and hands out whole records. The parser's callbacks
 * collect fields in current_ and move each finished record to ready_, from which next() serves. A
 * malformed record is queued with its problem, and the parser starts afresh on the following line,
 * so one bad record does not end the reading. The functions at the end decode a field and guess
 * encoding and separator from the start of a file.
 */
#include "transfer/csv_reader.h"

#include <csv.h>

#include <QStringDecoder>

#include "records/cp1252.h"

namespace t4e {

namespace {
// Blanks are part of a field: the caller decides what to trim.
int noSpace(unsigned char) { return 0; }
int lineEnd(unsigned char c) { return c == '\n' || c == '\r'; }
}  // namespace

CsvReader::CsvReader(const QString& path, char separator) : lines_(path), separator_(separator) { restart(); }
CsvReader::CsvReader(QIODevice* device, char separator) : lines_(device), separator_(separator) { restart(); }

// csv_free() releases the buffer inside the parser; the structure itself belongs to the
// unique_ptr.
CsvReader::~CsvReader() {
  if (parser_) csv_free(parser_.get());
}

// Drops the record in hand and sets the parser up anew. Records already waiting in ready_ stay,
// since they were complete.
void CsvReader::restart() {
  if (parser_) csv_free(parser_.get());
  else parser_ = std::make_unique<csv_parser>();
  // CSV_STRICT makes a stray quote an error instead of text, and CSV_STRICT_FINI does the same for
  // a quote still open at the end; next() relies on both to notice malformed records.
  csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
  csv_set_delim(parser_.get(), static_cast<unsigned char>(separator_));
  csv_set_space_func(parser_.get(), noSpace);
  csv_set_term_func(parser_.get(), lineEnd);
  current_ = {};
  inRecord_ = false;
  recordBytes_ = 0;
}

bool CsvReader::open(QString* problem) { return lines_.open(problem); }

void CsvReader::onField(void* data, size_t length, void* self) {
  auto* r = static_cast<CsvReader*>(self);
  // The bytes are copied because libcsv reuses its buffer for the next field. Fields past the
  // limit are dropped and the record is marked instead, so memory stays bounded.
  if (r->current_.fields.size() < kMaxFields) r->current_.fields.emplace_back(static_cast<const char*>(data), qsizetype(length));
  else if (r->current_.problem.isEmpty())
    r->current_.problem = QStringLiteral("the record has more than %1 fields").arg(kMaxFields);
}

void CsvReader::onRecordEnd(int, void* self) {
  auto* r = static_cast<CsvReader*>(self);
  r->ready_.push_back(std::move(r->current_));
  r->current_ = {};
  // A record that ends at a bare carriage return may be followed by another on
  // the same line.
  r->current_.line = r->lines_.number();
  r->inRecord_ = false;
  r->recordBytes_ = 0;
}

bool CsvReader::next(CsvRecord* record) {
  QByteArray line;
  while (ready_.empty() && !ended_) {
    if (!lines_.next(&line)) {
      ended_ = true;
      // Taken before csv_fini(), whose callbacks may hand current_ on and reset its line.
      const int64_t start = current_.line;
      if (csv_fini(parser_.get(), onField, onRecordEnd, this) != 0) {
        CsvRecord bad;
        bad.line = start;
        bad.problem = QStringLiteral("a quoted field is not closed before the end of the file");
        ready_.push_back(bad);
      }
      break;
    }
    if (!inRecord_) {
      // Empty lines between records are skipped. Inside an open quoted field inRecord_ is true, so
      // there they reach the parser as part of the text.
      if (line.isEmpty()) continue;
      current_.line = lines_.number();
      inRecord_ = true;
    }
    if (lines_.tooLong()) current_.problem = QStringLiteral("the line is longer than %1 bytes").arg(LineReader::kMaxLineBytes);
    recordBytes_ += line.size() + 1;
    // The line break is given back to the parser: it ends the record, or belongs to the field when
    // a quote is open.
    line.append('\n');
    // libcsv stops at an error and returns fewer bytes than it was given; that difference is the
    // sign of a malformed record.
    const size_t used = csv_parse(parser_.get(), line.constData(), size_t(line.size()), onField, onRecordEnd, this);
    // onRecordEnd() has cleared inRecord_ if the record ended on this line, so the limit bears on
    // a record still open, such as one whose closing quote is missing.
    const bool tooBig = inRecord_ && recordBytes_ > kMaxRecordBytes;
    if (used != size_t(line.size()) || tooBig) {
      // The record is malformed: it is told as such and reading takes up again at
      // the next line, as a new record.
      CsvRecord bad;
      bad.line = inRecord_ ? current_.line : lines_.number();
      bad.problem = tooBig ? QStringLiteral("the record is longer than %1 bytes").arg(kMaxRecordBytes)
                           : QStringLiteral("a quote stands inside a field that is not quoted, or after a quoted one "
                                            "(line %1)").arg(lines_.number());
      restart();
      ready_.push_back(bad);
    }
  }
  if (ready_.empty()) return false;
  *record = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

bool csvText(const QByteArray& bytes, CsvEncoding encoding, QString* text) {
  if (encoding == CsvEncoding::Cp1252) {
    *text = cp1252::decode(bytes);
    return true;
  }
  // Stateless makes a sequence cut off at the end of the field an error too, instead of waiting
  // for more bytes.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  *text = utf8.decode(bytes);
  return !utf8.hasError();
}

CsvShape detectCsvShape(const QByteArray& head) {
  CsvShape shape;
  shape.bom = head.startsWith("\xEF\xBB\xBF");
  if (!shape.bom) {
    // A sequence cut at the end of the head is no error.
    QByteArray cut = head;
    // A full head may end inside a character. If it ends in E2 82, the first two bytes of the euro
    // sign, the loop steps back over 82, finds the lead byte E2 and cuts both. A shorter head is
    // the whole file, where a cut sequence is a real error.
    if (head.size() >= 65536) {
      qsizetype at = cut.size();
      while (at > 0 && at > cut.size() - 4 && (uchar(cut[at - 1]) & 0xC0) == 0x80) --at;
      if (at > 0 && uchar(cut[at - 1]) >= 0xC0) cut.truncate(at - 1);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(cut);
    if (utf8.hasError()) shape.encoding = CsvEncoding::Cp1252;
  }
  int counts[3] = {0, 0, 0};
  const char candidates[3] = {',', ';', '\t'};
  bool quoted = false;
  for (char c : head) {
    // A doubled quote flips the state twice and so leaves it unchanged.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    for (int i = 0; i < 3; ++i) counts[i] += c == candidates[i];
  }
  // The comparison is strict, so a tie goes to the earlier candidate, and a line with none of them
  // gives the comma. The line a;b;c,d has two semicolons against one comma and gives the
  // semicolon.
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (counts[i] > counts[best]) best = i;
  shape.separator = candidates[best];
  return shape;
}

CsvShape detectCsvShape(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return detectCsvShape(f.read(65536));
}

}  // namespace t4e
