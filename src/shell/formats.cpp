/*
 * Turns numbers and dates into their display forms and reads typed text back. The identifier
 * formatters zero-fill through digits() and cut the result into groups, falling back to the plain
 * number when it does not fit. The parsers strip blanks and punctuation, check the length where it
 * is fixed, and leave the final digit check to allDigits(); nullopt means refused, while blank
 * text gives 0.
 */
#include "shell/formats.h"

#include "shell/globals.h"

namespace t4e {
namespace {

// The digits of `n` zero-filled to `width`, or empty when n does not fit.
QString digits(int64_t n, int width) {
  // An empty result is the callers' signal to show the number unformatted.
  if (n < 0) return {};
  const QString d = QString::number(n);
  return d.size() > width ? QString() : d.rightJustified(width, '0');
}

// The text without its blanks.
QString compact(const QString& text) {
  QString out;
  for (QChar c : text)
    if (c != ' ' && c != QChar(0xA0)) out.append(c);
  return out;
}

// The number written by `t` (empty text: 0), or nullopt when it holds anything
// but ASCII digits or more than maxDigits of them.
std::optional<int64_t> allDigits(const QString& t, int maxDigits) {
  if (t.isEmpty()) return 0;
  if (t.size() > maxDigits) return std::nullopt;
  // isDigit() also accepts the digits of other scripts, hence the upper limit of '9'.
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  // The callers allow at most 13 digits, so the conversion cannot overflow.
  return t.toLongLong();
}

}  // namespace

QString formatSin(int64_t sin) {
  if (sin == 0) return {};
  const QString d = digits(sin, 9);
  if (d.isEmpty()) return QString::number(sin);
  return d.left(3) + '-' + d.mid(3, 3) + '-' + d.mid(6);
}

// The later hyphen is removed first, so that position 3 still points at the earlier one. Hyphens
// elsewhere stay in the text and make allDigits() refuse it.
std::optional<int32_t> parseSin(const QString& text) {
  QString t = compact(text);
  // Hyphens only where the display form has them.
  if (t.size() == 11 && t.at(3) == '-' && t.at(7) == '-') t.remove(7, 1).remove(3, 1);
  const auto n = allDigits(t, 9);
  if (!n) return std::nullopt;
  // Nine digits reach 999999999 at most, which fits 32 bits.
  return int32_t(*n);
}

QString formatBusinessNumber(int64_t bn) {
  if (bn == 0) return {};
  const QString d = digits(bn, 13);
  if (d.isEmpty()) return QString::number(bn);
  return d.left(5) + ' ' + d.mid(5, 4) + " RP" + d.mid(9);
}

std::optional<int64_t> parseBusinessNumber(const QString& text) {
  QString t = compact(text);
  // Without its blanks the display form is 15 characters long with the letters at position 9, so
  // it and the return's form are handled alike.
  if (t.size() == 15 && t.mid(9, 2).compare("RP", Qt::CaseInsensitive) == 0) t.remove(9, 2);
  // A shorter number is refused, not zero-filled, so leading zeros must be typed.
  if (!t.isEmpty() && t.size() != 13) return std::nullopt;
  return allDigits(t, 13);
}

// Drops the four digits of the reference: 1234567820001 gives 123456782.
int64_t businessNumberRoot(int64_t bn) { return bn / 10000; }

QString formatTelephone(int64_t phone) {
  if (phone == 0) return {};
  const QString d = digits(phone, 10);
  if (d.isEmpty()) return QString::number(phone);
  return '(' + d.left(3) + ") " + d.mid(3, 3) + '-' + d.mid(6);
}

std::optional<int64_t> parseTelephone(const QString& text) {
  QString t;
  // Punctuation is dropped wherever it stands, unlike in parseSin(); only the count of ten digits
  // is then checked.
  for (QChar c : text)
    if (c != '(' && c != ')' && c != '-' && c != ' ' && c != QChar(0xA0)) t.append(c);
  if (!t.isEmpty() && t.size() != 10) return std::nullopt;
  return allDigits(t, 10);
}

QString formatQuebecIdentifier(int64_t id) {
  if (id == 0) return {};
  const QString d = digits(id, 14);
  if (d.isEmpty()) return QString::number(id);
  return d.left(10) + " RS " + d.mid(10);
}

QString formatWholeBlankZero(int64_t n) { return n == 0 ? QString() : QString::number(n); }

QString formatCount(int64_t n) {
  QString digits = QString::number(n < 0 ? -n : n);
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234 567, then
  // 1 234 567.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ' ');
  return n < 0 ? '-' + digits : digits;
}

QString formatAmount(int64_t scaled, int places, AmountStyle style) {
  if (scaled == 0 && style.blankWhenZero) return {};
  const bool negative = scaled < 0;
  // Adding 1 before negating keeps the most negative value in range; the 1 is put back once the
  // number is unsigned.
  const uint64_t magnitude = negative ? uint64_t(-(scaled + 1)) + 1 : uint64_t(scaled);
  uint64_t unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  QString whole = QString::number(magnitude / unit);
  if (style.separators)
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
  // The sign is added to the text, so it survives a whole part of zero: -5 with two places gives
  // -0.05.
  QString out = negative ? '-' + whole : whole;
  if (places > 0) out += '.' + QString::number(magnitude % unit).rightJustified(places, '0');
  return out;
}

QString FnReportDate(const QDate& date, int language) {
  static const char* const english[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const french[] = {"Jan", "Fév", "Mars", "Avr", "Mai", "Juin",
                                       "Jul", "Août", "Sep", "Oct", "Nov", "Déc"};
  // The date must be valid, as month() is 0 for an invalid one. Any language other than 1 gets the
  // English names.
  const char* month = (language == 1 ? french : english)[date.month() - 1];
  return QString::number(date.day()) + ' ' + QString::fromUtf8(month) + ' ' +
         QString::number(date.year());
}

QString FnReportDate() { return FnReportDate(QDate::currentDate(), G().language); }

}  // namespace t4e
