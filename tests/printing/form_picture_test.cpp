#include <gtest/gtest.h>

#include <QFile>

#include "pdf_support.h"
#include "printing/form_picture.h"
#include "printing/report_pdf.h"
#include "test_support.h"

using namespace t4e::report;

// The texts come out of the drawing with what they inherit from the groups around
// them, their translations included; the drawing keeps everything else.
TEST(FormPicture, TakesTheTextsOutWithWhatTheyInherit) {
  const QByteArray svg = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 500" font-family="Arial" font-size="40">
<rect x="10" y="10" width="100" height="100" fill="none" stroke="black"/>
<g transform="translate(100,200)" font-weight="bold" text-anchor="end" fill="#ff0000">
  <text x="5" y="6">Box &amp; case</text>
  <g transform="translate(1 2)"><text x="0" y="0" font-size="20" font-style="italic">Inner</text></g>
</g>
<text x="7" y="8" font-family="'Courier New', monospace" text-anchor="middle">  Two   words </text>
</svg>)svg";
  const auto picture = FormPicture::fromSvg(svg);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->viewBox(), QRectF(0, 0, 1000, 500));
  ASSERT_EQ(picture->texts().size(), 3u);
  const auto& t = picture->texts();
  EXPECT_EQ(t[0].text, "Box & case");
  EXPECT_EQ(t[0].baseline, QPointF(105, 206));
  EXPECT_TRUE(t[0].bold);
  EXPECT_EQ(t[0].anchor, 1);
  EXPECT_EQ(t[0].size, 40);
  EXPECT_EQ(t[0].colour, QColor("#ff0000"));
  EXPECT_EQ(t[1].baseline, QPointF(101, 202));
  EXPECT_EQ(t[1].size, 20);
  EXPECT_TRUE(t[1].italic);
  EXPECT_EQ(t[2].text, "Two words");
  EXPECT_EQ(t[2].family, "Courier New");
  EXPECT_EQ(t[2].anchor, 0);
  EXPECT_FALSE(t[2].bold);
  EXPECT_FALSE(picture->drawing().contains("<text"));
  EXPECT_TRUE(picture->drawing().contains("<rect"));
  EXPECT_FALSE(FormPicture::fromSvg("not an svg"));
}

// Every form picture of the program prints its texts as text: they read back from
// the PDF, and a page stays small (the transmittal page was over a megabyte when
// its texts came out as outlines).
TEST(FormPicture, FormsPrintTheirTextsAsText) {
  ensureGuiApp();
  ScratchDir dir;
  struct Form {
    const char* path;
    QRect box;
    const char* word;
  } forms[] = {{"forms/T619.svg", {0, 0, 8500, 11000}, "TRANSMITTAL"},
               {"forms/T4ESlip14.svg", {500, 260, 7506, 10485}, "Statement"},
               {"forms/T4ESlip23.svg", {300, 260, 7900, 6973}, "bénéficiaire"},
               {"forms/T4ESlip2E.svg", {500, 7329, 7501, 3413}, "recipient"},
               {"forms/T4ESlip2F.svg", {500, 7329, 7904, 3160}, "bénéficiaire"}};
  for (const Form& f : forms) {
    SCOPED_TRACE(f.path);
    const QString path = dir.file("form.pdf");
    PdfOutput pdf(path);
    pdf.canvas().beginDocument("form");
    pdf.canvas().beginPage();
    pdf.canvas().picture(f.box, f.path);
    ASSERT_TRUE(pdf.commit()) << pdf.problem().toStdString();
    EXPECT_TRUE(findWord(pdfWords(path), f.word)) << f.word;
    EXPECT_LT(QFile(path).size(), 60 * 1024);
  }
}
