/*
 * Checks the two reports of a filing run, the internal list of summaries and the transmittal form,
 * against exact texts and positions in thousandths of an inch. summary() builds the bytes of one
 * summary record, the tests write one or more of them to RCSumsT4E, and the report reads that file
 * together with a context() that fixes the language, data type and time. Most tests draw on a
 * RecordingCanvas, which keeps every drawn item by page for lookup; the last one writes a real PDF
 * and reads its words back.
 */
#include <gtest/gtest.h>

#include "filing/filing_reports.h"
#include "filing/filing_support.h"
#include "filing/return_totals.h"
#include "filing/summary_file.h"
#include "filing/work_records.h"
#include "printing/pdf_support.h"
#include "printing/report_pdf.h"
#include "printing/report_recording.h"
#include "printing/text_fit.h"

#include <algorithm>
#include <map>
#include "test_support.h"

using namespace t4e;
using namespace t4e::filing;
using t4e::report::Align;
using t4e::report::Drawn;
using t4e::report::RecordingCanvas;

namespace {

// A summary as the filing run leaves it in RCSumsT4E.
QByteArray summary(const QString& id, const QString& name, int slips, int64_t box14, int64_t box22) {
  // The record is built in the order start, digits, end, and its bytes are taken last. The amounts
  // are in cents, and those without a parameter are set to 0.
  Payer p;
  p.USER_ID = id;
  p.SLIPNAME_01 = name;
  SummaryRecord s;
  StartPayerSummary(s, p, nullptr);
  for (Sums f : {Sums::T4E_14_TOTALBENEFITSPAID, Sums::T4E_15_REGULARBENEFITS, Sums::T4E_17_EMPLOYMENTBENEFITS,
                 Sums::T4E_20_TUITIONTAXABLE, Sums::T4E_21_TUITIONNONTAXABLE, Sums::T4E_22_INCOMETAX,
                 Sums::T4E_23_INCOMETAXQUE, Sums::T4E_24_NONRESIDENTTAX})
    s.setDigits(f, 0);
  s.setDigits(Sums::NUMBERSLIPS, slips);
  s.setDigits(Sums::T4E_14_TOTALBENEFITSPAID, box14);
  s.setDigits(Sums::T4E_22_INCOMETAX, box22);
  EndPayerSummary(s, p);
  return s.bytes();
}

// NAME02 and ACCTGPHONE are left unset on purpose of the transmittal test, which expects one name
// line and no accounting telephone.
Transmitter transmitter(const char* dataType) {
  Transmitter t;
  t.NAME01 = "Northern Payroll Services";
  t.ADDR01 = "100 Main Street";
  t.ADDR02 = "Suite 400";
  t.CITY = "Vancouver";
  t.PROV = "BC";
  t.POSTCODE = "V6B 1A1";
  t.TECHNAME = "Pat Doe";
  t.TECHPHONE.set(6045551234);
  t.ACCTGNAME = "Sam Poe";
  t.FEDMMNUMBER = 12345;
  t.FEDDATATYPE = dataType;
  return t;
}

// Language 0 is English and 1 French. Data type "1" is an original return, "2" an amended and "3"
// a cancelled one. The start time is fixed, so the printed date and time can be compared as text.
FilingReportContext context(int language, const char* dataType = "1") {
  FilingReportContext c;
  c.shortName = "T4E-2012-48151623-001.xml";
  c.dataPath = "/srv/t4e/data/";
  c.taxYear = "2012";
  c.transmitter = transmitter(dataType);
  c.language = language;
  c.greenBar = true;
  c.started = QDateTime(QDate(2013, 2, 7), QTime(9, 5, 3));
  return c;
}

// A text that is not on the page gives (-1, -1), so the comparison fails with a readable message
// instead of following a null pointer.
QPoint at(const RecordingCanvas& rec, int page, const QString& text) {
  const Drawn* d = rec.find(page, text);
  return d ? d->box.topLeft() : QPoint(-1, -1);
}

}  // namespace

