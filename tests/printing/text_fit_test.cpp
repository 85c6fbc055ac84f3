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
