/*
 * Converts between Unicode text and Windows-1252 bytes, with byteOf() as the one test of what
 * belongs to the code page, shared by contains(), firstOutside() and encode().
 */
#include "records/cp1252.h"

namespace t4e::cp1252 {
namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 marks a byte without a character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns -1 for a character without a code. Example: U+20AC is entry 0 of kHigh and gives 0x80.
int byteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u == '\t' || u == '\n' || u == '\r') return u;
  if (u >= 0x20 && u <= 0x7E) return u;
  if (u >= 0xA0 && u <= 0xFF) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] != 0 && kHigh[i] == u) return 0x80 + i;
  return -1;
}

}  // namespace

bool contains(QChar c) { return byteOf(c) >= 0; }

QChar firstOutside(const QString& text) {
  for (QChar c : text)
    if (!contains(c)) return c;
  return QChar();
}

QByteArray encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const int b = byteOf(c);
    out.append(b < 0 ? '?' : char(b));
  }
  return out;
}

// A byte without a character becomes U+FFFD, which encode() turns into '?', not back into that
// byte.
QString decode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b <= 0x9F)
      out.append(kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(0xFFFD));
    else
      out.append(QChar(b));
  }
  return out;
}

QChar fold(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
  return c.toCaseFolded();
}

}  // namespace t4e::cp1252
