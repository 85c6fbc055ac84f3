#pragma once
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "printing/pdf_file.h"

// A TrueType font embedded in a PDF once, as a simple font in the Windows-1252
// (WinAnsi) encoding that every text of the program is written in. Only the
// glyphs the document used are kept in the embedded copy (the others are emptied,
// so glyph numbers do not change); the widths come from the font's own table, so
// `pdftotext` and viewers place and read every letter as it was drawn.
namespace t4e::report {

class PdfFont {
 public:
  // The font file Qt resolves for `font` (fontconfig: Arial is Liberation Sans);
  // nullptr when it has no TrueType outlines to embed.
  static std::unique_ptr<PdfFont> forFont(const QFont& font);
  // What tells the font files asked for apart (family, weight, style; not the size).
  static QString requestKey(const QFont& font);

  // The advance of the Windows-1252 bytes at `points`, in points, with the font's
  // kerning as the painter applies it.
  double advance(const QByteArray& bytes, double points) const;
  // The bytes as a text-showing operator: "(..) Tj", or "[(..) 80 (..)] TJ" with the
  // kerning between the pairs it moves.
  void appendShow(QByteArray& to, const QByteArray& bytes) const;
  // Marks the bytes' letters as used, so the embedded copy holds them.
  void use(const QByteArray& bytes);
  // Writes the font dictionary as object `number`, with its descriptor and file.
  void write(PdfFile& file, int number) const;

  // What identifies the font file (two fonts asked for that resolve to one file share it).
  QString key() const { return key_; }

 private:
  PdfFont() = default;
  PdfFont(const PdfFont&) = default;
  static PdfFont* load(const QFont& font);
  QByteArray subset() const;
  void readKerning();
  // The kerning after letter i of the bytes, in thousandths of the size.
  int step(const QByteArray& bytes, qsizetype i) const;
  int kerning(uint8_t left, uint8_t right) const { return kern_.empty() ? 0 : kern_[left * 256 + right]; }
  QByteArray table(const char* tag) const { return tables_.value(tag); }
  QHash<QByteArray, QByteArray> tables_;
  QString key_;
  QByteArray postScriptName_;
  int unitsPerEm_ = 1000;
  std::array<uint16_t, 256> glyphs_{};   // glyph of each code
  std::array<double, 256> widths_{};     // advance of each code, in thousandths of the size
  std::bitset<256> used_;
  std::vector<int16_t> kern_;              // thousandths of the size, per pair of codes; empty without kerning
  bool fixedPitch_ = false;
  bool italic_ = false;
};

}  // namespace t4e::report
