/*
 * Reads a TrueType font's tables through Qt, measures and shows text in Windows-1252 codes with
 * them, and embeds a reduced copy of the font. forFont() hands out a copy of a font that load()
 * read once, and that copy collects the codes passed to use(). advance() and appendShow() take
 * their kerning from the same step(), so measured and shown widths agree. write() comes last: it
 * names the font, writes its dictionary and descriptor, and has subset() build a font file with
 * just the glyphs of the marked codes.
 */
#include "printing/pdf_font.h"

#include <QHash>
#include <QRawFont>
#include <QtEndian>
#include <mutex>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "records/cp1252.h"

namespace t4e::report {

namespace {

// Reading past the end gives 0, so the readers below see a missing or short table as zeros. The
// offset must not be negative.
uint16_t u16(const QByteArray& t, qsizetype at) {
  return at + 2 <= t.size() ? qFromBigEndian<uint16_t>(t.constData() + at) : 0;
}
int16_t s16(const QByteArray& t, qsizetype at) { return int16_t(u16(t, at)); }
uint32_t u32(const QByteArray& t, qsizetype at) {
  return at + 4 <= t.size() ? qFromBigEndian<uint32_t>(t.constData() + at) : 0;
}
void put16(QByteArray& t, uint16_t v) {
  char b[2];
  qToBigEndian(v, b);
  t.append(b, 2);
}
void put32(QByteArray& t, uint32_t v) {
  char b[4];
  qToBigEndian(v, b);
  t.append(b, 4);
}
// Sums big-endian 32-bit words, wrapping on overflow. A short tail counts as if padded with zeros:
// 00 01 00 00 05 gives 0x00010000 + 0x05000000 = 0x05010000. The result is therefore the same
// before and after padding.
uint32_t checksum(const QByteArray& t) {
  uint32_t sum = 0;
  for (qsizetype i = 0; i < t.size(); i += 4) {
    uint32_t word = 0;
    for (int k = 0; k < 4; ++k) word = (word << 8) | uint8_t(i + k < t.size() ? t[i + k] : 0);
    sum += word;
  }
  return sum;
}

// The tables kept for the embedded copy and for the font's metrics.
constexpr const char* kTables[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx",
                                   "kern", "loca", "maxp", "name", "post", "prep"};

// The six capital letters before a subset's name, made from the name and the
// glyphs kept, so that two different subsets do not share a name.
QByteArray subsetTag(const QByteArray& name, const std::set<uint16_t>& glyphs) {
  // An FNV-1a style hash, then written in base 26 with the lowest digit first: a hash of 27 would
  // give BBAAAA.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  for (uint16_t g : glyphs) h = (h ^ g) * 16777619u;
  QByteArray tag(6, 'A');
  for (int i = 0; i < 6; ++i, h /= 26) tag[i] = char('A' + h % 26);
  return tag;
}

}  // namespace

// The size is left out because widths and kerning are held in thousandths of the font size and
// scaled when used.
QString PdfFont::requestKey(const QFont& font) {
  return font.family() + '|' + QString::number(font.weight()) + '|' + QString::number(int(font.style()));
}

std::unique_ptr<PdfFont> PdfFont::forFont(const QFont& font) {
  // Reading a font's tables costs more than a page: each is read once a process.
  static std::mutex lock;
  // A font that could not be read is stored as null, so it is not tried again. The stored fonts
  // are const and carry no marks. Each caller gets its own copy, so one document's used letters do
  // not reach another's.
  static QHash<QString, std::shared_ptr<const PdfFont>> read;
  std::lock_guard<std::mutex> guard(lock);
  const QString key = requestKey(font);
  auto it = read.constFind(key);
  if (it == read.constEnd()) it = read.insert(key, std::shared_ptr<const PdfFont>(load(font)));
  return *it ? std::unique_ptr<PdfFont>(new PdfFont(**it)) : nullptr;
}

// The caller owns the result, which is null if the font cannot be embedded.
PdfFont* PdfFont::load(const QFont& font) {
  std::unique_ptr<PdfFont> f(new PdfFont);
  // The font's tables are copied out: a raw font belongs to the thread that made
  // it, and its engine goes when that thread ends.
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return nullptr;
  for (const char* tag : kTables) f->tables_.insert(tag, raw.fontTable(tag));
  const QByteArray head = f->table("head"), hhea = f->table("hhea"), hmtx = f->table("hmtx"), glyf = f->table("glyf");
  // subset() patches head and hhea at fixed offsets, which these sizes guarantee to exist. An
  // empty glyf means the outlines are not TrueType ones, and those cannot be embedded here.
  if (head.size() < 54 || hhea.size() < 36 || hmtx.isEmpty() || glyf.isEmpty()) return nullptr;
  // The lower bound keeps the divisions by it defined when the field reads 0.
  f->unitsPerEm_ = std::max<int>(16, u16(head, 18));
  // Made from the font Qt found, not from the request, so that a canvas can tell when two requests
  // got the same font.
  f->key_ = raw.familyName() + '|' + raw.styleName() + '|' + QString::number(raw.weight()) + '|' +
            QString::number(int(raw.style()));
  // Spaces go because this is written as a PDF name: Courier New in style Bold Italic becomes
  // CourierNew-BoldItalic.
  QString name = raw.familyName().remove(' ');
  if (raw.styleName() != u"Regular" && !raw.styleName().isEmpty()) name += '-' + raw.styleName().remove(' ');
  f->postScriptName_ = name.toLatin1();
  const QByteArray post = f->table("post");
  f->fixedPitch_ = u32(post, 12) != 0;
  f->italic_ = raw.style() != QFont::StyleNormal;
  const int metrics = u16(hhea, 34);
  for (int code = 32; code < 256; ++code) {
    const QString c = cp1252::decode(QByteArray(1, char(code)));
    // Codes without a character in the code page keep glyph 0 and width 0.
    if (c.isEmpty() || !cp1252::contains(c[0]) || c[0] == QChar(0xFFFD)) continue;
    const QList<quint32> g = raw.glyphIndexesForString(c);
    if (g.size() != 1) continue;
    f->glyphs_[code] = uint16_t(g[0]);
    // hmtx may list fewer widths than there are glyphs; the glyphs beyond share the last one.
    const int index = std::min<int>(int(g[0]), metrics - 1);
    // Thousandths of the font size: 1229 units of 2048 become about 600.
    f->widths_[code] = u16(hmtx, qsizetype(index) * 4) * 1000.0 / f->unitsPerEm_;
  }
  // Needs glyphs_ and unitsPerEm_, so it comes after the loop.
  f->readKerning();
  return f.release();
}

void PdfFont::readKerning() {
  // The pairs of the first horizontal subtable of format 0, between letters of the code page.
  const QByteArray kern = table("kern");
  if (u16(kern, 0) != 0 || u16(kern, 2) == 0) return;
  const uint16_t coverage = u16(kern, 8);
  if ((coverage >> 8) != 0 || !(coverage & 1)) return;
  // From glyph back to codes. Several codes may share a glyph, and a pair then applies to each
  // combination of them.
  std::vector<std::vector<uint8_t>> codes(65536);
  for (int code = 32; code < 256; ++code)
    if (glyphs_[code]) codes[glyphs_[code]].push_back(uint8_t(code));
  const int pairs = u16(kern, 10);
  kern_.assign(256 * 256, 0);
  bool any = false;
  for (int i = 0; i < pairs; ++i) {
    // The pairs follow 18 bytes of headers, each as left glyph, right glyph and value in 6 bytes.
    const qsizetype at = 18 + qsizetype(i) * 6;
    if (at + 6 > kern.size()) break;
    // Rounded to whole thousandths here, so that advance() adds exactly what appendShow() writes:
    // -152 units of 2048 become -74.
    const int16_t value = int16_t(qRound(s16(kern, at + 4) * 1000.0 / unitsPerEm_));
    for (uint8_t l : codes[u16(kern, at)])
      for (uint8_t r : codes[u16(kern, at + 2)]) {
        // Indexed by left code, then right: A (65) before V (86) is entry 65 * 256 + 86 = 16726.
        kern_[l * 256 + r] = value;
        any = any || value != 0;
      }
  }
  if (!any) kern_.clear();
}

// The kerning between byte i and the next; the last byte has none.
int PdfFont::step(const QByteArray& bytes, qsizetype i) const {
  return i + 1 < bytes.size() ? kerning(uint8_t(bytes[i]), uint8_t(bytes[i + 1])) : 0;
}

// With A and V 667 wide and -74 between them, the sum is 1260, which at 10 points is 12.6.
double PdfFont::advance(const QByteArray& bytes, double points) const {
  double w = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) w += widths_[uint8_t(bytes[i])] + step(bytes, i);
  return w * points / 1000.0;
}