TEST(InternalReport, ListsTheSummariesWithTheirTotalsInBothLanguages) {
  ScratchDir dir;
  QByteArray sums;
  // Payer i has i slips and 1000 times i dollars and one cent in box 14, so each line has its own
  // amount: payer 3 shows 3,000.01. Payer 5 alone has no income tax.
  for (int i = 1; i <= 70; ++i)
    sums += summary(QString("P%1").arg(i), QString("Payer %1").arg(i), i, 100000 * i + 1, i == 5 ? 0 : 5000);
  ASSERT_TRUE(writeFileBytes("RCSumsT4E", sums));

  RecordingCanvas rec;
  ASSERT_TRUE(RevCanRptInternal("RCSumsT4E", context(0, "2"), rec).ok());
  EXPECT_EQ(rec.jobName(), "RevCanRptInternal");
  EXPECT_EQ(rec.title(), "Internet File Report - T4E");
  ASSERT_EQ(rec.pageCount(), 2);  // 62 lines of 150 fit the body
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(at(rec, page, "Date:"), QPoint(260, 250));
    EXPECT_EQ(at(rec, page, "7 Feb 2013"), QPoint(667, 250));
    EXPECT_EQ(at(rec, page, "Time:"), QPoint(260, 385));
    EXPECT_EQ(at(rec, page, "09:05:03"), QPoint(667, 385));
    // The box runs from 2250 to 6250, so its centre is 4250, the middle of the 8500 wide page.
    EXPECT_EQ(rec.find(page, "Internet File Report - T4E")->box, QRect(2250, 250, 4000, 0));
    EXPECT_EQ(rec.find(page, "Internet File Report - T4E")->align, Align::Center);
    EXPECT_EQ(at(rec, page, "T4E-2012-48151623-001.xml"), QPoint(2250, 438));
    EXPECT_EQ(rec.find(page, "Tax year - 2012")->align, Align::Right);
    EXPECT_EQ(at(rec, page, "Data Type - Amended"), QPoint(6150, 385));
    EXPECT_TRUE(rec.find(page, "Employment"));
    EXPECT_TRUE(rec.find(page, "Non Taxable"));
  }
  EXPECT_EQ(rec.find(0, "Page    1")->box.topLeft(), QPoint(3844, 10531));
  EXPECT_EQ(rec.find(1, "Page    2")->box.topLeft(), QPoint(3844, 10531));

  // Line 3: values in their columns, amounts with separators, zero left blank.
  EXPECT_EQ(at(rec, 0, "P3"), QPoint(260, 1050 + 300 + 10));
  EXPECT_EQ(at(rec, 0, "Payer 3"), QPoint(930, 1360));
  const Drawn* total = rec.find(0, "3,000.01");
  ASSERT_TRUE(total);
  // A right-aligned amount is compared by its box, not by where its digits start: this column ends
  // at 3390 + 780 = 4170.
  EXPECT_EQ(total->box, QRect(3390, 1360, 780, 0));
  EXPECT_EQ(total->align, Align::Right);
  EXPECT_EQ(total->font, (report::FontSpec{"Arial", 8}));
  EXPECT_TRUE(rec.find(0, "50.00"));
  const QStringList line5 = rec.texts(0).mid(rec.texts(0).indexOf("P5"), 4);
  EXPECT_EQ(line5, QStringList({"P5", "Payer 5", "5", "5,000.01"}));  // no income tax: blank

  // Every fourth line is shaded: 15 on page 1 (lines 4 to 60), 2 on page 2 (64, 68).
  EXPECT_EQ(rec.items(0, Drawn::Fill).size(), 15u);
  EXPECT_EQ(rec.items(0, Drawn::Fill)[0].box, QRect(250, 1050 + 450, 8000, 146));
  EXPECT_EQ(rec.items(1, Drawn::Fill).size(), 2u);

  // End of report: the count, the slips and the totals between two rules.
  EXPECT_TRUE(rec.find(1, "Summaries"));
  EXPECT_TRUE(rec.find(1, "70"));
  EXPECT_TRUE(rec.find(1, "2,485"));                // 1 + 2 + ... + 70
  // 2,485 times 1,000.00 plus 70 single cents.
  EXPECT_TRUE(rec.find(1, "2,485,000.70"));         // box 14
  EXPECT_TRUE(rec.find(1, "3,450.00"));             // box 22: 69 x 50.00
  EXPECT_EQ(rec.items(1, Drawn::Line).size(), 3u);  // under the headings, and two rules

  RecordingCanvas fr;
  ASSERT_TRUE(RevCanRptInternal("RCSumsT4E", context(1, "3"), fr).ok());
  for (const char* text : {"Heure:", "Transmission de Supports Internet - T4E", "Année d'imposition - 2012",
                           "Données - Annulé", "Code", "de tri", "Payeur", "Feuillets", "7 Fév 2013"})
    EXPECT_TRUE(fr.find(0, QString::fromUtf8(text))) << text;
  EXPECT_TRUE(fr.find(1, "Sommaires"));
}

