#include "printing/text_fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <cmath>
#include <memory>

namespace t4e::report {

namespace {

// Outlines measured at a large pixel size, unhinted, then scaled to the points
// asked for: widths then grow in proportion to the size on every device.
constexpr int kMeasurePixels = 1000;

// The measuring metrics of a family and style, made once per thread: a report
// measures every item it prints.
const QFontMetricsF& metricsOf(const FontSpec& font) {
  thread_local QHash<QString, std::shared_ptr<QFontMetricsF>> made;
  const QString key = font.family + QChar(font.bold ? 'B' : 'b') + QChar(font.italic ? 'I' : 'i');
  auto& m = made[key];
  if (!m) {
    QFont f(font.family);
    f.setPixelSize(kMeasurePixels);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    m = std::make_shared<QFontMetricsF>(f);
  }
  return *m;
}

double measure(const QString& text, const FontSpec& font) {
  const double pixels = metricsOf(font).horizontalAdvance(text);
  return pixels * font.points * 1000.0 / 72.0 / kMeasurePixels;
}

}  // namespace

int textWidth(const QString& text, const FontSpec& font) { return int(std::ceil(measure(text, font))); }

FittedText fitText(const QString& text, const FontSpec& font, int width) {
  FittedText fit{text, font};
  if (width <= 0 || text.isEmpty() || measure(text, font) <= width) return fit;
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
