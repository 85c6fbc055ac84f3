/*
 * Slip printing is checked from queued records to drawn page: a test stores payers and recipients
 * in scratch files, queues recipients for one operator, prints that queue onto a recording canvas,
 * and reads the drawn texts back by position. The expected position comes from the same band
 * layout the printer uses, so a check names an item and a slip position instead of coordinates.
 * Records must be stored and queued before printing, since the report works from the files and not
 * from the buffers a test has filled. The last test needs no records: it parses the form pictures
 * and compares their rectangles with the places of the band's items.
 */
#include <QFile>
#include <QXmlStreamReader>
#include <QRegularExpression>
#include <functional>
#include <map>

#include "maintenance/recipient_rules.h"
#include "printing/form_picture.h"
#include "printing/report_pdf.h"
#include "printing/report_recording.h"
#include "printing/report_run.h"
#include "records/file_messages.h"
#include "printing/slip_forms.h"
#include "printing/text_fit.h"
#include "shell/formats.h"
#include "shell/shared_files.h"
#include "pdf_support.h"
#include "slip_fixture.h"

using namespace t4e;
using namespace t4e::printing;
using t4e::report::RecordingCanvas;

namespace {

// Top of the first slip on the page, in thousandths of an inch. Slip `slot` begins at 260 + slot *
// band height, so this must agree with where the slip layout starts its body.
constexpr int kBandsTop = 260;

// The text drawn at the item's place of slip `slot` (0-based, down the page).
const report::Drawn* drawnAt(const RecordingCanvas& c, int page, SlipForm form, int slot, const QString& item) {
  // A fresh band serves purely as a map of places; its texts are not used. The match is on the
  // exact top-left corner, so a number widened to the left of its place is not found here. The
  // result points into the canvas's recorded pages and is valid only as long as those are.
  const report::Band band = slipBand(form);
  const QPoint at = band.item(item).box.topLeft() + QPoint(0, kBandsTop + slot * band.height());
  for (const report::Drawn& d : c.pages()[page].items)
    if (d.kind == report::Drawn::Text && d.box.topLeft() == at) return &d;
  return nullptr;
}

// Nothing drawn and an empty text both compare equal to "", because QString treats null and empty
// as equal. An expected "" therefore means that no visible text stands at that place.
QString textAt(const RecordingCanvas& c, int page, SlipForm form, int slot, const QString& item) {
  const report::Drawn* d = drawnAt(c, page, form, slot, item);
  return d ? d->text : QString();
}

// The record files come from the second base class, which is built before this constructor's body
// runs, so a test body finds them open and empty.
class SlipForms : public ::testing::Test, public t4e::testing::SlipFixture {
 protected:
  // Choosing a font size means measuring text, which needs the GUI application.
  SlipForms() { ensureGuiApp(); }
  SlipReportResult print(SlipForm form, RecordingCanvas& canvas, const Progress& progress = {}) {
    // The 10 is the total handed on to the progress callback. It is a fixed figure, not a count of
    // the queued rows.
    return printSlips(form, session, canvas, kOperator, 10, progress);
  }
};

// One change to the standard records and the texts it must lead to. `recipient` runs before the
// recipient is first stored, `payer` on a payer already stored and fetched again. Items left out
// of `expected` are not checked.
struct SlipCase {
  const char* name;
  std::function<void(Employee&)> recipient;
  std::function<void(Payer&)> payer;
  std::map<QString, QString> expected;  // item -> text on the slip
};

}  // namespace