// Where a text drawn in its box really stands, in thousandths of an inch.
std::pair<int, int> extent(const Drawn& d) {
  // The box is only the column, so the width of the text in its font is needed to find its true
  // edges. QRect::right() is left + width - 1, hence the + 1: a box at 3390 of width 780 has
  // right() 4169 but ends at 4170.
  const int w = report::textWidth(d.text, d.font);
  if (d.align == Align::Right) return {d.box.right() + 1 - w, d.box.right() + 1};
  if (d.align == Align::Center) return {d.box.center().x() - w / 2, d.box.center().x() + w / 2};
  return {d.box.left(), d.box.left() + w};
}

TEST(InternalReport, TheWidestValuesStayWholeInTheirColumnsInBothLanguages) {
  ScratchDir dir;
  // The widest the return carries: totals of 13 digits, a count of 7, an
  // identifier of 8 wide capitals and a name of 30.
  Payer p;
  p.USER_ID = "WWWWWWWW";
  p.SLIPNAME_01 = QString(30, 'W');
  SummaryRecord s;
  StartPayerSummary(s, p, nullptr);
  const Sums amounts[] = {Sums::T4E_14_TOTALBENEFITSPAID, Sums::T4E_15_REGULARBENEFITS,
                          Sums::T4E_17_EMPLOYMENTBENEFITS, Sums::T4E_20_TUITIONTAXABLE,
                          Sums::T4E_21_TUITIONNONTAXABLE, Sums::T4E_22_INCOMETAX};
  // These two are not among the six amounts the report prints, so they stay out of the width
  // check.
  for (Sums f : {Sums::T4E_23_INCOMETAXQUE, Sums::T4E_24_NONRESIDENTTAX}) s.setDigits(f, 0);
  // In cents, so it prints as 99,999,999,999.99.
  for (Sums f : amounts) s.setDigits(f, 9999999999999);
  s.setDigits(Sums::NUMBERSLIPS, 9999999);
  EndPayerSummary(s, p);
  ASSERT_TRUE(writeFileBytes("RCSumsT4E", s.bytes()));

  for (int language : {0, 1}) {
    RecordingCanvas rec;
    ASSERT_TRUE(RevCanRptInternal("RCSumsT4E", context(language), rec).ok());
    // The drawn texts of each line (headings, the summary, the totals), left to right.
    std::map<int, std::vector<Drawn>> lines;
    // Texts above 700 belong to the page header and are left out. The rest are grouped by the top
    // of their box, so the texts of one printed line come together.
    for (const Drawn& d : rec.items(0, Drawn::Text))
      if (d.box.top() >= 250 + 450) lines[d.box.top()].push_back(d);
    int amountsWhole = 0;
    for (auto& [y, items] : lines) {
      // Sorted by where the text really starts, since columns of different alignment cannot be
      // compared by their boxes. Each text must then end at least 20 before the next one begins.
      std::sort(items.begin(), items.end(), [](const Drawn& a, const Drawn& b) { return extent(a) < extent(b); });
      for (size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(extent(items[i - 1]).second + 20, extent(items[i]).first)
            << "language " << language << ": \"" << items[i - 1].text.toStdString() << "\" runs into \""
            << items[i].text.toStdString() << "\"";
      for (const Drawn& d : items) {
        // 8250 is the right edge of the print area, which starts at 250 and is 8000 wide.
        EXPECT_LE(extent(d).second, 250 + 8000) << d.text.toStdString();
        if (d.text == "99,999,999,999.99") ++amountsWhole;
      }
    }
    EXPECT_EQ(amountsWhole, 12) << "six amounts on the line and six totals, never cut";
    EXPECT_TRUE(rec.find(0, "9,999,999"));
    // The identifier may lose its last wide capital to fit its column; the amounts and the count
    // may lose nothing.
    EXPECT_TRUE(rec.find(0, "WWWWWWWW") || rec.find(0, "WWWWWWW"));
  }
}

TEST(InternalReport, NoSummaryStillGivesOnePageAndAReadErrorIsReported) {
  ScratchDir dir;
  // An empty file is not an error: the report still has its page, with a count of 0.
  ASSERT_TRUE(writeFileBytes("RCSumsT4E", ""));
  RecordingCanvas rec;
  ASSERT_TRUE(RevCanRptInternal("RCSumsT4E", context(0), rec).ok());
  ASSERT_EQ(rec.pageCount(), 1);
  EXPECT_TRUE(rec.find(0, "Summaries"));
  EXPECT_TRUE(rec.find(0, "0"));

  // One whole record followed by eight bytes, too few for another. The report must return an
  // error, yet keep the line it had already drawn.
  ASSERT_TRUE(writeFileBytes("RCSumsT4E", summary("A", "Alpha", 1, 100, 0) + "391short"));
  RecordingCanvas cut;
  const Status s = RevCanRptInternal("RCSumsT4E", context(0), cut);
  EXPECT_EQ(s.message, kRecordRetrievalError);
  EXPECT_EQ(s.file, "RctSumsT4E");
  EXPECT_TRUE(cut.find(0, "Alpha"));  // what was read is printed
}

TEST(TransmittalReport, FillsTheFormAndPrintsTheInstructionsOfTheLanguage) {
  ScratchDir dir;
  // Two summaries with five slips between them; the form must show the 2, not the 5.
  ASSERT_TRUE(writeFileBytes("RCSumsT4E", summary("A", "Alpha", 2, 100, 0) + summary("B", "Beta", 3, 100, 0)));
  RecordingCanvas rec;
  ASSERT_TRUE(RevCanRptTransmittal("RCSumsT4E", context(0, "2"), rec).ok());
  EXPECT_EQ(rec.jobName(), "RevCanRptTransmittal");
  ASSERT_EQ(rec.pageCount(), 1);
  const auto pictures = rec.items(0, Drawn::Picture);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].box, QRect(0, 0, 8500, 11000));
  EXPECT_EQ(pictures[0].text, "forms/T619.svg");

  const report::FontSpec courier{"Courier New", 10};
  // The transmitter number 12345 is filled with zeros to six digits, here and after the MM further
  // down.
  EXPECT_EQ(rec.find(0, "012345")->font, courier);
  EXPECT_EQ(at(rec, 0, "012345"), QPoint(2600, 1225));
  // A single name goes on the lower of the two name lines; with NAME02 set, as in the French part
  // below, the first name moves up to 1550 and the second takes 1750.
  EXPECT_EQ(at(rec, 0, "Northern Payroll Services"), QPoint(500, 1750));  // no second name line
  EXPECT_EQ(at(rec, 0, "100 Main Street"), QPoint(500, 2070));
  EXPECT_EQ(at(rec, 0, "Suite 400"), QPoint(500, 2270));
  EXPECT_EQ(at(rec, 0, "(604) 555-1234"), QPoint(6250, 5660));
  EXPECT_EQ(at(rec, 0, "Sam Poe"), QPoint(2250, 5910));
  EXPECT_EQ(at(rec, 0, "2"), QPoint(3700, 3325));  // summaries
  EXPECT_EQ(at(rec, 0, "See  Schedule"), QPoint(5500, 3325));
  EXPECT_EQ(at(rec, 0, "T4E-2012-48151623-001.xml"), QPoint(5500, 3525));
  EXPECT_EQ(at(rec, 0, "Vemba"), QPoint(1850, 5170));
  EXPECT_EQ(at(rec, 0, "2008.00"), QPoint(5450, 5170));
  EXPECT_EQ(at(rec, 0, "English"), QPoint(6350, 4700));
  EXPECT_EQ(at(rec, 0, "001"), QPoint(5350, 10165));
  EXPECT_EQ(at(rec, 0, "7 Feb 2013"), QPoint(6850, 10165));
  // Three fixed marks and the replacement mark of an amended return.
  QList<int> markRows;
  // Row and column are packed into one number, so sorting goes from top to bottom and then left to
  // right: a mark at (3700, 3772) becomes 37723700.
  for (const Drawn& d : rec.items(0, Drawn::Text))
    if (d.text == "X") markRows << d.box.y() * 10000 + d.box.x();
  std::sort(markRows.begin(), markRows.end());
  // The first entry is the replacement mark; the three at 2200 are the fixed ones.
  EXPECT_EQ(markRows, QList<int>({3772 * 10000 + 3700, 4232 * 10000 + 2200, 4462 * 10000 + 2200,
                                  4692 * 10000 + 2200}));
  // No accounting telephone: blank. The instructions below the contacts.
  EXPECT_FALSE(rec.find(0, "(000) 000-0000"));
  EXPECT_EQ(at(rec, 0, "Internet Data File"), QPoint(450, 6250));
  EXPECT_EQ(rec.find(0, "Internet Data File")->font, (report::FontSpec{"Arial", 14, true}));
  // The data path was given with a slash at its end, which is not printed.
  EXPECT_EQ(at(rec, 0, "/srv/t4e/data"), QPoint(2300, 6670));
  EXPECT_TRUE(rec.find(0, "MM012345"));
  EXPECT_TRUE(rec.find(0, "Click on Internet filing - Federal"));

  RecordingCanvas fr;
  FilingReportContext c = context(1, "1");
  c.transmitter->NAME02 = "Division Ouest";
  ASSERT_TRUE(RevCanRptTransmittal("RCSumsT4E", c, fr).ok());
  EXPECT_EQ(at(fr, 0, "Northern Payroll Services"), QPoint(500, 1550));
  EXPECT_EQ(at(fr, 0, "Division Ouest"), QPoint(500, 1750));
  for (const char* text : {"Fichier Internet de données", "Nom de fichier", "Le numéro du transmetteur",
                           "Consignes - Remise via l'internet", "Vous aurez besoin des renseignements suivants :",
                           "Renseignements supplémentaires", "Cliquer sur Support Internet - Fédéral", "7 Fév 2013"})
    EXPECT_TRUE(fr.find(0, QString::fromUtf8(text))) << text;
  EXPECT_FALSE(fr.find(0, "Internet Data File"));
  markRows.clear();
  // Only the row for the kind of return lies above 4000, so the fixed marks are left out. An
  // original return is marked at 2200, an amended one at 3700.
  for (const Drawn& d : fr.items(0, Drawn::Text))
    if (d.text == "X" && d.box.y() < 4000) markRows << d.box.x();
  EXPECT_EQ(markRows, QList<int>({2200}));  // an original return
}

