/*
 * Checks text and decimal values against the size of a record field before storing them. Clipped
 * still stores the shortened text; the other failures leave the old value in place. Decimals are
 * integers scaled by a power of ten: assignText() builds one from the typed digits without
 * floating point and hands it to assign() for the range check.
 */
#include "records/field_types.h"

#include "records/cp1252.h"

namespace t4e {

FieldResult TextBase::assign(const QString& text, int width) {
  if (!cp1252::firstOutside(text).isNull()) return FieldResult::BadChar;
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == ' ') --end;
  FieldResult result = FieldResult::Ok;
  // Trailing blanks are already off, so they never cause Clipped. The cut can expose new ones: "ab
  // cd" at width 3 is stored as "ab".
  if (end > width) {
    end = width;
    result = FieldResult::Clipped;
    while (end > 0 && text.at(end - 1) == ' ') --end;
  }
  value = text.left(end);
  return result;
}

FieldResult DecimalBase::assign(int64_t newScaled, int digits) {
  const int64_t limit = powerOf10(digits);
  // Four digits allow -9999 to 9999, scaled.
  if (newScaled >= limit || newScaled <= -limit) return FieldResult::TooLarge;
  scaled = newScaled;
  return FieldResult::Ok;
}

FieldResult DecimalBase::assignText(const QString& text, int digits, int places) {
  QString t;
  for (QChar c : text)
    if (c != ' ' && c != ',' && c != QChar(0xA0)) t.append(c);
  if (t.isEmpty()) return assign(0, digits);
  bool negative = false;
  if (t.startsWith('-')) { negative = true; t.remove(0, 1); }
  else if (t.startsWith('+')) t.remove(0, 1);
  const qsizetype point = t.indexOf('.');
  QString whole = point < 0 ? t : t.left(point);
  QString frac = point < 0 ? QString() : t.mid(point + 1);
  if (whole.isEmpty() && frac.isEmpty()) return FieldResult::NotANumber;
  for (QChar c : whole + frac)
    if (!c.isDigit()) return FieldResult::NotANumber;
  // Extra decimals must be zero: an amount is never rounded silently.
  while (frac.size() > places) {
    if (frac.back() != '0') return FieldResult::TooLarge;
    frac.chop(1);
  }
  // With two places "12.5" gets the decimals "50", and 12 * 100 + 50 gives 1250.
  frac = frac.leftJustified(places, '0');
  while (whole.size() > 1 && whole.front() == '0') whole.remove(0, 1);
  // Eighteen digits fit in int64_t, so the conversions and the product below cannot overflow.
  if (whole.size() + places > 18) return FieldResult::TooLarge;
  const int64_t value = (whole.isEmpty() ? 0 : whole.toLongLong()) * powerOf10(places) +
                        (frac.isEmpty() ? 0 : frac.toLongLong());
  return assign(negative ? -value : value, digits);
}

QString DecimalBase::text(int places) const {
  const bool negative = scaled < 0;
  // Adding 1 before the negation keeps the lowest int64_t from overflowing.
  const uint64_t magnitude = negative ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
  const uint64_t unit = uint64_t(powerOf10(places));
  QString out = QString::number(magnitude / unit);
  if (places > 0)
    out += '.' + QString::number(magnitude % unit).rightJustified(places, '0');
  return negative ? '-' + out : out;
}

}  // namespace t4e
