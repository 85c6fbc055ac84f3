/*
 * Walks a record field by field through its layout and returns the reason for the first field that
 * does not fit. Texts are judged by length and characters. A number with a range in the layout is
 * judged by that range alone; the digit and flag tests serve the others.
 */
#include "transfer/record_fit.h"

#include <QCoreApplication>

#include "records/cp1252.h"

namespace t4e {

namespace {
const ValueCheck* checkOf(const RecordLayout& l, int field) {
  for (const ValueCheck& c : l.checks)
    if (c.field == field) return &c;
  return nullptr;
}

std::optional<QString> textMisfit(const FieldDesc& f, const QString& t) {
  if (t.size() > f.width) return QCoreApplication::translate("t4e::RecordFit", "%1 is longer than its %2 characters").arg(f.fieldText()).arg(f.width);
  for (QChar c : t) {
    if (c.unicode() > 0x1f && c.unicode() < 0x7f) continue;  // printable ASCII: the usual case
    // Codes from 0x80 up pass this test and are left to the repertoire test below.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return QCoreApplication::translate("t4e::RecordFit", "%1 holds a control character").arg(f.fieldText());
    if (!cp1252::contains(c))
      return QCoreApplication::translate("t4e::RecordFit", "%1 holds the character %2, which is not in the Windows-1252 repertoire").arg(f.fieldText(), QString(c));
  }
  return std::nullopt;
}
}  // namespace

std::optional<QString> recordMisfit(const RecordLayout& l, const void* record) {
  for (size_t i = 0; i < l.fields.size(); ++i) {
    const FieldDesc& f = l.fields[i];
    if (f.isText()) {
      if (auto why = textMisfit(f, field::getText(f, record))) return why;
      continue;
    }
    const int64_t v = field::getInt(f, record);
    // A check that carries a list is not treated as a range: its field goes on to the tests by
    // type.
    if (const ValueCheck* c = checkOf(l, int(i)); c && !c->list) {
      if (v < c->low || v > c->high)
        return QCoreApplication::translate("t4e::RecordFit", "%1 holds %2, outside %3").arg(f.fieldText()).arg(v).arg(QString::fromLatin1(c->message));
      continue;
    }
    // The width counts all digits, decimals included: with width 5, 99999 passes while 100000 and
    // -100000 do not.
    if (f.type == FieldType::Decimal && (v >= powerOf10(f.width) || v <= -powerOf10(f.width)))
      return QCoreApplication::translate("t4e::RecordFit", "%1 holds more than its %2 digits").arg(f.fieldText()).arg(f.width);
    if (f.type == FieldType::UInt8 && v > 1) return QCoreApplication::translate("t4e::RecordFit", "%1 holds %2 where 0 or 1 is expected").arg(f.fieldText()).arg(v);
  }
  return std::nullopt;
}

}  // namespace t4e