TEST_F(SlipForms, EachSlipShowsItsBoxesOtherInformationAndAddresses) {
  // A generic lambda, so the same "no change" fits both the recipient and the payer function.
  auto none = [](auto&) {};
  const SlipCase cases[] = {
      {"boxes 24 and 33 only",
       [](Employee& e) {
         // Amounts are held in hundredths: 5000 prints as 50.00 and 123456 as 1,234.56. The used
         // boxes fill the pairs from the front without gaps, so box 33 comes second here.
         e.T4E_24_NONRESIDENTTAX.scaled = 5000;
         e.T4E_33_CONSOLIDATEDREVENUE.scaled = 123456;
       },
       none,
       {{"other1box", "24"}, {"other1amount", "50.00"}, {"other2box", "33"}, {"other2amount", "1,234.56"},
        {"other3box", ""}, {"other3amount", ""}, {"other4box", ""}, {"other6amount", ""}}},
      {"all seven: six pairs, no box 36",
       [](Employee& e) {
         // Seven boxes compete for six pairs. They are taken in box order, so the last one, box
         // 36, finds no room.
         for (auto* d : {&e.T4E_18_TAXEXEMPTBENEFITS.scaled, &e.T4E_24_NONRESIDENTTAX.scaled,
                         &e.T4E_26_OVERPAYMENTREPAID.scaled, &e.T4E_27_REVERSAL_INCOMETAX.scaled,
                         &e.T4E_30_TOTALREPAYMENT.scaled, &e.T4E_33_CONSOLIDATEDREVENUE.scaled,
                         &e.T4E_36_QUEPARENTAL.scaled})
           *d = 100;
       },
       none,
       {{"other1box", "18"}, {"other2box", "24"}, {"other3box", "26"}, {"other4box", "27"}, {"other5box", "30"},
        {"other6box", "33"}, {"other6amount", "1.00"}}},
      {"a negative box 26 is not listed",
       [](Employee& e) {
         // The negative amount takes up no pair: box 30 moves into the first one.
         e.T4E_26_OVERPAYMENTREPAID.scaled = -2500;
         e.T4E_30_TOTALREPAYMENT.scaled = 2500;
       },
       none, {{"other1box", "30"}, {"other1amount", "25.00"}, {"other2box", ""}}},
      {"box 14 and 15 at zero, and the first row",
       [](Employee& e) {
         // Box 14 prints even at zero, while boxes 15, 17, 20 and 21 stay blank. The SIN is stored
         // as the number 46454286, so its leading zero has to be put back when it is formatted as
         // 046-454-286.
         e.T4E_14_TOTALBENEFITSPAID.scaled = 0;
         e.T4E_22_INCOMETAX.scaled = 98765432;
         e.T4E_23_INCOMETAXQUE.scaled = 1;
       },
       none,
       {{"box07", "0"}, {"box14", "0.00"}, {"box15", ""}, {"box17", ""}, {"box20", ""}, {"box21", ""},
        {"box22", "987,654.32"}, {"box23", "0.01"}, {"sin", "046-454-286"}, {"year", "2012"}}},
      {"no second name or address line", none, none,
       {{"recipient1", "Tremblay, Marie"}, {"recipient2", "12 Elm St"}, {"recipient3", "Ottawa,  ON"},
        {"recipient4", "K1A 0B1"}, {"recipient5", ""}, {"recipient6", ""}}},
      {"all six recipient lines",
       [](Employee& e) {
         e.NAME_02 = "c/o Pierre Tremblay";
         e.ADDR_02 = "Apt 4";
       },
       none,
       {{"recipient2", "c/o Pierre Tremblay"}, {"recipient4", "Apt 4"}, {"recipient5", "Ottawa,  ON"},
        {"recipient6", "K1A 0B1"}}},
      {"a foreign recipient",
       [](Employee& e) {
         // Abroad the province is dropped, the postal code joins the city, and the country takes
         // the line after it.
         e.CITY = "Paris";
         e.PROV = "ZZ";
         e.PCODE = "75008";
         e.PDL_COUNTRY = 1074;
       },
       none, {{"recipient3", "Paris,  75008"}, {"recipient4", "France"}}},
      {"a six-line payer",
       none,
       [](Payer& p) {
         // Two names, two address lines, city and postal code make six lines for five places, so
         // the postal code joins the city line.
         p.SLIPNAME_02 = "Payroll Department";
         p.SLIPADDR_02 = "Suite 500";
       },
       {{"payer1", "Northwind Payroll"}, {"payer2", "Payroll Department"}, {"payer3", "100 King St W"},
        {"payer4", "Suite 500"}, {"payer5", "Toronto,  ON  M5X 1A9"}}},
      {"a six-line payer outside Canada and the United States gives up its second name",
       none,
       [](Payer& p) {
         // The country needs a line as well. With the postal code already beside the city there
         // would still be six lines, so the second name goes.
         p.SLIPNAME_02 = "Payroll Department";
         p.SLIPADDR_02 = "Suite 500";
         p.SLIPCITY = "London";
         p.SLIPPROV = "ZZ";
         p.SLIPPCODE = "SW1A 1AA";
         p.PDL_SLIPCOUNTRY = 1078;
       },
       {{"payer1", "Northwind Payroll"}, {"payer2", "100 King St W"}, {"payer3", "Suite 500"},
        {"payer4", "London,  SW1A 1AA"}, {"payer5", "United Kingdom"}}},
      {"a four-line payer", none, none,
       {{"payer2", "100 King St W"}, {"payer3", "Toronto,  ON"}, {"payer4", "M5X 1A9"}, {"payer5", ""}}},
  };
  for (const SlipCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (SlipForm form : {SlipForm::TwoUp, SlipForm::ThreeUp}) {
      // New files for each case and form keep the queue at exactly one recipient; rows left by an
      // earlier case would print too and break the count of one slip.
      t4e::testing::SlipFixture data;
      const int32_t payer = data.addPayer("Northwind Payroll");
      // The change is made to the stored record and written back before printing, because the
      // report reads the payer from its file.
      ASSERT_TRUE(data.payers.fetchByAutoNumber(payer).ok());
      c.payer(data.payers.rec);
      ASSERT_TRUE(data.payers.update().ok());
      data.queueRecipient(data.addRecipient(payer, "Tremblay, Marie", c.recipient));
      RecordingCanvas canvas;
      const SlipReportResult r = printSlips(form, data.session, canvas, kOperator, 1, {});
      ASSERT_TRUE(r.ended());
      ASSERT_EQ(r.slips, 1);
      for (const auto& [item, text] : c.expected) {
        EXPECT_EQ(textAt(canvas, 0, form, 0, item), text) << item.toStdString();
        // Two-up puts two copies of one recipient on the page, so position 1 must repeat position
        // 0. On three-up that position belongs to the next recipient.
        if (form == SlipForm::TwoUp) {
          EXPECT_EQ(textAt(canvas, 0, form, 1, item), text) << "second copy " << item.toStdString();
        }
      }
    }
  }
}

