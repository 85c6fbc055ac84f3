#include <gtest/gtest.h>

#include "printing/report_layout.h"
#include "printing/report_recording.h"
#include "printing/report_run.h"
#include "printing/text_fit.h"

using namespace t4e::report;

namespace {
const FontSpec kArial8{"Arial", 8};
}

TEST(TextFit, AValueKeepsToItsWidthByAStepDownThenACut) {
  const QString city = QString(43, 'W');
  const int cityWidth = textWidth(city, kArial8);
  struct Case {
    const char* what;
    QString text;
    int width;
    double points;     // the font the text gets
    bool cut;          // the end of the text is cut
  } cases[] = {
      {"no limit", city, 0, 8, false},
      {"fits as it is", "Vancouver", 3000, 8, false},
      {"a little wide: one half point down", city, cityWidth * 15 / 16, 7.5, false},
      {"far too wide: the smallest size, then cut", city, cityWidth / 2, 8 * kSmallestShare, true},
      {"empty text", "", 10, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FittedText fit = fitText(c.text, kArial8, c.width);
    EXPECT_DOUBLE_EQ(fit.font.points, c.points);
    EXPECT_EQ(fit.text != c.text, c.cut);
    if (c.width > 0) {
      EXPECT_LE(textWidth(fit.text, fit.font), c.width);
    }
    if (c.cut) {
      EXPECT_TRUE(c.text.startsWith(fit.text));
      EXPECT_GT(textWidth(fit.text + "W", fit.font), c.width) << "cut more than needed";
    }
  }
}

// Texts that fit well are passed without shaping; the shortcut must never let a
// text through that does not fit, kerned pairs and accents included.
TEST(TextFit, TheQuickPathAgreesWithTheExactWidth) {
  for (const QString& text : {QString("AVAVAVAV To Wa Ty"), QString("1,234,567.89"), QString::fromUtf8("Lévesque, Hélène"),
                             QString("WWWWWWWWWW"), QString::fromUtf8("Łódź")}) {
    for (const FontSpec& font : {kArial8, FontSpec{"Arial", 9, true}}) {
      const int exact = textWidth(text, font);
      EXPECT_EQ(fitText(text, font, exact).font.points, font.points) << text.toStdString();
      EXPECT_LT(fitText(text, font, exact - 2).font.points, font.points) << text.toStdString();
    }
  }
}

TEST(TextFit, EveryReportTextKeepsToItsItemWidth) {
  ReportLayout layout;
  Band band(200);
  band.add(textItem("city", 0, 0, 1000, "A city line far too long for its box, of forty-three"));
  band.add(textItem("free", 1200, 0, 0, "A text without a width runs as long as it is"));
  RecordingCanvas rec;
  ReportRun run(layout, rec);
  run.print(band);
  ASSERT_TRUE(run.finish());
  const auto texts = rec.items(0, Drawn::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_LE(textWidth(texts[0].text, texts[0].font), 1000);
  EXPECT_TRUE(texts[0].text.startsWith("A city line"));
  EXPECT_EQ(texts[1].text, "A text without a width runs as long as it is");
  EXPECT_DOUBLE_EQ(texts[1].font.points, 8);
}

// A number is never cut: it steps down, then takes the room beside its place at
// the largest size that fits there; past that room it does not fit at all.
TEST(TextFit, ANumberTakesTheRoomItNeedsAndIsNeverCut) {
  const FontSpec courier{"Courier New", 10};
  const int place = 167;  // two positions of Courier New 10 (box 07)
  struct Case {
    const char* what;
    QString text;
    int room;
    bool fits;
    bool wider;  // takes more than its place
  } cases[] = {
      {"fits its place", "99", 0, true, false},
      {"steps down inside its place", "100", place * 3 / 2 - 40, true, true},
      {"takes the room beside it", "100", 650, true, true},
      {"no room beside it", "100", 0, false, false},
      {"wider than its room at the smallest size", "1234567890123", 650, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FittedNumber n = fitNumber(c.text, courier, place, c.room);
    EXPECT_EQ(n.fits, c.fits);
    EXPECT_EQ(n.fit.text, c.text) << "never cut";
    if (!c.fits) continue;
    EXPECT_LE(textWidth(n.fit.text, n.fit.font), n.width);
    EXPECT_LE(n.width, std::max(place, c.room));
    EXPECT_EQ(n.width > place, c.wider);
    EXPECT_GE(n.fit.font.points, 10 * kSmallestShare);
  }
}

// A text that must be read whole wraps at its blanks; a word longer than a line
// goes on in pieces; nothing is lost.
TEST(TextFit, AWrappedTextKeepsEveryWordWithinItsWidth) {
  const QString reason = "Report incomplete: a record of the Employee file could not be read (the record "
                         "EMP:PAYERAUTOINC 2, EMP:AUTOINC 30 (Smith, Stephane D): EMP:PRINT_T4E holds 2, which "
                         "must be in range 0 .. 1).";
  for (int width : {8000, 3000, 600}) {
    SCOPED_TRACE(width);
    const QStringList lines = wrapText(reason, kArial8, width);
    EXPECT_EQ(lines.join(QString()).remove(' '), QString(reason).remove(' '));
    if (width >= 3000) {
      EXPECT_EQ(lines.join(' '), reason) << "broken at blanks only";
    }
    for (const QString& l : lines) EXPECT_LE(textWidth(l, kArial8), width) << l.toStdString();
  }
  const QStringList pieces = wrapText(QString(200, 'W'), kArial8, 1000);
  EXPECT_GT(pieces.size(), 1);
  EXPECT_EQ(pieces.join(QString()), QString(200, 'W'));
}
