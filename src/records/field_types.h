#pragma once
#include <QString>
#include <cstdint>
#include <iterator>

// The field types of the record layouts: fixed text in the Windows-1252 repertoire
// and exact decimals held as scaled integers. Whole-number fields are plain
// int32_t, int16_t, uint16_t and uint8_t members.
namespace t4e {

enum class FieldResult {
  Ok,
  Clipped,     // text longer than the field: the first n characters were kept
  BadChar,     // a character outside Windows-1252: nothing was stored
  TooLarge,    // a number beyond the field's digits: nothing was stored
  NotANumber,  // text that does not read as a number: nothing was stored
};

// Fixed text. Trailing blanks are not kept: an all-blank field is the empty text.
struct TextBase {
  QString value;

  const QString& str() const { return value; }
  bool isBlank() const { return value.isEmpty(); }
  // The text padded with blanks to the field's width, as printed or filed.
  QString padded(int width) const { return value.leftJustified(width, ' ', true); }
  // Stores the text (trailing blanks dropped) clipped to width characters.
  FieldResult assign(const QString& text, int width);
  bool operator==(const TextBase& o) const { return value == o.value; }
};

template <int N>
struct Text : TextBase {
  static constexpr int width = N;
  Text() = default;
  Text(const char* s) { set(QString::fromUtf8(s)); }
  Text(const QString& s) { set(s); }
  FieldResult set(const QString& s) { return assign(s, N); }
  Text& operator=(const QString& s) { set(s); return *this; }
  Text& operator=(const char* s) { set(QString::fromUtf8(s)); return *this; }
  QString padded() const { return TextBase::padded(N); }
};

// Exact decimal of `digits` digits, `places` of them after the point.
struct DecimalBase {
  int64_t scaled = 0;  // the value times 10^places

  bool isZero() const { return scaled == 0; }
  bool operator==(const DecimalBase& o) const { return scaled == o.scaled; }
  // Stores the scaled value when it fits in the digits.
  FieldResult assign(int64_t newScaled, int digits);
  // Reads "1234.5", "-12", "1,234.50" (blanks and commas ignored).
  FieldResult assignText(const QString& text, int digits, int places);
  // "1234.50"; no separators, a leading minus when negative.
  QString text(int places) const;
};

int64_t powerOf10(int n);

template <int D, int P>
struct Decimal : DecimalBase {
  static constexpr int digits = D;
  static constexpr int places = P;
  static constexpr int64_t limit() { return powerOf10(D); }  // first value too large, scaled
  Decimal() = default;
  FieldResult set(int64_t newScaled) { return assign(newScaled, D); }
  FieldResult setText(const QString& t) { return assignText(t, D, P); }
  QString text() const { return DecimalBase::text(P); }
  // The whole units (for decimals without places, the number itself).
  int64_t whole() const { return scaled / powerOf10(P); }
};

constexpr int64_t powerOf10Const(int n) { return n == 0 ? 1 : 10 * powerOf10Const(n - 1); }
// From a table: the readers of every record ask for it per field.
inline int64_t powerOf10(int n) {
  static constexpr int64_t kPowers[] = {powerOf10Const(0),  powerOf10Const(1),  powerOf10Const(2),  powerOf10Const(3),
                                        powerOf10Const(4),  powerOf10Const(5),  powerOf10Const(6),  powerOf10Const(7),
                                        powerOf10Const(8),  powerOf10Const(9),  powerOf10Const(10), powerOf10Const(11),
                                        powerOf10Const(12), powerOf10Const(13), powerOf10Const(14), powerOf10Const(15),
                                        powerOf10Const(16), powerOf10Const(17), powerOf10Const(18)};
  return n >= 0 && n < int(std::size(kPowers)) ? kPowers[n] : powerOf10Const(n);
}

}  // namespace t4e