TEST_F(SlipForms, ALongFirstNameLinePrintsInNinePoint) {
  const int32_t payer = addPayer("Northwind Payroll");
  queueRecipient(addRecipient(payer, "Abcdefghijklmnopqrstuvwxyzabcdefghijklmno"));   // 41 characters
  queueRecipient(addRecipient(payer, "Bbcdefghijklmnopqrstuvwxyzabcdefghijklmnopq"));  // 43 characters
  RecordingCanvas canvas;
  ASSERT_EQ(print(SlipForm::ThreeUp, canvas).slips, 2);
  // Two more characters are enough to step from 10 to 9 points. The step changes the font and not
  // the top-left corner, so the lookup by place still finds the text.
  EXPECT_EQ(drawnAt(canvas, 0, SlipForm::ThreeUp, 0, "recipient1")->font.points, 10);
  EXPECT_EQ(drawnAt(canvas, 0, SlipForm::ThreeUp, 1, "recipient1")->font.points, 9);
}

TEST_F(SlipForms, ThreeUpStartsEveryPayerOnANewPage) {
  const int32_t a = addPayer("A Payer", "A");
  const int32_t b = addPayer("B Payer", "B");
  // Four slips at three a page leave payer A two free positions on its second page. B1 must not
  // fill them, which gives three pages where six slips run together would need two.
  for (const char* n : {"A1", "A2", "A3", "A4"}) queueRecipient(addRecipient(a, n));
  for (const char* n : {"B1", "B2"}) queueRecipient(addRecipient(b, n));
  RecordingCanvas canvas;
  const SlipReportResult r = print(SlipForm::ThreeUp, canvas);
  ASSERT_TRUE(r.ended());
  ASSERT_EQ(canvas.pageCount(), 3);
  auto slot = [&](int page, int s) { return textAt(canvas, page, SlipForm::ThreeUp, s, "recipient1"); };
  EXPECT_EQ(QStringList({slot(0, 0), slot(0, 1), slot(0, 2)}), QStringList({"A1", "A2", "A3"}));
  EXPECT_EQ(QStringList({slot(1, 0), slot(1, 1), slot(1, 2)}), QStringList({"A4", "", ""}));
  EXPECT_EQ(QStringList({slot(2, 0), slot(2, 1), slot(2, 2)}), QStringList({"B1", "B2", ""}));
  // The empty positions print nothing at all, the form is under every page.
  EXPECT_EQ(canvas.texts(1).size(), canvas.texts(2).size() / 2);
  // One picture covers all three positions, so a page with a single slip still carries the whole
  // form.
  for (int p = 0; p < 3; ++p) EXPECT_EQ(canvas.items(p, report::Drawn::Picture).size(), 1u);
  EXPECT_EQ(canvas.items(0, report::Drawn::Picture).front().text, QString(kSlips3upPicture));
  EXPECT_EQ(canvas.items(0, report::Drawn::Picture).front().box, QRect(500, 260, 7506, 10485));
}

