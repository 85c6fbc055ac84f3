#include "printing/text_fit.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <memory>
#include <vector>
#include <cmath>

namespace t4e::report {

namespace {

// Outlines measured at a large pixel size, unhinted, then scaled to the points
// asked for: widths then grow in proportion to the size on every device.
constexpr int kMeasurePixels = 1000;

// The measuring font of a family and style, made once on each thread (making a
// font and its metrics costs far more than measuring a text), with the advances of
// the characters of the first 256 code points as they are asked for, and the
// shaped widths of the texts measured lately (a text that does not fit is measured
// again at each smaller size and for each cut; its unhinted width only scales).
struct Measurer {
  QFontMetricsF metrics;
  std::array<double, 256> advance;
  QHash<QString, double> shaped;
  // A text of the first 256 code points is as wide as its characters' advances
  // added up (additiveWidths): its width needs no shaping.
  bool additive = false;
  explicit Measurer(const QFont& f) : metrics(f) { advance.fill(-1); }
};

// The characters' own advances added up; -1 when one lies beyond the first 256 code points.
double advanceSum(Measurer& m, const QString& text) {
  double sum = 0;
  for (const QChar c : text) {
    if (c.unicode() >= m.advance.size()) return -1;
    double& a = m.advance[c.unicode()];
    if (a < 0) a = m.metrics.horizontalAdvance(c);
    sum += a;
  }
  return sum;
}

// The characters additiveWidths checks: the printable ones of the first 256 code
// points but the soft hyphen, which has an advance of its own but is shaped as
// nothing inside a text.
bool checkedCharacter(char16_t c) { return ((c >= 32 && c < 127) || (c >= 160 && c < 256)) && c != 0xAD; }

// Whether shaping leaves a font's widths as its characters' advances add up: a
// fixed-pitch font (no kerning by design) in which, for each checked character, a
// row of it beside every checked character (each pair either way round) shapes
// exactly as wide as the advances added up. Advances are whole 64ths of a pixel,
// so the sums are exact; a row stays short enough for the shaper's fixed point.
bool additiveWidths(Measurer& m, const QFont& font) {
  if (!QFontInfo(font).fixedPitch()) return false;
  QString printable;
  for (char16_t c = 32; c < 256; ++c)
    if (checkedCharacter(c)) printable += QChar(c);
  for (const QChar first : printable) {
    QString pairs;  // first, then each character in turn: every pair with `first` on either side
    pairs.reserve(2 * printable.size());
    for (const QChar second : printable) {
      pairs += first;
      pairs += second;
    }
    if (m.metrics.horizontalAdvance(pairs) != advanceSum(m, pairs)) return false;
  }
  return true;
}

// Enough for the values of a few pages; the cache starts over when it is full.
constexpr qsizetype kShapedKept = 4096;

struct MeasurerEntry {
  QString family;
  bool bold = false, italic = false;
  std::unique_ptr<Measurer> measurer;
};

// Found by comparing the family and style (a run uses a handful of fonts), so that
// looking one up makes no string.
Measurer& measurerFor(const FontSpec& font) {
  thread_local std::vector<MeasurerEntry> cache;
  for (MeasurerEntry& e : cache)
    if (e.bold == font.bold && e.italic == font.italic && e.family == font.family) return *e.measurer;
  QFont f(font.family);
  f.setPixelSize(kMeasurePixels);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setHintingPreference(QFont::PreferNoHinting);
  auto measurer = std::make_unique<Measurer>(f);
  measurer->additive = additiveWidths(*measurer, f);
  cache.push_back({font.family, font.bold, font.italic, std::move(measurer)});
  return *cache.back().measurer;
}

double toThousandths(double pixels, const FontSpec& font) { return pixels * font.points * 1000.0 / 72.0 / kMeasurePixels; }

// Whether the text's width is its characters' advances added up.
bool additiveText(const Measurer& m, const QString& text) {
  if (!m.additive) return false;
  for (const QChar c : text)
    if (!checkedCharacter(c.unicode())) return false;
  return true;
}

double shapedPixels(Measurer& m, const QString& text) {
  if (additiveText(m, text))
    if (const double sum = advanceSum(m, text); sum >= 0) return sum;
  auto it = m.shaped.constFind(text);
  if (it != m.shaped.constEnd()) return it.value();
  if (m.shaped.size() >= kShapedKept) m.shaped.clear();
  const double pixels = m.metrics.horizontalAdvance(text);
  m.shaped.insert(text, pixels);
  return pixels;
}

double measure(const QString& text, const FontSpec& font) {
  return toThousandths(shapedPixels(measurerFor(font), text), font);
}

// Shaping a text is slow; most texts are far narrower than their place. The sum of
// the characters' own advances differs from the shaped width by kerning only, a
// small share of it: a text whose sum stays this far inside its width fits.
constexpr double kKerningAllowance = 0.97;

bool surelyFits(const QString& text, const FontSpec& font, int width) {
  Measurer& m = measurerFor(font);
  const double sum = advanceSum(m, text);
  if (sum < 0) return false;
  return toThousandths(sum, font) <= width * (additiveText(m, text) ? 1.0 : kKerningAllowance);
}

}  // namespace

int textWidth(const QString& text, const FontSpec& font) { return int(std::ceil(measure(text, font))); }

FittedText fitText(const QString& text, const FontSpec& font, int width) {
  FittedText fit{text, font};
  if (width <= 0 || text.isEmpty() || surelyFits(text, font, width) || measure(text, font) <= width) return fit;
  const double smallest = font.points * kSmallestShare;
  for (double points = font.points - 0.5; points >= smallest - 1e-9; points -= 0.5) {
    fit.font.points = points;
    if (measure(text, fit.font) <= width) return fit;
  }
  fit.font.points = std::max(smallest, 1.0);
  // Cut at the end: the longest beginning that fits (binary search on its length).
  int lo = 0, hi = int(text.size());
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (measure(text.left(mid), fit.font) <= width) lo = mid;
    else hi = mid - 1;
  }
  fit.text = text.left(lo);
  return fit;
}

QStringList wrapText(const QString& text, const FontSpec& font, int width) {
  QStringList lines;
  QString line;
  for (QString word : text.split(' ', Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + ' ' + word;
    if (width <= 0 || measure(joined, font) <= width) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    // A word wider than a whole line goes on in pieces.
    while (measure(word, font) > width && word.size() > 1) {
      int n = int(word.size()) - 1;
      while (n > 1 && measure(word.left(n), font) > width) --n;
      lines << word.left(n);
      word = word.mid(n);
    }
    line = word;
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

FittedNumber fitNumber(const QString& text, const FontSpec& font, int width, int room) {
  FittedNumber n;
  n.fit = {text, font};
  n.width = width;
  n.fits = true;
  if (width <= 0 || text.isEmpty() || surelyFits(text, font, width)) return n;
  const double smallest = std::max(font.points * kSmallestShare, 1.0);
  // Inside its own place first, then inside the room beside it.
  for (const int place : {width, std::max(width, room)}) {
    for (double points = font.points; points >= smallest - 1e-9; points -= 0.5) {
      n.fit.font.points = points;
      const double needed = measure(text, n.fit.font);
      if (needed <= place) {
        n.width = std::max(width, int(std::ceil(needed)));
        return n;
      }
    }
  }
  n.fit.font = font;
  n.fits = false;
  return n;
}

}  // namespace t4e::report