// The string is cut after each letter that has kerning, and unkerned text stays one plain string.
// TJ subtracts its numbers, hence the changed sign: AVE with -74 between A and V becomes [(A) 74
// (VE)] TJ.
void PdfFont::appendShow(QByteArray& to, const QByteArray& bytes) const {
  qsizetype from = 0;
  bool moved = false;
  for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
    const int extra = step(bytes, i);
    if (extra == 0) continue;
    to += moved ? " " : "[";
    moved = true;
    appendString(to, bytes.mid(from, i + 1 - from));
    to += ' ';
    to += QByteArray::number(-extra);
    from = i + 1;
  }
  if (!moved) {
    appendString(to, bytes);
    to += " Tj";
    return;
  }
  to += ' ';
  appendString(to, bytes.mid(from));
  to += "] TJ";
}

// A code shown without being marked here may have no glyph in the embedded font.
void PdfFont::use(const QByteArray& bytes) {
  for (char c : bytes) used_.set(uint8_t(c));
}

QByteArray PdfFont::subset() const {
  const QByteArray head0 = table("head"), loca = table("loca"), glyf = table("glyf"),
                   maxp = table("maxp");
  const int glyphCount = u16(maxp, 4);
  const bool longLoca = s16(head0, 50) == 1;
  // The short form of loca stores half the offset: 150 stands for byte 300.
  auto offset = [&](int g) -> uint32_t { return longLoca ? u32(loca, qsizetype(g) * 4) : u16(loca, qsizetype(g) * 2) * 2u; };

  // The glyphs kept: .notdef, those of the codes used, and the parts of composites.
  std::set<uint16_t> keep{0};
  std::vector<uint16_t> todo;
  for (int code = 0; code < 256; ++code)
    if (used_[code] && glyphs_[code]) todo.push_back(glyphs_[code]);
  while (!todo.empty()) {
    const uint16_t g = todo.back();
    todo.pop_back();
    // A glyph already kept is not followed again, which also ends a loop of composites naming each
    // other.
    if (g >= glyphCount || !keep.insert(g).second) continue;
    const uint32_t start = offset(g), end = offset(g + 1);
    // Nothing to follow in an empty outline or a simple one; a negative contour count marks a
    // composite.
    if (end <= start + 10 || end > uint32_t(glyf.size()) || s16(glyf, start) >= 0) continue;
    uint32_t at = start + 10;
    for (;;) {
      const uint16_t flags = u16(glyf, at), part = u16(glyf, at + 2);
      todo.push_back(part);
      // A part takes 4 bytes for flags and glyph, then 4 or 2 for its place and 0, 2, 4 or 8 for
      // its scale: flags 0x21 make 8 bytes. Bit 0x20 says another part follows.
      at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
      if (!(flags & 0x20) || at + 4 > end) break;
    }
  }
  // The glyphs kept are numbered anew in their order (.notdef stays 0); composites
  // name their parts by the new numbers; the widths, the glyph count and a new
  // character map follow.
  std::vector<int> renumbered(glyphCount, -1);
  // The set is in ascending order, so glyphs 0, 36 and 57 become 0, 1 and 2.
  int next = 0;
  for (uint16_t g : keep) renumbered[g] = next++;
  const QByteArray hhea0 = table("hhea"), hmtx0 = table("hmtx");
  const int metrics = std::max<int>(1, u16(hhea0, 34));
  QByteArray newGlyf, newLoca, newHmtx;
  for (uint16_t g : keep) {
    // Written before the outline is looked at, so an empty glyph such as the space still gets its
    // entry, equal to the next one.
    put32(newLoca, uint32_t(newGlyf.size()));
    const int m = std::min<int>(g, metrics - 1);
    put16(newHmtx, u16(hmtx0, qsizetype(m) * 4));
    // Beyond the full records hmtx holds bearings alone, 2 bytes each. The new table gives each
    // glyph a full record, which is why the count in hhea becomes the number of glyphs kept.
    put16(newHmtx, g < metrics ? u16(hmtx0, qsizetype(g) * 4 + 2) : u16(hmtx0, qsizetype(metrics) * 4 + (g - metrics) * 2));
    const uint32_t start = offset(g), end = offset(g + 1);
    if (end <= start || end > uint32_t(glyf.size())) continue;
    QByteArray outline(glyf.constData() + start, end - start);
    if (outline.size() > 10 && s16(outline, 0) < 0) {
      qsizetype at = 10;
      for (;;) {
        const uint16_t flags = u16(outline, at), part = u16(outline, at + 2);
        if (part < glyphCount && renumbered[part] >= 0) qToBigEndian(uint16_t(renumbered[part]), outline.data() + at + 2);
        at += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
        if (!(flags & 0x20) || at + 4 > outline.size()) break;
      }
    }
    newGlyf += outline;
    while (newGlyf.size() % 4) newGlyf.append('\0');
  }
  // loca has one entry more than there are glyphs, to mark the end of the last.
  put32(newLoca, uint32_t(newGlyf.size()));
  QByteArray head = head0;
  head[50] = 0;
  head[51] = 1;  // long offsets in loca
  // The file's checksum must be taken with this field at zero; the result is put in at the end.
  for (int i = 8; i < 12; ++i) head[i] = 0;
  QByteArray hhea = hhea0;
  qToBigEndian(uint16_t(keep.size()), hhea.data() + 34);
  QByteArray maxpNew = maxp;
  qToBigEndian(uint16_t(keep.size()), maxpNew.data() + 4);
  // The character map: one Windows Unicode subtable (format 4), a segment per letter.
  std::map<uint16_t, uint16_t> letters;
  for (int code = 32; code < 256; ++code)
    if (used_[code] && glyphs_[code] && renumbered[glyphs_[code]] > 0)
      letters[cp1252::decode(QByteArray(1, char(code))).at(0).unicode()] = uint16_t(renumbered[glyphs_[code]]);
  // One more for the closing 0xFFFF segment that format 4 requires. The map above is sorted by
  // character, as the segments must be.
  const uint16_t segments = uint16_t(letters.size() + 1);
  QByteArray map4;
  put16(map4, 4);
  // 16 fixed bytes and four 2-byte arrays: 4 segments take 48 bytes.
  put16(map4, uint16_t(16 + segments * 8));
  put16(map4, 0);
  // The largest power of two that fits, for the reader's binary search: 5 segments give range 4
  // and selector 2, written as 10, 8, 2, 2.
  uint16_t range = 1, selector = 0;
  while (range * 2 <= segments) range *= 2, ++selector;
  put16(map4, uint16_t(segments * 2));
  put16(map4, uint16_t(range * 2));
  put16(map4, selector);
  put16(map4, uint16_t(segments * 2 - range * 2));
  for (const auto& [u, g] : letters) put16(map4, u);
  put16(map4, 0xFFFF);
  put16(map4, 0);
  for (const auto& [u, g] : letters) put16(map4, u);
  put16(map4, 0xFFFF);
  // Added to the character modulo 65536: for A (65) as glyph 1 the delta is 65472, and 65 + 65472
  // wraps to 1.
  for (const auto& [u, g] : letters) put16(map4, uint16_t(g - u));
  put16(map4, 1);
  // Zero offsets tell the reader to use the deltas alone.
  for (uint16_t i = 0; i < segments; ++i) put16(map4, 0);
  QByteArray cmap;
  put16(cmap, 0);
  put16(cmap, 1);
  put16(cmap, 3);
  put16(cmap, 1);
  put32(cmap, 12);
  cmap += map4;
  QByteArray post = table("post").left(32);
  if (post.size() == 32) {
    post[0] = 0; post[1] = 3; post[2] = 0; post[3] = 0;  // version 3: no glyph names
  }

  // The tables a TrueType rasterizer needs, in tag order.
  struct Table { const char* tag; QByteArray data; };
  std::vector<Table> tables;
  for (const char* tag : kTables) {
    // Left out because appendShow() already writes the kerning into the text.
    if (QByteArrayView(tag) == "kern") continue;
    const QByteArrayView t(tag);
    QByteArray data = t == "glyf" ? newGlyf
                    : t == "loca" ? newLoca
                    : t == "hmtx" ? newHmtx
                    : t == "hhea" ? hhea
                    : t == "maxp" ? maxpNew
                    : t == "cmap" ? cmap
                    : t == "head" ? head
                    : t == "post" ? post
                                  : table(tag);
    if (!data.isEmpty()) tables.push_back({tag, data});
  }
  const uint16_t n = uint16_t(tables.size());
  uint16_t power = 1, log2 = 0;
  while (power * 2 <= n) power *= 2, ++log2;
  QByteArray out;
  put32(out, 0x00010000);
  put16(out, n);
  put16(out, uint16_t(power * 16));
  put16(out, log2);
  put16(out, uint16_t(n * 16 - power * 16));
  // The data starts after 12 bytes of header and 16 for each table: 13 tables start at 220.
  uint32_t at = 12 + 16u * n;
  qsizetype headAt = 0;
  for (const Table& t : tables) {
    out.append(t.tag, 4);
    put32(out, checksum(t.data));
    put32(out, at);
    // The true length is recorded, while the next offset is rounded up to 4: a 54 byte table takes
    // 56.
    put32(out, uint32_t(t.data.size()));
    if (QByteArrayView(t.tag) == "head") headAt = at;
    at += uint32_t((t.data.size() + 3) / 4 * 4);
  }
  for (const Table& t : tables) {
    out += t.data;
    while (out.size() % 4) out.append('\0');
  }
  // The TrueType rule: the sum of the whole file plus this value has to give the constant.
  const uint32_t adjust = 0xB1B0AFBAu - checksum(out);
  qToBigEndian(adjust, out.data() + headAt + 8);
  return out;
}