TEST_F(SlipForms, TwoUpPrintsOnePagePerRecipientWithTheNotesOfItsLanguage) {
  const int32_t payer = addPayer("Northwind Payroll");
  queueRecipient(addRecipient(payer, "English Reader"));
  queueRecipient(addRecipient(payer, "Lecteur Français", [](Employee& e) { e.LANGUAGEISFRENCH = 1; }));
  RecordingCanvas canvas;
  ASSERT_TRUE(print(SlipForm::TwoUp, canvas).ended());
  ASSERT_EQ(canvas.pageCount(), 2);
  // Pictures are kept in drawing order, so these lists also check that the form is drawn before
  // the notes.
  auto pictures = [&](int page) {
    QStringList out;
    for (const report::Drawn& d : canvas.items(page, report::Drawn::Picture)) out << d.text;
    return out;
  };
  EXPECT_EQ(pictures(0), QStringList({kSlips2upPicture, kNotesEnglishPicture}));
  EXPECT_EQ(pictures(1), QStringList({kSlips2upPicture, kNotesFrenchPicture}));
  // Index 1 is the notes picture, which lies below the two slips.
  EXPECT_EQ(canvas.items(1, report::Drawn::Picture)[1].box, QRect(500, 7329, 7904, 3160));
  EXPECT_EQ(textAt(canvas, 1, SlipForm::TwoUp, 0, "recipient1"), "Lecteur Français");
  EXPECT_EQ(textAt(canvas, 1, SlipForm::TwoUp, 1, "recipient1"), "Lecteur Français");
}

