/*
 * Works on records through their descriptor tables: finds fields and keys by name, makes renamed
 * views of a layout, converts values to and from text, and clears, copies, swaps and compares
 * records. A value read from a file is tested in two stages: the stored-value functions ask
 * whether it fits the field's type and width, then checkLoadedRecord() applies the layout's ranges
 * and lists. loadedValueError() words the failure of either stage. Members are reached by offset,
 * so a record must be the struct its layout describes.
 */
#include "records/layout.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

#include "records/cp1252.h"

namespace t4e {

QString FieldDesc::column() const {
  const QString n = QString::fromLatin1(name);
  const qsizetype colon = n.indexOf(':');
  return colon < 0 ? n : n.mid(colon + 1);
}

QString FieldDesc::fieldText() const { return QString::fromLatin1(label ? label : name); }

// Both "pyr:slipname_01" and "SLIPNAME_01" find the field named "PYR:SLIPNAME_01"; the first match
// in table order wins.
int RecordLayout::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    const FieldDesc& f = fields[i];
    if (QString::fromLatin1(f.name).compare(name, Qt::CaseInsensitive) == 0 ||
        f.column().compare(name, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return -1;
}

int RecordLayout::keyIndex(const QString& name) const {
  for (size_t i = 0; i < keys.size(); ++i) {
    const QString k = QString::fromLatin1(keys[i].name);
    if (k.compare(name, Qt::CaseInsensitive) == 0 ||
        k.section(':', 1).compare(name, Qt::CaseInsensitive) == 0)
      return int(i);
  }
  return -1;
}

int RecordLayout::primaryKey() const {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i].primary) return int(i);
  return -1;
}

bool RecordLayout::foldsCase(int field) const {
  if (!fields[size_t(field)].isText()) return false;
  for (const KeyDesc& k : keys)
    if (k.caseInsensitive)
      for (int f : k.fields)
        if (f == field) return true;
  return false;
}

namespace {
// Names in a view keep their storage in static memory: layouts live for the run.
const char* renamed(const char* name, const char* prefix) {
  // Keeps the name from its colon on: with prefix "ABC", "PYR:SLIPNAME_01" becomes
  // "ABC:SLIPNAME_01" and a bare "X" becomes "ABC:X". The array is never freed, because the
  // descriptor holds only a pointer into it.
  const QByteArray n(name);
  const qsizetype colon = n.indexOf(':');
  auto* s = new QByteArray(QByteArray(prefix) + (colon < 0 ? ":" + n : n.mid(colon)));
  return s->constData();
}
}  // namespace

// The table and the part of each name after the colon stay the same, so a view reads the same
// columns. newLabel and newPrefix are kept as pointers and must outlive the view. Each call
// allocates its names anew for the rest of the run.
RecordLayout RecordLayout::view(const char* newLabel, const char* newPrefix, bool create) const {
  RecordLayout v = *this;
  v.label = newLabel;
  v.prefix = newPrefix;
  v.createWhenMissing = create;
  for (FieldDesc& f : v.fields) {
    f.name = renamed(f.name, newPrefix);
    if (f.group) f.group = renamed(f.group, newPrefix);
    if (f.label) f.label = renamed(f.label, newPrefix);
  }
  for (KeyDesc& k : v.keys) k.name = renamed(k.name, newPrefix);
  return v;
}

namespace field {

FieldResult setText(const FieldDesc& f, void* rec, const QString& v) {
  return at<TextBase>(f, rec).assign(v, f.width);
}

QString display(const FieldDesc& f, const void* rec) {
  if (f.isText()) return getText(f, rec);
  if (f.type == FieldType::Decimal) return at<DecimalBase>(f, rec).text(f.places);
  return QString::number(getInt(f, rec));
}

// Leaves a whole-number field unchanged unless the result is Ok. Blank text means 0. For a UInt8,
// "300" is TooLarge and "3x" NotANumber; a number too long for 64 bits also comes back as
// NotANumber, since the conversion itself fails.
FieldResult setDisplay(const FieldDesc& f, void* rec, const QString& v) {
  if (f.isText()) return setText(f, rec, v);
  if (f.type == FieldType::Decimal) return at<DecimalBase>(f, rec).assignText(v, f.width, f.places);
  bool ok = false;
  const qlonglong n = v.trimmed().isEmpty() ? 0 : v.trimmed().toLongLong(&ok);
  if (!ok && !v.trimmed().isEmpty()) return FieldResult::NotANumber;
  int64_t lo = 0, hi = 0;
  switch (f.type) {
    case FieldType::UInt8: lo = 0; hi = 255; break;
    case FieldType::Int16: lo = INT16_MIN; hi = INT16_MAX; break;
    case FieldType::UInt16: lo = 0; hi = UINT16_MAX; break;
    default: lo = INT32_MIN; hi = INT32_MAX; break;
  }
  // setInt() casts without a check, so 300 would be stored in a UInt8 as 44.
  if (n < lo || n > hi) return FieldResult::TooLarge;
  setInt(f, rec, n);
  return FieldResult::Ok;
}

}  // namespace field

