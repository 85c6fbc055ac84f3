// The slip pages as a PDF file shows them: every word of a two-up and a three-up
// page (the form's captions and the slips' values) at the place recorded in
// tests/fixtures/slip_pages.bbox, as `pdftotext -bbox` reads it back. Run with
// T4E_RECORD_SLIP_PAGES=1 to record the file again from the pages made now.
#include <QFile>
#include <QProcess>
#include <QSet>
#include <cmath>

#include "printing/report_pdf.h"
#include "printing/slip_forms.h"
#include "pdf_support.h"
#include "slip_fixture.h"

using namespace t4e;
using namespace t4e::printing;

namespace {

// Points of difference allowed on each side of a word's box: the letters' advances
// may round differently (whole dots of a 1200-dot grid against the font's own
// widths), which moves the end of a long line of the notes by up to a point.
constexpr double kTolerance = 1.0;

class SlipPages : public ::testing::Test, public t4e::testing::SlipFixture {
 protected:
  SlipPages() {
    ensureGuiApp();
    const int32_t english = addPayer("Lumière Électrique Ltée", "P1");
    const int32_t b = addRecipient(english, "Gagné, Anaïs", [](Employee& e) {
      e.SURNAME_1 = "Gagné";
      e.GIVEN_1 = "Anaïs";
      e.INITIAL_1 = "M";
      e.ADDR_02 = "Apt. 4 (rear)";
      e.T4E_14_TOTALBENEFITSPAID.scaled = 98765432;
      e.T4E_22_INCOMETAX.scaled = 1234567;
      e.T4E_24_NONRESIDENTTAX.scaled = 5000;
      e.T4E_33_CONSOLIDATEDREVENUE.scaled = 123456;
    });
    const int32_t a = addRecipient(english, "Smith, John", [](Employee& e) {
      e.SURNAME_1 = "Smith";
      e.GIVEN_1 = "John";
      e.T4E_22_INCOMETAX.scaled = 100;
    });
    queueRecipient(b);
    queueRecipient(a);
  }

  // The words of the pages, one a line: page, text and box in points.
  QStringList words(SlipForm form) {
    const QString path = dir.path() + "/slips.pdf";
    {
      report::PdfOutput pdf(path);
      const SlipReportResult r = printSlips(form, session, pdf.canvas(), kOperator, 2, {});
      EXPECT_TRUE(r.ended());
      EXPECT_TRUE(pdf.commit()) << qPrintable(pdf.problem());
    }
    QStringList lines;
    for (const PdfWord& w : pdfWords(path))
      lines << QString("%1 %2 %3 %4 %5 %6")
                   .arg(w.page)
                   .arg(w.text)
                   .arg(w.left * 0.072, 0, 'f', 3)
                   .arg(w.top * 0.072, 0, 'f', 3)
                   .arg(w.right * 0.072, 0, 'f', 3)
                   .arg(w.bottom * 0.072, 0, 'f', 3);
    return lines;
  }
};

}  // namespace

TEST_F(SlipPages, EveryWordStaysAtItsPlace) {
  const QString golden = QString(T4E_FIXTURES) + "/slip_pages.bbox";
  QStringList made;
  for (SlipForm form : {SlipForm::TwoUp, SlipForm::ThreeUp}) {
    made << (form == SlipForm::TwoUp ? "# two-up" : "# three-up");
    made << words(form);
  }
  if (qEnvironmentVariableIsSet("T4E_RECORD_SLIP_PAGES")) {
    QFile out(golden);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write((made.join('\n') + '\n').toUtf8());
    GTEST_SKIP() << "recorded " << qPrintable(golden);
  }
  QFile in(golden);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QStringList recorded = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(made.size(), recorded.size()) << "the pages have " << made.size() << " words, recorded " << recorded.size();
  // The words may come in another order: each is matched with a recorded one of
  // the same page and text, at the same place.
  std::vector<bool> matched(recorded.size(), false);
  for (const QString& line : made) {
    if (line.startsWith('#')) continue;
    const QStringList m = line.split(' ');
    qsizetype found = -1;
    for (qsizetype i = 0; i < recorded.size() && found < 0; ++i) {
      const QStringList r = recorded[i].split(' ');
      if (matched[i] || r.size() != m.size() || r.mid(0, 2) != m.mid(0, 2)) continue;
      bool near = true;
      for (int k = 2; k < 6; ++k) near = near && std::abs(m[k].toDouble() - r[k].toDouble()) <= kTolerance;
      if (near) found = i;
    }
    EXPECT_GE(found, 0) << "not at its recorded place: " << qPrintable(line);
    if (found >= 0) matched[found] = true;
  }
}

// The form goes into the file once, as one object every page places; each font is
// embedded once; every page still reads back with the form's captions and its own
// values as text.
TEST_F(SlipPages, TheFormAndTheFontsGoIntoTheFileOnce) {
  for (int i = 0; i < 7; ++i) queueRecipient(addRecipient(payers->AUTOINC, QString("Zed%1, Al").arg(i)));
  const QString path = dir.path() + "/three-up.pdf";
  {
    report::PdfOutput pdf(path);
    ASSERT_TRUE(printSlips(SlipForm::ThreeUp, session, pdf.canvas(), kOperator, 9, {}).ended());
    ASSERT_TRUE(pdf.commit()) << qPrintable(pdf.problem());
  }
  ASSERT_EQ(pdfPageCount(path), 3);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(bytes.count("/Subtype/Form"), 1);
  EXPECT_EQ(bytes.count("startxref"), 1);  // the document ended once, though both the report and the file end it
  QProcess fonts;
  fonts.start("pdffonts", {path});
  fonts.waitForFinished(60000);
  const QStringList rows = QString::fromUtf8(fonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
  QStringList names;
  for (const QString& row : rows) {
    EXPECT_TRUE(row.contains(" yes yes ")) << qPrintable(row);  // embedded, a subset
    names << row.section(' ', 0, 0).section('+', 1);
  }
  EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size()) << qPrintable(names.join(", "));
  EXPECT_EQ(bytes.count("/FontFile2"), names.size());
  const auto words = pdfWords(path);
  for (int page = 0; page < 3; ++page) {
    EXPECT_TRUE(findWord(words, "Insurance", page)) << "page " << page;
    EXPECT_TRUE(findWord(words, "Lumière", page)) << "page " << page;
  }
  EXPECT_TRUE(findWord(words, "Zed6,", 2));
}