// A text wider than its place steps down (then would be cut); a number is never
// cut: it steps down, then takes the room beside its place (box 07's box on the form).
TEST_F(SlipForms, AWideTextIsCutButANumberTakesTheRoomItNeeds) {
  const int32_t payer = addPayer("Northwind Payroll");
  ASSERT_TRUE(payers.fetchByAutoNumber(payer).ok());
  payers->SLIPNAME_02 = "Payroll Department";
  payers->SLIPADDR_02 = "Suite 500";
  payers->SLIPCITY = "Saint-Jean-sur-Richelieu-Q";  // 26 characters: with the state and ZIP, a line of 43
  payers->SLIPPROV = "NY";
  payers->SLIPPCODE = "12345-6789";
  ASSERT_TRUE(payers.update().ok());
  // The rate is a plain whole number and prints as 100, whereas the amount is in hundredths:
  // 100000000 becomes 1,000,000.00.
  queueRecipient(addRecipient(payer, "Wide Values", [](Employee& e) {
    e.T4E_07_REPAYMENTRATE = 100;
    e.T4E_33_CONSOLIDATEDREVENUE.scaled = 100000000;  // a million (box 33 holds nine digits)
  }));
  for (SlipForm form : {SlipForm::TwoUp, SlipForm::ThreeUp}) {
    SCOPED_TRACE(form == SlipForm::TwoUp ? "two-up" : "three-up");
    RecordingCanvas canvas;
    ASSERT_TRUE(print(form, canvas).ended());
    const report::Band band = slipBand(form);
    // Two names and two address lines come first, so the city line is the fifth. It may shrink to
    // 8 points and then lose its end, which is why the check asks for a beginning of the full line
    // and not for equality.
    const report::Drawn* city = drawnAt(canvas, 0, form, 0, "payer5");
    ASSERT_TRUE(city);
    EXPECT_LE(report::textWidth(city->text, city->font), band.item("payer5").box.width());
    EXPECT_GE(city->font.points, 8.0);
    EXPECT_TRUE(QString("Saint-Jean-sur-Richelieu-Q,  NY  12345-6789").startsWith(city->text));

    struct Whole {
      const char* item;
      const char* text;
      int room;  // the widest the number may take
    } numbers[] = {{"box07", "100", 650}, {"other1amount", "1,000,000.00", 0}};
    for (const Whole& n : numbers) {
      SCOPED_TRACE(n.item);
      const QRect place = band.item(n.item).box.translated(0, kBandsTop);
      // A widened number grows to the left and keeps its right edge, so it is looked up by top and
      // right edge; `drawnAt` would miss it.
      const report::Drawn* d = nullptr;
      for (const report::Drawn& x : canvas.pages()[0].items)
        if (x.kind == report::Drawn::Text && x.box.top() == place.top() && x.box.right() == place.right()) d = &x;
      ASSERT_TRUE(d);
      EXPECT_EQ(d->text, n.text);
      EXPECT_GE(d->font.points, 8.0);
      EXPECT_LE(report::textWidth(d->text, d->font), d->box.width());
      EXPECT_LE(d->box.width(), std::max(n.room, place.width()));
    }
  }
}

// The widest amount of every box prints whole on both forms; a number that cannot
// fit even beside its place stops the run naming the recipient and the box.
TEST_F(SlipForms, TheWidestAmountsPrintWholeAndAnUnprintableNumberStopsTheRun) {
  const int32_t payer = addPayer("Northwind Payroll");
  QStringList widest;  // each box's widest amount, as the slip must show it
  queueRecipient(addRecipient(payer, "Widest Amounts", [&](Employee& e) {
    e.T4E_07_REPAYMENTRATE = 100;
    for (const SlipBox& b : slipAmountBoxes()) {
      const FieldDesc* f = slipBoxField(QString::fromLatin1(b.number));
      // The largest number of the field's width is all nines: a width of 9 gives 999999999, shown
      // as 9,999,999.99. Going through the field description keeps the test in step with the
      // record layout.
      field::setInt(*f, &e, powerOf10(f->width) - 1);
      widest << formatAmount(powerOf10(f->width) - 1, 2);
    }
  }));
  for (SlipForm form : {SlipForm::TwoUp, SlipForm::ThreeUp}) {
    SCOPED_TRACE(form == SlipForm::TwoUp ? "two-up" : "three-up");
    RecordingCanvas canvas;
    const SlipReportResult r = print(form, canvas);
    ASSERT_TRUE(r.ended()) << r.error.errorText.toStdString();
    // Texts are gathered without regard to place, since a wide number may start left of its own.
    QStringList texts;
    for (const report::Drawn& d : canvas.pages()[0].items)
      if (d.kind == report::Drawn::Text) texts << d.text;
    EXPECT_TRUE(texts.contains("100"));
    for (const QString& amount : widest) EXPECT_TRUE(texts.contains(amount)) << amount.toStdString();
  }
  // An item of a place that no room can widen enough: the run stops before any page.
  report::Band band = slipBand(SlipForm::TwoUp);
  // The band goes straight to a report run, without any records, because the 13 digits set below
  // are meant to exceed what box 07 can be given even with the room beside it.
  report::ReportLayout layout = slipLayout(SlipForm::TwoUp);
  RecordingCanvas canvas;
  report::ReportRun run(layout, canvas);
  band.setText("box07", "1234567890123");
  run.print(band);
  EXPECT_EQ(run.unfitItem(), "box07");
  // The run reports just the item's name. The recipient and the box wording are supplied here by
  // hand to check how the message is put together.
  const Status s = report::unfitNumberStatus("the recipient Widest Amounts (number 1)", "box 07", "1234567890123");
  EXPECT_TRUE(s.unusableRecord);
  EXPECT_TRUE(batchText(s).contains("the recipient Widest Amounts (number 1): box 07 holds 1234567890123"))
      << batchText(s).toStdString();
}