namespace {

// The payer's notes are the one text entered over several lines.
bool takesLines(const FieldDesc& f) { return f.column() == QLatin1String("MEMO"); }

QString shown(QChar c) {
  return "U+" + QString("%1").arg(c.unicode(), 4, 16, QChar('0')).toUpper();
}

// "EMP:PAYERAUTOINC 3, EMP:AUTOINC 17 (Smith, Jo)": the numbers that name a record
// and the records it belongs to, and the name it is listed by unless that is the
// value in question.
QString recordNumbers(const RecordLayout& l, const void* rec, int badField) {
  QStringList parts;
  for (const FieldDesc& f : l.fields)
    if (f.type == FieldType::Int32 && f.column().endsWith(QLatin1String("AUTOINC")))
      parts << QString::fromLatin1(f.name) + " " + QString::number(field::getInt(f, rec));
  QString text = parts.join(", ");
  for (const KeyDesc& k : l.keys) {
    // Takes the first text field of the first non-primary key that has one; later keys are not
    // tried, even when that name is left out.
    const auto name = std::find_if(k.fields.begin(), k.fields.end(), [&](int f) { return l.fields[size_t(f)].isText(); });
    if (k.primary || name == k.fields.end()) continue;
    const FieldDesc& f = l.fields[size_t(*name)];
    // The name is shown only if it is not the field at fault, fits its own field and is not empty,
    // so a damaged text does not get into the message.
    if (*name != badField && storedTextProblem(f, field::getText(f, rec)).isEmpty() && !field::getText(f, rec).isEmpty())
      text += " (" + field::getText(f, rec) + ")";
    break;
  }
  return text;
}

}  // namespace

bool storedTextFits(const FieldDesc& f, const QString& v) {
  if (v.size() > f.width) return false;
  // Printable ASCII is accepted here without building a message. The first other character hands
  // the whole text to storedTextProblem(), which keeps the rule in one place.
  for (QChar c : v)
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return storedTextProblem(f, v).isEmpty();
  return true;
}

QString storedNumberProblem(const FieldDesc& f, int64_t v) {
  if (f.isText() || storedNumberFits(f, v)) return {};
  int64_t lo = 0, hi = 0;
  typeRange(f, &lo, &hi);
  // A decimal is held as a scaled whole number: with width 5 and 2 places the limit is 99999,
  // which is 999.99, so a stored 100000 is refused. The message gives the value with its decimal
  // point.
  if (f.type == FieldType::Decimal) {
    DecimalBase d;
    d.scaled = v;
    return QString("%1 holds %2, more than its %3 digits").arg(f.fieldText(), d.text(f.places)).arg(f.width);
  }
  return QString("%1 holds %2, outside %3 .. %4").arg(f.fieldText()).arg(v).arg(lo).arg(hi);
}

QString storedTextProblem(const FieldDesc& f, const QString& v) {
  if (v.size() > f.width)
    return QString("%1 holds %2 characters, more than its %3").arg(f.fieldText()).arg(v.size()).arg(f.width);
  for (QChar c : v) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) continue;  // plain ASCII: the usual case
    // Line breaks and tabs pass only in a field that takes lines; other control characters are
    // refused there too.
    const bool line = c == '\n' || c == '\r' || c == '\t';
    if (line && takesLines(f)) continue;
    if (line || c.unicode() < 0x20 || c.unicode() == 0x7F)
      return QString("%1 holds the control character %2").arg(f.fieldText(), shown(c));
    if (!cp1252::contains(c))
      return QString("%1 holds the character %2, which is not in the Windows-1252 repertoire")
          .arg(f.fieldText(), shown(c));
  }
  return {};
}

