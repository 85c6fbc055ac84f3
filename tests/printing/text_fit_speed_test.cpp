// The quick answer of the fitting rule (a text far inside its width fits without
// being shaped) never differs from the shaped measure.
#include <gtest/gtest.h>

#include <QStringList>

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

}  // namespace
}  // namespace t4e::report