// The number was reserved by the caller. Call it after the last use(), since the marks decide the
// name and the glyphs embedded.
void PdfFont::write(PdfFile& file, int number) const {
  const QByteArray head = table("head"), hhea = table("hhea"), os2 = table("OS/2"),
                   post = table("post");
  auto scaled = [&](int v) { return QByteArray::number(qRound(v * 1000.0 / unitsPerEm_)); };
  std::set<uint16_t> glyphs;
  for (int code = 0; code < 256; ++code)
    if (used_[code]) glyphs.insert(glyphs_[code]);
  const QByteArray name = subsetTag(postScriptName_, glyphs) + '+' + postScriptName_;
  const int descriptor = file.reserve(), fontFile = file.reserve();
  QByteArray widths = "[";
  for (int code = 32; code < 256; ++code) {
    if (code > 32) widths += ' ';
    // 224 widths, one for each code from FirstChar to LastChar, whether used or not.
    widths += QByteArray::number(qRound(widths_[code]));
  }
  widths += ']';
  file.writeObject(number, "<</Type/Font/Subtype/TrueType/BaseFont/" + name + "/FirstChar 32/LastChar 255/Widths " +
                               widths + "/Encoding/WinAnsiEncoding/FontDescriptor " + QByteArray::number(descriptor) +
                               " 0 R>>");
  const int ascent = s16(hhea, 4), descent = s16(hhea, 6);
  // The field exists from version 2 of OS/2 on; older tables fall back to the ascent.
  const int capHeight = u16(os2, 0) >= 2 && os2.size() >= 90 ? s16(os2, 88) : ascent;
  // 32 says the font uses the standard Latin letters, 1 fixed pitch and 64 italic: a fixed italic
  // font gets 97.
  const int flags = 32 | (fixedPitch_ ? 1 : 0) | (italic_ ? 64 : 0);
  // A signed whole part and an unsigned fraction: -12.5 is stored as -13 and 32768.
  const double italicAngle = s16(post, 4) + u16(post, 6) / 65536.0;
  file.writeObject(descriptor, "<</Type/FontDescriptor/FontName/" + name + "/Flags " + QByteArray::number(flags) +
                                   "/FontBBox[" + scaled(s16(head, 36)) + ' ' + scaled(s16(head, 38)) + ' ' +
                                   scaled(s16(head, 40)) + ' ' + scaled(s16(head, 42)) + "]/ItalicAngle " +
                                   QByteArray::number(italicAngle, 'f', 2) + "/Ascent " + scaled(ascent) +
                                   "/Descent " + scaled(descent) + "/CapHeight " + scaled(capHeight) +
                                   "/StemV 80/FontFile2 " + QByteArray::number(fontFile) + " 0 R>>");
  const QByteArray data = subset();
  // Length1 is the size before writeStream() compresses the data.
  file.writeStream(fontFile, "/Length1 " + QByteArray::number(data.size()), data);
}

}  // namespace t4e::report