// Reports the first failing check in the order of l.checks, and sets *allowed and *isList only
// then. For a decimal, low and high are compared with the scaled value: with 2 places, a high of
// 100 means 1.00.
int failedValueCheck(const RecordLayout& l, const void* rec, QString* allowed, bool* isList) {
  for (const ValueCheck& c : l.checks) {
    const FieldDesc& f = l.fields[size_t(c.field)];
    bool good;
    if (c.list) {
      const QString& v = field::getText(f, rec);
      // One character, found among the list's Latin-1 codes (no string made per record).
      const char16_t u = v.size() == 1 ? v.at(0).unicode() : 0;
      // Zero is ruled out because strchr() would find the list's terminator. Codes from 0x100 up
      // are ruled out because strchr() narrows to a char: U+014D would become 0x4D and match "M".
      good = u != 0 && u < 0x100 && std::strchr(c.list, int(u)) != nullptr;
    } else {
      const int64_t v = field::getInt(f, rec);
      good = v >= c.low && v <= c.high;
    }
    if (!good) {
      *allowed = QString::fromLatin1(c.message);
      *isList = c.list != nullptr;
      return c.field;
    }
  }
  return -1;
}

// `field` must be a valid index. The numbers come from the record as loaded, and unusableRecord
// tells the reader that the fault lies in this one record, so that a walk by readStep() can go on.
Status loadedValueError(const RecordLayout& l, const void* rec, const QString& file, int field,
                        const QString& reason) {
  Status s;
  s.message = msg::RecordRetrieval;
  s.file = file.isEmpty() ? QString::fromLatin1(l.label) : file;
  s.key = recordNumbers(l, rec, field);
  s.field = l.fields[size_t(field)].fieldText();
  s.errorText = (s.key.isEmpty() ? QString("a record") : "the record " + s.key) + ": " + reason;
  s.unusableRecord = true;
  return s;
}

// Relies on type and width having been tested while the values were read in; only the layout's
// checks run here.
Status checkLoadedRecord(const RecordLayout& l, const void* rec, const QString& file) {
  QString allowed;
  bool isList = false;
  const int bad = failedValueCheck(l, rec, &allowed, &isList);
  if (bad < 0) return {};
  const FieldDesc& f = l.fields[size_t(bad)];
  const QString value = f.isText() ? '"' + field::getText(f, rec) + '"' : field::display(f, rec);
  return loadedValueError(l, rec, file, bad,
                          QString("%1 holds %2, which must be %3 %4")
                              .arg(f.fieldText(), value, isList ? "in the list" : "in range", allowed));
}

// Gives blanks and zeros only; the layout's prime function is not called.
void clearRecord(const RecordLayout& l, void* rec) {
  for (const FieldDesc& f : l.fields) {
    if (f.isText()) field::setText(f, rec, QString());
    else field::setInt(f, rec, 0);
  }
}

// The group name has to match exactly, with case and prefix. view() renames groups as well, so a
// view needs the name under its own prefix.
void clearGroup(const RecordLayout& l, void* rec, const QString& group) {
  for (const FieldDesc& f : l.fields) {
    if (!f.group || QString::fromLatin1(f.group) != group) continue;
    if (f.isText()) field::setText(f, rec, QString());
    else field::setInt(f, rec, 0);
  }
}

// Both records must have the layout `l`; fields outside the group keep their values in `to`.
void copyGroup(const RecordLayout& l, void* to, const void* from, const QString& group) {
  for (const FieldDesc& f : l.fields) {
    if (!f.group || QString::fromLatin1(f.group) != group) continue;
    if (f.isText()) field::setText(f, to, field::getText(f, from));
    else field::setInt(f, to, field::getInt(f, from));
  }
}

void swapRecords(const RecordLayout& l, void* a, void* b) {
  for (const FieldDesc& f : l.fields) {
    if (f.isText()) {
      field::textAt(f, a).swap(field::textAt(f, b));
    } else {
      const int64_t v = field::getInt(f, a);
      field::setInt(f, a, field::getInt(f, b));
      field::setInt(f, b, v);
    }
  }
}

// Texts are compared exactly, so a change of case or accent counts as a difference even in a field
// whose key ignores case.
bool sameRecord(const RecordLayout& l, const void* a, const void* b) {
  for (const FieldDesc& f : l.fields) {
    if (f.isText() ? field::getText(f, a) != field::getText(f, b)
                   : field::getInt(f, a) != field::getInt(f, b))
      return false;
  }
  return true;
}

}  // namespace t4e