TEST(TransmittalReport, PrintsOnTheFormInThePdf) {
  ensureGuiApp();
  ScratchDir dir;
  ASSERT_TRUE(writeFileBytes("RCSumsT4E", summary("A", "Alpha", 2, 100, 0)));
  const QString pdf = dir.file("transmittal.pdf");
  {
    // The block ends the output before the PDF is read back. commit() comes after all drawing and
    // tells whether the file was written; problem() gives the reason when it was not.
    report::PdfOutput out(pdf);
    ASSERT_TRUE(RevCanRptTransmittal("RCSumsT4E", context(0), out.canvas()).ok());
    ASSERT_TRUE(out.commit()) << out.problem().toStdString();
  }
  const auto words = pdfWords(pdf);
  // The fill-ins where the form's fields are (the form itself is drawn as vectors).
  const PdfWord* number = findWord(words, "012345");
  ASSERT_TRUE(number);
  // Positions read back from a PDF are not exact, so they get a tolerance, wider for the height
  // than for the left edge.
  EXPECT_NEAR(number->left, 2600, 15);
  EXPECT_NEAR(number->top, 1225, 40);
  const PdfWord* english = findWord(words, "English");
  ASSERT_TRUE(english);
  EXPECT_NEAR(english->left, 6350, 15);
  const PdfWord* heading = findWord(words, "Instructions");
  ASSERT_TRUE(heading);
  // The instructions must lie between the contacts, whose last row is at 5910, and the foot of the
  // form at 10165.
  EXPECT_GT(heading->top, 6200);
  EXPECT_LT(heading->bottom, 9600);
}