TEST_F(SlipForms, AQueuedRowIsReadThroughTheRecipientsNumber) {
  const int32_t payer = addPayer("Northwind Payroll");
  const int32_t kept = addRecipient(payer, "Renamed Later");
  // Queueing reads the recipient and copies its name and payer number into the row, so it has to
  // come before the rename and the removals below.
  queueRecipient(kept);
  const int32_t gone = addRecipient(payer, "Deleted Later");
  queueRecipient(gone);
  const int32_t otherPayer = addPayer("Gone Payer", "G");
  queueRecipient(addRecipient(otherPayer, "Of A Gone Payer"));
  // Fetching first makes this the current record, which the update then rewrites. The queue row
  // keeps the old name, so the new one on the slip shows that the recipient was read again.
  ASSERT_TRUE(recipients.fetchByAutoNumber(kept).ok());
  recipients->NAME_01 = "Zed, Renamed";
  ASSERT_TRUE(recipients.update().ok());
  ASSERT_TRUE(recipients.fetchByAutoNumber(gone).ok());
  ASSERT_TRUE(recipients.remove().ok());
  // This recipient stays on file without its payer, so the row counts as a missing payer and not
  // as a missing recipient.
  ASSERT_TRUE(payers.fetchByAutoNumber(otherPayer).ok());
  ASSERT_TRUE(payers.remove().ok());
  RecordingCanvas canvas;
  const SlipReportResult r = print(SlipForm::ThreeUp, canvas);
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.slips, 1);
  EXPECT_EQ(r.missingRecipients, 1);
  EXPECT_EQ(r.missingPayers, 1);
  EXPECT_EQ(textAt(canvas, 0, SlipForm::ThreeUp, 0, "recipient1"), "Zed, Renamed");
  EXPECT_EQ(textAt(canvas, 0, SlipForm::ThreeUp, 0, "payer1"), "Northwind Payroll");
  // The two skipped rows leave no slip behind, not even a partly filled one.
  EXPECT_EQ(textAt(canvas, 0, SlipForm::ThreeUp, 1, "recipient1"), "");
  EXPECT_EQ(skippedRowsText(r),
            "2 of the selected recipients printed no slip: 1 whose recipient is no longer on file and 1 whose payer "
            "is no longer on file.");
}

TEST_F(SlipForms, OnlyTheOperatorsQueueCancelAndEmpty) {
  const int32_t payer = addPayer("Northwind Payroll");
  queueRecipient(addRecipient(payer, "Someone Else's"), kOperator + 1);
  RecordingCanvas empty;
  SlipReportResult r = print(SlipForm::ThreeUp, empty);
  // A queue with nothing for this operator is a normal end, not an error, and begins no page.
  EXPECT_TRUE(r.ended());
  EXPECT_EQ(r.slips, 0);
  EXPECT_EQ(empty.pageCount(), 0);

  for (int i = 0; i < 5; ++i) queueRecipient(addRecipient(payer, QString("R%1").arg(i)));
  RecordingCanvas cancelled;
  std::vector<int64_t> seen;
  r = print(SlipForm::ThreeUp, cancelled, [&](int64_t done, int64_t total) {
    EXPECT_EQ(total, 10);
    seen.push_back(done);
    // The callback gets 0 before the first slip and then the number done. Refusing at 2 stops the
    // run with those two slips counted and no third one started.
    return done < 2;
  });
  EXPECT_EQ(r.end, SlipReportResult::Cancelled);
  EXPECT_EQ(r.slips, 2);
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2}));
}

