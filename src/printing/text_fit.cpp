#include "printing/text_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <optional>

namespace t4e::report {

namespace {

// Outlines measured at a large pixel size, unhinted, then scaled to the points
// asked for: widths then grow in proportion to the size on every device.
constexpr int kMeasurePixels = 1000;

// The metrics of the font last measured, per thread: a report measures thousands
// of texts in a few fonts.
const QFontMetricsF& metricsOf(const FontSpec& font) {
  struct Last {
    QString family;
    bool bold = false, italic = false;
    std::optional<QFontMetricsF> metrics;
  };
  thread_local Last last;
  if (!last.metrics || last.family != font.family || last.bold != font.bold || last.italic != font.italic) {
    QFont f(font.family);
    f.setPixelSize(kMeasurePixels);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    last.family = font.family;
    last.bold = font.bold;
    last.italic = font.italic;
    last.metrics.emplace(f);
  }
  return *last.metrics;
}

// A quick upper bound of the width from the advances of the characters alone, for
// texts of the first 256 characters; -1 for others. Kerning moves a pair by a few
// hundredths of an em at most, so a text well inside its width by this bound
// needs no shaping to know that it fits.
double quickBound(const QString& text, const FontSpec& font) {
  struct Advances {
    QString family;
    bool bold = false, italic = false;
    double width[256] = {};
    bool known[256] = {};
  };
  thread_local Advances a;
  if (a.family != font.family || a.bold != font.bold || a.italic != font.italic) {
    a = Advances();
    a.family = font.family;
    a.bold = font.bold;
    a.italic = font.italic;
  }
  const QFontMetricsF& m = metricsOf(font);
  double pixels = 0;
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (u > 255) return -1;
    if (!a.known[u]) {
      a.width[u] = m.horizontalAdvance(c);
      a.known[u] = true;
    }
    pixels += a.width[u];
  }
  pixels += kMeasurePixels * 0.05 * double(text.size()) / 10 + kMeasurePixels * 0.05;
  return pixels * font.points * 1000.0 / 72.0 / kMeasurePixels;
}

double measure(const QString& text, const FontSpec& font) {
  const double pixels = metricsOf(font).horizontalAdvance(text);
  return pixels * font.points * 1000.0 / 72.0 / kMeasurePixels;
}

}  // namespace

int textWidth(const QString& text, const FontSpec& font) { return int(std::ceil(measure(text, font))); }

FittedText fitText(const QString& text, const FontSpec& font, int width) {
  FittedText fit{text, font};
  if (width <= 0 || text.isEmpty()) return fit;
  if (const double bound = quickBound(text, font); bound >= 0 && bound <= width) return fit;
  if (measure(text, font) <= width) return fit;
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

}  // namespace t4e::report
