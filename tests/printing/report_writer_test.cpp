#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "printing/pdf_support.h"
#include "printing/report_pdf.h"
#include "printing/report_recording.h"
#include "printing/report_run.h"
#include "test_support.h"

using namespace t4e::report;

namespace {

// A listing: header with a title and a changing "who" text, a detail of 1000,
// a footer with the page number. The body holds four details per page.
ReportLayout listing() {
  ReportLayout l;
  l.jobName = "TestListing";
  l.headerAt = {250, 250};
  l.pageHeader = Band(500);
  l.pageHeader.add(label(2000, 0, "Listing", 4000, Align::Center));
  l.pageHeader.add(textItem("who", 0, 200));
  l.body = QRect(250, 750, 8000, 4000);
  l.footerAt = {250, 10500};
  l.pageFooter = Band(219);
  l.pageFooter.add(pageNumberItem("page", 3594, 31, 813, "Page ", 4, Align::Center));
  return l;
}

Band detail() {
  Band d(1000);
  d.add(shadedBox("bar", 0, 0, 8000, 146));
  d.add(textItem("name", 52, 10, 2000));
  d.add(textItem("amount", 6000, 10, 1000, {}, Align::Right)).withFont({"Courier New", 10});
  d.add(hLine(52, 500, 7938));
  return d;
}

}  // namespace

TEST(ReportRun, FlowsBandsIntoPagesWithHeaderFooterAndRunTimeTexts) {
  RecordingCanvas rec;
  ReportLayout layout = listing();
  Band d = detail();
  {
    ReportRun run(layout, rec);
    for (int i = 1; i <= 6; ++i) {
      layout.pageHeader.setText("who", QString("from %1").arg(i));
      d.setText("name", QString("Line %1").arg(i));
      d.setText("amount", QString::number(i * 100));
      d.setVisible("bar", i % 4 == 0);
      run.print(d);
    }
    EXPECT_TRUE(run.finish());
  }
  EXPECT_EQ(rec.jobName(), "TestListing");
  ASSERT_EQ(rec.pageCount(), 2);
  // Page 1: lines 1 to 4, header texts as they were when the page began.
  EXPECT_EQ(rec.texts(0), QStringList({"Listing", "from 1", "Line 1", "100", "Line 2", "200",
                                       "Line 3", "300", "Line 4", "400", "Page    1"}));
  EXPECT_EQ(rec.texts(1), QStringList({"Listing", "from 5", "Line 5", "500", "Line 6", "600", "Page    2"}));

  const Drawn* title = rec.find(0, "Listing");
  EXPECT_EQ(title->box, QRect(2250, 250, 4000, 0));
  EXPECT_EQ(title->align, Align::Center);
  EXPECT_EQ(title->font, (FontSpec{"Arial", 8}));
  const Drawn* line3 = rec.find(0, "Line 3");
  EXPECT_EQ(line3->box.topLeft(), QPoint(250 + 52, 750 + 2000 + 10));
  const Drawn* amount = rec.find(1, "600");
  EXPECT_EQ(amount->box, QRect(6250, 750 + 1000 + 10, 1000, 0));
  EXPECT_EQ(amount->align, Align::Right);
  EXPECT_EQ(amount->font, (FontSpec{"Courier New", 10}));
  EXPECT_EQ(rec.find(1, "Page    2")->box.topLeft(), QPoint(3844, 10531));

  // Only the fourth line is shaded, in light grey without border.
  const auto fills = rec.items(0, Drawn::Fill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].box, QRect(250, 750 + 3000, 8000, 146));
  EXPECT_EQ(fills[0].colour, QColor(233, 233, 233));
  const auto lines = rec.items(1, Drawn::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].box.topLeft(), QPoint(302, 1250));
  EXPECT_EQ(lines[0].box.bottomRight(), QPoint(302 + 7938, 1250));

  // The kept pages replay on another canvas (the preview's printing).
  RecordingCanvas copy;
  EXPECT_TRUE(rec.replay(copy, 1));
  ASSERT_EQ(copy.pageCount(), 1);
  EXPECT_EQ(copy.jobName(), "TestListing");
  EXPECT_EQ(copy.texts(0), rec.texts(1));
  EXPECT_EQ(copy.items(0, Drawn::Line).size(), 2u);
}

