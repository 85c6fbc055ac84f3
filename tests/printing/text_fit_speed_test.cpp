// The quick answer of the fitting rule (a text far inside its width fits without
// being shaped) never differs from the shaped measure.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

#include "pdf_support.h"
#include "printing/text_fit.h"

namespace t4e::report {
namespace {

TEST(TextFitQuickAnswer, AgreesWithTheShapedWidth) {
  ensureGuiApp();
  // Kerning pairs, accents, narrow and wide letters, digits and punctuation.
  const QStringList texts{"AVAVAVAV Tower", "Yves LaTour", "Wawa, ON", "To: Tyler", "Montréal,  QC",
                          "1111 iiii llll", "WWWWMMMM", "P.O. Box 77", "Île-d'Orléans", "\"Quoted\" & Co.",
                          "fi fl ffi", "Ærø Ånd Øst"};
  for (const FontSpec& font : {FontSpec{"Arial", 9}, FontSpec{"Arial", 10}, FontSpec{"Courier New", 8},
                               FontSpec{"Arial", 8, true}}) {
    for (const QString& text : texts) {
      const int exact = textWidth(text, font);
      for (int width = exact * 9 / 10; width <= exact * 11 / 10 + 2; ++width) {
        const bool fitsWhole = fitText(text, font, width) == FittedText{text, font};
        EXPECT_EQ(fitsWhole, exact <= width) << text.toStdString() << " in " << width << " (exact " << exact << ")";
      }
    }
  }
}

// In a fixed-pitch font a text's width is its characters' advances added up,
// without shaping: it is the shaped width to the 64th of a pixel, for every kind of
// character the fields hold. A soft hyphen, shaped as nothing inside a text though
// it has an advance alone, and a character past the first 256 code points are shaped.
TEST(TextFitQuickAnswer, AFixedPitchWidthIsTheShapedWidth) {
  ensureGuiApp();
  const QStringList texts{"504-641-135", "1,234,567.89", "Île-d'Orléans,  QC", "AVAVAVAV To Wa Ty",
                          "\"Quoted\" & Co. (77)", QString::fromUtf8("co\u00ADopérative"),
                          QString::fromUtf8("Ærø Ånd Øst ÿ"), QString::fromUtf8("Œuvre € 5"), "fi fl ffi"};
  for (const FontSpec& font : {FontSpec{"Courier New", 10}, FontSpec{"Courier New", 9}, FontSpec{"Courier New", 8, true}}) {
    QFont shaping(font.family);
    shaping.setPixelSize(1000);
    shaping.setBold(font.bold);
    shaping.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(shaping);
    for (const QString& text : texts) {
      const double shaped = metrics.horizontalAdvance(text) * font.points / 72.0;
      EXPECT_EQ(textWidth(text, font), int(std::ceil(shaped))) << text.toStdString() << " at " << font.points;
      const int width = int(std::ceil(shaped));
      EXPECT_EQ(fitText(text, font, width), (FittedText{text, font})) << text.toStdString();
      EXPECT_LT(fitText(text, font, width - 1).font.points, font.points) << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace t4e::report
