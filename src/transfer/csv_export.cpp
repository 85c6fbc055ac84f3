/*
 * Writes payers or recipients as CSV lines to a device the caller has opened. Both exports first
 * settle the list of payer numbers, then fetch the records, turn them into texts through the field
 * descriptions and write them line by line. Header and values walk the same description list,
 * which keeps names and columns aligned. Read errors come back as a Status, whereas a failed write
 * ends the export with an ok Status and has to be asked of the device.
 */
#include "transfer/csv_export.h"

#include "records/storage.h"
#include "shell/formats.h"
#include "transfer/csv_fields.h"

namespace t4e {

QString csvQuoted(const QString& text) {
  bool quote = false;
  for (QChar c : text)
    if (c == ',' || c == ';' || c == '\t' || c == '"' || c == '\n' || c == '\r') quote = true;
  // A blank at either end is quoted too, so that a reader which trims bare fields keeps it.
  if (!quote && (text.startsWith(' ') || text.endsWith(' '))) quote = true;
  if (!quote) return text;
  // Quotes inside are doubled: 5" pipe becomes "5"" pipe". The copy is needed because replace()
  // changes the string in place.
  return '"' + QString(text).replace('"', QStringLiteral("\"\"")) + '"';
}

QByteArray csvLine(const QStringList& fields) {
  QString line;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += csvQuoted(fields[i]);
  }
  line += QStringLiteral("\r\n");
  return line.toUtf8();
}

namespace {

QString plainValue(const FieldDesc& f, const void* record) {
  switch (f.type) {
    case FieldType::Text: return field::getText(f, record);
    case FieldType::Decimal: return formatAmount(field::getInt(f, record), f.places, {false, false});
    default: return QString::number(field::getInt(f, record));
  }
}

}  // namespace

QStringList recipientCsvHeader() {
  QStringList h;
  for (const CsvFieldDesc& d : csvFields()) h << QString::fromUtf8(d.header);
  return h;
}

QStringList recipientCsvValues(const Employee& e) {
  const RecordLayout& l = employeeLayout();
  QStringList v;
  for (const CsvFieldDesc& d : csvFields()) {
    const QString key = QLatin1String(d.key);
    // The column name of each description must exist in the record layout: the index found is used
    // unchecked.
    const FieldDesc& f = l.fields[size_t(l.fieldIndex(QLatin1String(d.column)))];
    // The number has lost its leading zeros, so they are put back: 12345678 is written as
    // 012345678. Zero means no SIN and gives an empty field.
    if (key == "sin") v << (e.SIN_1 ? QString::number(e.SIN_1).rightJustified(9, '0') : QString());
    else if (key == "language") v << (e.LANGUAGEISFRENCH ? QStringLiteral("F") : QStringLiteral("E"));
    else v << plainValue(f, &e);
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
  for (const FieldDesc& f : payerLayout().fields) v << plainValue(f, &p);
  return v;
}

namespace {

// The payers asked for: those given, or every payer in name order.
Status payerNumbers(Session& s, const CsvExportRequest& r, std::vector<int32_t>* numbers) {
  // The numbers given are taken as they are, in the caller's order and with any duplicates, so a
  // payer listed twice is exported twice.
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
    // The end of the file is the normal way out of this loop and is reported as success.
    if (st.endOfFile()) return {};
    if (!st.ok()) return st;
    numbers->push_back(payers->AUTOINC);
  }
}

// A short write counts as a failure, not just the -1 of an error.
bool written(QIODevice& out, const QByteArray& bytes) { return out.write(bytes) == bytes.size(); }

}  // namespace

Status exportPayersCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows, const Progress& progress) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  Status st = payerNumbers(s, r, &numbers);
  if (!st.ok()) return st;
  File<Payer> payers(s, r.payerFile);
  payers.setReadOnly(true);
  if (st = payers.open(); !st.ok()) return st;
  if (!written(out, csvLine(QStringList{payerCsvHeader()}))) return {};  // the file tells why (SaveFile::problem)
  for (size_t i = 0; i < numbers.size(); ++i) {
    // A number with no record ends the export with the error of the fetch; the lines written
    // before it stay in the output.
    st = payers.fetchByAutoNumber(numbers[i]);
    if (!st.ok()) return st;
    if (!written(out, csvLine(payerCsvValues(payers.rec)))) return {};  // the file tells why (SaveFile::problem)
    // Counted after the write, so the total holds the data lines written in full and leaves out
    // the header.
    ++*rows;
    // A stop asked for through progress is no error: the lines so far stay and the Status is ok.
    if (progress && !progress(int64_t(i + 1), int64_t(numbers.size()))) break;
  }
  return {};
}

Status exportRecipientsCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows, const Progress& progress) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  Status st = payerNumbers(s, r, &numbers);
  if (!st.ok()) return st;
  File<Employee> recipients(s, r.recipientFile);
  recipients.setReadOnly(true);
  if (st = recipients.open(); !st.ok()) return st;
  QStringList header{QStringLiteral("Payer number")};
  header << recipientCsvHeader();
  if (!written(out, csvLine(header))) return {};  // the file tells why (SaveFile::problem)
  const int byName = recipients.layout().keyIndex("EMP:KeyName");
  for (size_t i = 0; i < numbers.size(); ++i) {
    // The rows are written under this payer number without a further check, so the key value given
    // here is what confines the scan to that payer's recipients.
    recipients.setOrder(byName, {KeyValue(numbers[i])});
    recipients.seekFirst();
    for (;;) {
      st = recipients.next();
      if (st.endOfFile()) break;
      if (!st.ok()) return st;
      QStringList values{QString::number(numbers[i])};
      values << recipientCsvValues(recipients.rec);
      if (!written(out, csvLine(values))) return {};  // the file tells why (SaveFile::problem)
      ++*rows;
    }
    // Progress counts payers, not recipients, so a stop takes effect after the last recipient of
    // the payer in hand.
    if (progress && !progress(int64_t(i + 1), int64_t(numbers.size()))) break;
  }
  return {};
}

}  // namespace t4e