TEST(ReportRun, FormLayerOffsetBreaksAndSideBySideBands) {
  RecordingCanvas rec;
  ReportLayout layout;
  layout.offset = {100, -50};
  layout.formLayer.add(pictureItem("form", 500, 260, 7506, 10485, ":/forms/x.svg"));
  layout.formLayer.add(textItem("year", 600, 530, 0, "2012"));
  layout.body = QRect(150, 500, 8300, 2000);
  Band labelBand(1000, 4000);
  labelBand.add(textItem("line", 500, 0));
  Band gap(1000, 200);
  {
    ReportRun run(layout, rec);
    for (int i = 1; i <= 5; ++i) {
      labelBand.setText("line", QString("L%1").arg(i));
      run.print(labelBand);
      if (i % 2) run.print(gap);
    }
    run.breakPage();
    run.breakPage();  // a break with no page open does nothing
    Band empty(10);
    run.print(empty);
    run.finish();
  }
  ASSERT_EQ(rec.pageCount(), 3);
  // Every page starts with the form picture and its fill-in, shifted by the offset.
  for (int p = 0; p < 3; ++p) {
    const auto pics = rec.items(p, Drawn::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].box, QRect(600, 210, 7506, 10485));
    EXPECT_EQ(pics[0].text, ":/forms/x.svg");
    EXPECT_EQ(rec.find(p, "2012")->box.topLeft(), QPoint(700, 480));
  }
  // Two labels per row (4000 + 200 + 4000 fits 8300), two rows per page.
  EXPECT_EQ(rec.find(0, "L1")->box.topLeft(), QPoint(150 + 500 + 100, 450));
  EXPECT_EQ(rec.find(0, "L2")->box.topLeft(), QPoint(150 + 4200 + 500 + 100, 450));
  EXPECT_EQ(rec.find(0, "L3")->box.topLeft(), QPoint(750, 1450));
  EXPECT_EQ(rec.find(0, "L4")->box.topLeft(), QPoint(150 + 4200 + 600, 1450));
  EXPECT_EQ(rec.find(1, "L5")->box.topLeft(), QPoint(750, 450));
  EXPECT_EQ(rec.texts(2), QStringList({"2012"}));  // the empty band's page
}

TEST(ReportRun, HiddenItemsAndABandTallerThanTheBody) {
  RecordingCanvas rec;
  ReportLayout layout;
  layout.body = QRect(0, 0, 8000, 500);
  Band tall(800);
  tall.add(textItem("a", 0, 0, 0, "A"));
  tall.add(textItem("b", 0, 100, 0, "B"));
  {
    ReportRun run(layout, rec);
    run.print(tall);
    tall.setAllVisible(false);
    run.print(tall);  // an empty slip position: the band's room, nothing drawn
    tall.setAllVisible(true);
    tall.setVisible("a", false);
    run.print(tall);
    EXPECT_EQ(run.pageNumber(), 3);
  }
  ASSERT_EQ(rec.pageCount(), 3);
  EXPECT_EQ(rec.texts(0), QStringList({"A", "B"}));
  EXPECT_TRUE(rec.texts(1).isEmpty());
  EXPECT_EQ(rec.texts(2), QStringList({"B"}));
}

