#include "printing/text_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <memory>
#include <cmath>

namespace t4e::report {

namespace {

// Outlines measured at a large pixel size, unhinted, then scaled to the points
// asked for: widths then grow in proportion to the size on every device.
constexpr int kMeasurePixels = 1000;

// The measuring font of a family and style, made once on each thread (making a
// font and its metrics costs far more than measuring a text), with the advances of
// the characters of the first 256 code points as they are asked for.
struct Measurer {
  QFontMetricsF metrics;
  std::array<double, 256> advance;
  explicit Measurer(const QFont& f) : metrics(f) { advance.fill(-1); }
};

Measurer& measurerFor(const FontSpec& font) {
  thread_local QHash<QString, std::shared_ptr<Measurer>> cache;
  const QString key = font.family + QChar(font.bold ? 'b' : '-') + QChar(font.italic ? 'i' : '-');
  std::shared_ptr<Measurer>& m = cache[key];
  if (!m) {
    QFont f(font.family);
    f.setPixelSize(kMeasurePixels);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    m = std::make_shared<Measurer>(f);
  }
  return *m;
}

double toThousandths(double pixels, const FontSpec& font) { return pixels * font.points * 1000.0 / 72.0 / kMeasurePixels; }

double measure(const QString& text, const FontSpec& font) {
  return toThousandths(measurerFor(font).metrics.horizontalAdvance(text), font);
}

// Shaping a text is slow; most texts are far narrower than their place. The sum of
// the characters' own advances differs from the shaped width by kerning only, a
// small share of it: a text whose sum stays this far inside its width fits.
constexpr double kKerningAllowance = 0.97;

bool surelyFits(const QString& text, const FontSpec& font, int width) {
  Measurer& m = measurerFor(font);
  double sum = 0;
  for (const QChar c : text) {
    if (c.unicode() >= m.advance.size()) return false;
    double& a = m.advance[c.unicode()];
    if (a < 0) a = m.metrics.horizontalAdvance(c);
    sum += a;
  }
  return toThousandths(sum, font) <= width * kKerningAllowance;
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