// Every item of the band, at its widest, lies inside a box of the form picture and
// crosses none of its lines.
TEST(SlipFormPictures, EveryItemFallsInsideItsBox) {
  ensureGuiApp();
  // `at` is the picture's top-left corner on the page, which turns the picture's coordinates into
  // page coordinates; `slips` is the number of positions to check.
  struct Picture {
    const char* path;
    SlipForm form;
    QPoint at;
    int slips;
  } pictures[] = {{kSlips3upPicture, SlipForm::ThreeUp, {500, 260}, 3}, {kSlips2upPicture, SlipForm::TwoUp, {300, 260}, 2}};
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.path);
    QFile f(sharedFile(p.path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(f.readAll());
    std::vector<QRectF> rects;
    // A stack with one entry per open element, above a base of zero, holding the sum of the shifts
    // down to that element.
    std::vector<QPointF> offsets{{0, 0}};
    static const QRegularExpression translate(R"(translate\(([-0-9.]+),([-0-9.]+)\))");
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        QPointF off = offsets.back();
        const auto m = translate.match(xml.attributes().value("transform"));
        if (m.hasMatch()) off += QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
        // Pushed for elements without a shift too, because each end tag pops one entry.
        offsets.push_back(off);
        if (xml.name() == u"rect") {
          const auto a = xml.attributes();
          // Picture units are taken as thousandths of an inch, with no scaling. A rectangle at y
          // 100 in a group shifted by 3000, in a picture placed at 260, lies at 3360 on the page.
          rects.push_back(QRectF(a.value("x").toDouble(), a.value("y").toDouble(), a.value("width").toDouble(),
                                 a.value("height").toDouble())
                              .translated(off + QPointF(p.at)));
        }
      } else if (xml.isEndElement()) {
        offsets.pop_back();
      }
    }
    const report::Band band = slipBand(p.form);
    const report::FontSpec courier{"Courier New", 10};
    for (int slot = 0; slot < p.slips; ++slot) {
      const QPoint top(0, 260 + slot * band.height());
      for (const report::Item& item : band.items()) {
        SCOPED_TRACE(item.name.toStdString());
        const int height = 140;  // a 10-point line
        // The box is extended down by one line of text: 10 points are 10/72 inch, about 139
        // thousandths.
        const QRectF box = QRectF(item.box.translated(top)).adjusted(0, 0, 0, height);
        ASSERT_GT(item.box.width(), 0);
        const QRectF* inside = nullptr;
        // Frames nest, so several rectangles can hold the item; the one with the smallest area is
        // its own box.
        for (const QRectF& r : rects)
          if (r.contains(box) && (!inside || r.width() * r.height() < inside->width() * inside->height())) inside = &r;
        // Has to end the test on failure, since the pointer is used right after.
        ASSERT_TRUE(inside) << "slip " << slot << " x " << box.x() << " y " << box.y();
        // The smallest box around the item is not the slip's frame, and no other line crosses the item.
        EXPECT_LT(inside->width(), 7000);
        for (const QRectF& r : rects) {
          // Rectangles around the item, apart from it or wholly within it are passed over. What
          // remains overlaps it in part, so one of its edges runs through the text. The failure is
          // not fatal, so the other crossings are reported as well.
          if (r.contains(box) || !r.intersects(box) || box.contains(r)) continue;
          ADD_FAILURE() << "crosses a box at " << r.x() << "," << r.y();
        }
      }
    }
  }
}