TEST(PdfOutput, PrintsTextsAtTheirPlacesAndTheFormPictureAsVectors) {
  ensureGuiApp();
  ScratchDir dir;
  // A form picture with text in it: in the PDF it must come back as words at the
  // stated place, which shows it was drawn as vectors and scaled into its box.
  QFile svg(dir.file("form.svg"));
  ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
  svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='8.5in' height='11in' viewBox='0 0 8500 11000'>"
            "<rect x='100' y='100' width='8300' height='10800' fill='none' stroke='black' stroke-width='10'/>"
            "<text x='1000' y='2000' font-family='Arial' font-size='200'>FORMWORD</text></svg>");
  svg.close();

  ReportLayout layout = listing();
  layout.formLayer.add(pictureItem("form", 0, 0, 8500, 11000, dir.file("form.svg")));
  Band d = detail();
  const QString pdf = dir.file("out.pdf");
  {
    PdfOutput out(pdf);
    ReportRun run(layout, out.canvas());
    for (int i = 1; i <= 5; ++i) {
      d.setText("name", QString("Name%1").arg(i));
      d.setText("amount", QString("%1.00").arg(i * 1111));
      run.print(d);
    }
    ASSERT_TRUE(run.finish());
    ASSERT_TRUE(out.commit()) << out.problem().toStdString();
  }
  ASSERT_EQ(pdfPageCount(pdf), 2);
  const auto words = pdfWords(pdf);
  const PdfWord* name2 = findWord(words, "Name2", 0);
  ASSERT_TRUE(name2);
  EXPECT_NEAR(name2->left, 250 + 52, 15);
  EXPECT_NEAR(name2->top, 750 + 1000 + 10, 40);
  // Right-aligned amount ends at the right edge of its box.
  const PdfWord* amount = findWord(words, "4444.00", 0);
  ASSERT_TRUE(amount);
  EXPECT_NEAR(amount->right, 6250 + 1000, 15);
  // Centred page number in the footer of page 2.
  const PdfWord* pageNo = findWord(words, "2", 1);
  ASSERT_TRUE(pageNo);
  EXPECT_GT(pageNo->top, 10400);
  // The form picture: drawn as vectors (the PDF holds no raster image), scaled
  // into its box, so its word's strokes sit where the picture puts them.
  QProcess images;
  images.start("pdfimages", {"-list", pdf});
  images.waitForFinished(60000);
  EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().split('\n').size(), 2);
  QProcess raster;
  raster.start("pdftoppm", {"-png", "-r", "100", "-f", "2", "-l", "2", "-singlefile", pdf, dir.file("p2")});
  raster.waitForFinished(60000);
  const QImage page(dir.file("p2.png"));
  ASSERT_FALSE(page.isNull());
  auto darkPixels = [&](int left, int top, int right, int bottom) {  // thousandths of an inch
    int n = 0;
    for (int y = top / 10; y < bottom / 10; ++y)
      for (int x = left / 10; x < right / 10; ++x) n += qGray(page.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(darkPixels(1000, 1860, 2400, 2000), 50);   // FORMWORD
  EXPECT_EQ(darkPixels(1000, 2200, 2400, 2600), 0);    // nothing below it
  // The frame's left edge: a line 10 thousandths wide centred on 100, which is a
  // pixel's edge at 100 dots an inch, so it may land in either pixel beside it.
  EXPECT_GT(darkPixels(90, 3000, 110, 4000), 5);
}

// A header drawn alike on consecutive pages goes into the file once, as a form the
// pages place; a page whose header differs draws its own. Every page shows its own
// header at the same places, and the green bar stays grey under black texts.
TEST(PdfOutput, AHeaderDrawnAlikeIsKeptOnceAndEveryPageShowsItsOwn) {
  ensureGuiApp();
  ScratchDir dir;
  struct Case {
    const char* name;
    bool pageInHeader;  // the header holds the page number: no two pages alike
    int forms;
  };
  for (const Case& c : {Case{"payers", false, 1}, Case{"numbered", true, 0}}) {
    SCOPED_TRACE(c.name);
    ReportLayout layout = listing();
    if (c.pageInHeader) layout.pageHeader.add(pageNumberItem("number", 6000, 0, 1000, "Sheet ", 3));
    Band d = detail();
    const QString pdf = dir.file(QString("%1.pdf").arg(c.name));
    {
      PdfOutput out(pdf);
      ReportRun run(layout, out.canvas());
      // Three pages of the first payer, then one of the second.
      for (const auto& [who, details] : {std::pair{"Firstpayer", 12}, std::pair{"Secondpayer", 4}}) {
        run.breakPage();
        layout.pageHeader.setText("who", who);
        for (int i = 0; i < details; ++i) {
          d.setText("name", QString("%1-%2").arg(who).arg(i));
          d.setText("amount", QString("%1.00").arg(i + 1));
          run.print(d);
        }
      }
      ASSERT_TRUE(run.finish());
      ASSERT_TRUE(out.commit()) << out.problem().toStdString();
    }
    ASSERT_EQ(pdfPageCount(pdf), 4);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("/Subtype/Form"), c.forms);
    const auto words = pdfWords(pdf);
    const PdfWord* first = findWord(words, "Listing", 0);
    ASSERT_TRUE(first);
    for (int page = 0; page < 4; ++page) {
      SCOPED_TRACE(page);
      const PdfWord* title = findWord(words, "Listing", page);
      ASSERT_TRUE(title);
      EXPECT_DOUBLE_EQ(title->left, first->left);
      EXPECT_DOUBLE_EQ(title->top, first->top);
      const char* who = page < 3 ? "Firstpayer" : "Secondpayer";
      const char* other = page < 3 ? "Secondpayer" : "Firstpayer";
      EXPECT_TRUE(findWord(words, who, page));
      EXPECT_FALSE(findWord(words, other, page));
      EXPECT_TRUE(findWord(words, QString("%1-%2").arg(who).arg(page < 3 ? page * 4 : 0), page));
      if (c.pageInHeader) {
        EXPECT_TRUE(findWord(words, QString::number(page + 1), page));
      }
    }
  }
  // The bar (grey 233) of the first detail of page 2, and the black name drawn over it.
  QProcess raster;
  raster.start("pdftoppm", {"-png", "-r", "100", "-f", "2", "-l", "2", "-singlefile", dir.file("payers.pdf"), dir.file("bar")});
  raster.waitForFinished(60000);
  const QImage page(dir.file("bar.png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(qGray(page.pixel(500, 76)), 233, 3);  // right of the name, inside the bar (750..896)
  int dark = 0;
  for (int y = 75; y < 89; ++y)
    for (int x = 30; x < 100; ++x) dark += qGray(page.pixel(x, y)) < 100;
  EXPECT_GT(dark, 20);
}

TEST(PdfOutput, AFailedOutputLeavesNoFile) {
  ensureGuiApp();
  ScratchDir dir;
  ReportLayout layout = listing();
  layout.formLayer.add(pictureItem("form", 0, 0, 8500, 11000, dir.file("missing.svg")));
  const QString pdf = dir.file("out.pdf");
  {
    PdfOutput out(pdf);
    ReportRun run(layout, out.canvas());
    run.print(detail());
    run.finish();
    EXPECT_FALSE(out.commit());
    EXPECT_TRUE(out.problem().contains("missing.svg"));
  }
  EXPECT_FALSE(QFile::exists(pdf));
  {
    PdfOutput out(dir.file("no/such/dir/out.pdf"));
    EXPECT_FALSE(out.commit());
    EXPECT_FALSE(out.problem().isEmpty());
  }
}
