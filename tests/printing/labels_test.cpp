// The label reports through the recording target: where every label lands on the
// sheets, what it says, and where the next run starts.
#include <numeric>

#include <QFile>
#include <QRegularExpression>

#include "label_fixture.h"
#include "maintenance/code_table.h"
#include "printing/label_settings.h"
#include "printing/payer_labels.h"
#include "printing/recipient_labels.h"
#include "printing/text_fit.h"

namespace t4e::testing {
namespace {

using report::LabelPrintRequest;
using report::LabelPrintResult;
using report::LabelSettings;

// The two flags are easy to swap: onFile comes first here, whereas PayerCase lists slips first.
// Printer, tray and offsets keep their defaults.
LabelSettings quantities(bool onFile, bool slips, int extras, int skip = 0, int stock = 1) {
  LabelSettings s;
  s.onFile = onFile;
  s.slips = slips;
  s.extras = extras;
  s.skip = skip;
  s.formType = stock;
  return s;
}

LabelPayer payerWithSlips(int16_t slips, const QString& name = "Acme Ltd") {
  LabelPayer p;
  p.slips = slips;
  p.name = name;
  return p;
}

LabelRecipient person(const QString& given, const QString& initial, const QString& surname, bool slip = true) {
  LabelRecipient r;
  r.given = given;
  r.initial = initial;
  r.surname = surname;
  r.slip = slip;
  return r;
}

// Both ends are included. range(1, 0) is empty, but a last value lower than first - 1 would turn
// into a huge size, so callers keep last at first - 1 or above.
std::vector<int> range(int first, int last) {
  std::vector<int> v(size_t(last - first + 1));
  std::iota(v.begin(), v.end(), first);
  return v;
}

// slips and onFile say which counts the run uses; payerSlips and payerOnFile are the counts stored
// with the payer. A case can therefore store a count that the run has to ignore.
struct PayerCase {
  const char* what;
  int stock, skip;
  bool slips, onFile;
  int extras;
  int16_t payerSlips, payerOnFile;
  std::vector<int> positions;
  int nextSkip, pages;
};

class PayerLabelCases : public LabelTest, public ::testing::WithParamInterface<PayerCase> {};

TEST_P(PayerLabelCases, LandOnTheirPositions) {
  const PayerCase& c = GetParam();
  LabelPayer payer;
  payer.slips = c.payerSlips;
  payer.onFile = c.payerOnFile;
  tagForPayerLabels({addPayer(payer)});
  LabelPrintRequest request;
  request.settings = quantities(c.onFile, c.slips, c.extras, c.skip, c.stock);
  report::RecordingCanvas pages;
  const LabelPrintResult r = report::PrintPayerLabels(session, request, pages);
  ASSERT_TRUE(r.ok());
  const auto labels = seenLabels(pages, report::labelStock(c.stock));
  EXPECT_EQ(positionsOf(labels), c.positions);
  // The count the report returns is held against the labels found in the drawing, so neither can
  // drift from the other.
  EXPECT_EQ(r.labels, int(c.positions.size()));
  EXPECT_EQ(r.nextSkip, c.nextSkip);
  EXPECT_EQ(pages.pageCount(), c.pages);
  for (const SeenLabel& l : labels) EXPECT_EQ(l.lines, (QStringList{"Acme Ltd", "12 Main St", "Ottawa,  ON", "K1A 0B1"}));
}

// A payer gets the larger of the counts switched on, plus the extras: 4 slips with 9 on file gives
// 4 when only slips are asked for. The next skip is the old skip plus the labels, modulo the
// sheet: 28 + 5 = 33 on stock 2 leaves 3, and 0 + 20 on stock 1 leaves 0. With no labels the skip
// stays at 5 and no page is started.
INSTANTIATE_TEST_SUITE_P(
    Sheets, PayerLabelCases,
    ::testing::Values(
        // row 4 right, both places of row 5, row 6 left
        PayerCase{"stock 1 skip 7, 4 slips", 1, 7, true, false, 0, 4, 9, {8, 9, 10, 11}, 11, 1},
        // the end of the first sheet, then the second
        PayerCase{"stock 2 skip 28, 5 labels", 2, 28, false, false, 5, 0, 0, {29, 30, 31, 32, 33}, 3, 2},
        // the larger of 12 slips and 15 on file, plus 2
        PayerCase{"12 slips, 15 on file, 2 extras", 1, 0, true, true, 2, 12, 15, range(1, 17), 17, 1},
        PayerCase{"a whole sheet ends where it began", 1, 0, false, false, 20, 0, 0, range(1, 20), 0, 1},
        PayerCase{"no quantity: no label, no page", 1, 5, false, false, 0, 4, 9, {}, 5, 0}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so other characters become "_".
      // Descriptions that differ only in punctuation would collide.
      QString n = info.param.what;
      return n.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
    });

TEST_F(LabelTest, LinesArePlacedByHowManyThereAre) {
  LabelPayer three;  // name, address, city line: three lines in the middle of the label
  three.pcode = "";
  LabelPayer four;
  LabelPayer five;
  five.name2 = "Payroll Office";
  LabelPayer six = five;
  six.addr2 = "Suite 400";
  LabelPayer two;
  two.addr1 = "";
  two.pcode = "";
  tagForPayerLabels({addPayer(three), addPayer(four), addPayer(five), addPayer(six), addPayer(two)});
  LabelPrintRequest request;
  // One extra and no other quantity gives each payer exactly one label.
  request.settings.extras = 1;
  report::RecordingCanvas pages;
  ASSERT_TRUE(report::PrintPayerLabels(session, request, pages).ok());
  const auto labels = seenLabels(pages, report::labelStock(1));
  ASSERT_EQ(labels.size(), 5u);
  // All five payers share a name; their order is by payer number.
  std::map<int, std::vector<int>> topsByLines;
  // Keyed by the number of lines, which differs for all five payers, so the checks below do not
  // depend on label order.
  for (const SeenLabel& l : labels) topsByLines[int(l.lines.size())] = l.tops;
  // Lines are 150 apart, and from three lines up the block is centred: the first top is 500 - 75
  // times the line count, so 275 for three and 50 for six.
  EXPECT_EQ(topsByLines[3], (std::vector<int>{275, 425, 575}));
  EXPECT_EQ(topsByLines[4], (std::vector<int>{200, 350, 500, 650}));
  EXPECT_EQ(topsByLines[5], (std::vector<int>{125, 275, 425, 575, 725}));
  EXPECT_EQ(topsByLines[6], (std::vector<int>{50, 200, 350, 500, 650, 800}));
  // Two lines do not follow the centring, which would start them at 350; they start at 50, the
  // same top as a full six-line label.
  EXPECT_EQ(topsByLines[2], (std::vector<int>{50, 200}));
}

TEST_F(LabelTest, AnAddressOutsideCanadaAndTheUnitedStatesEndsWithTheCountry) {
  LabelPayer abroad;
  abroad.city = "Lyon";
  abroad.prov = "ZZ";
  abroad.pcode = "69001";
  CodeTable codes(session);
  ASSERT_TRUE(codes.open().ok());
  const auto france = codes.byCode(topic::Countries, "FRA");
  ASSERT_TRUE(france);
  // A payer stores the country as the number of its row in the code table, not as the code "FRA",
  // so the row has to be looked up first.
  abroad.country = france->AUTOINC;
  tagForPayerLabels({addPayer(abroad)});
  LabelPrintRequest request;
  request.settings.extras = 1;
  report::RecordingCanvas pages;
  ASSERT_TRUE(report::PrintPayerLabels(session, request, pages).ok());
  const auto labels = seenLabels(pages, report::labelStock(1));
  ASSERT_EQ(labels.size(), 1u);
  // The province "ZZ" is left out and the postal code moves up beside the city, which frees the
  // last line for the country. Its name is taken from the table row, so the test does not fix the
  // wording.
  EXPECT_EQ(labels[0].lines, (QStringList{"Acme Ltd", "12 Main St", "Lyon   69001", france->DESC.str()}));
}

TEST_F(LabelTest, RecipientLabelsFollowTheQuantitiesAndTheNameRule) {
  const int32_t payer = addPayer({});
  addRecipient(payer, person("Anne", "M", "Roy"));
  addRecipient(payer, person("Luc", "", "Bouchard"));
  addRecipient(payer, person("Zoe", "", "Noslip", false));
  // Zoe has no slip but is queued all the same. Leaving her out is up to the print run, depending
  // on the quantities.
  ASSERT_EQ(queueForRecipientLabels({payer}), 3);

  struct Case {
    bool slips, onFile;
    QStringList firstLines;
  };
  // Queue order is by recipient name (NAME_01: "Bouchard, Luc", "Noslip, Zoe", "Roy, Anne").
  for (const Case& c : {Case{true, false, {"Luc Bouchard", "Anne M Roy"}},
                        Case{false, true, {"Luc Bouchard", "Zoe Noslip", "Anne M Roy"}},
                        Case{true, true, {"Luc Bouchard", "Zoe Noslip", "Anne M Roy"}}}) {
    LabelPrintRequest request;
    // Extras of 7 are set on purpose to show that they change nothing. The skip of 1 makes the
    // first label land on position 2.
    request.settings = quantities(c.onFile, c.slips, 7, 1, 2);
    report::RecordingCanvas pages;
    const LabelPrintResult r = report::PrintRecipientLabels(session, request, pages);
    ASSERT_TRUE(r.ok());
    const auto labels = seenLabels(pages, report::labelStock(2));
    QStringList first;
    for (const SeenLabel& l : labels) first << l.lines.front();
    // With both quantities on there are still three labels, not five: a recipient who qualifies
    // twice gets one. An empty initial leaves no double space in "Luc Bouchard".
    EXPECT_EQ(first, c.firstLines) << "slips " << c.slips << " on file " << c.onFile;
    EXPECT_EQ(positionsOf(labels), range(2, 1 + int(c.firstLines.size()))) << "extras never apply to recipients";
    EXPECT_EQ(r.nextSkip, 1 + int(c.firstLines.size()));
    // Stops here on an empty result, since front() below needs a label.
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().lines.mid(1), (QStringList{"5 Elm St", "Hull,  QC", "J8Y 1A1"}));
  }
}

TEST_F(LabelTest, ATestPrintIsOneRowOfXsForTheFirstPayerWithLabels) {
  LabelPayer none;
  none.slips = 0;
  LabelPayer many;
  many.name = "Big Co";
  many.slips = 500;
  LabelPayer later;
  later.name = "Zed Inc";
  later.slips = 3;
  // The first payer has no slips and so no labels, which makes "Big Co" the one the test print
  // stands for. Its 500 slips would fill many sheets if the test run did not stop after one row.
  tagForPayerLabels({addPayer(none), addPayer(many), addPayer(later)});
  LabelPrintRequest request;
  request.settings = quantities(false, true, 0, 3, 2);
  request.test = true;
  request.correction = {100, -50};
  report::RecordingCanvas pages;
  const LabelPrintResult r = report::PrintPayerLabels(session, request, pages);
  ASSERT_TRUE(r.ok());
  // The correction moves all the text, so it is taken off again here. Without that, each line
  // would sit 100 off its column and fail the check in seenLabels.
  const auto labels = seenLabels(pages, report::labelStock(2), request.correction);
  // Stock 2 has three labels across, so a skip of 3 starts the row at 4. The run uses up that row,
  // and the next skip is 3 + 3 = 6.
  EXPECT_EQ(positionsOf(labels), (std::vector<int>{4, 5, 6}));
  for (const SeenLabel& l : labels) {
    ASSERT_EQ(l.lines.size(), 6);
    // 50 X's are wider than the label's text: each is cut where the label ends.
    for (const QString& line : l.lines) EXPECT_TRUE(QString(50, 'X').startsWith(line) && line.size() > 30) << line.toStdString();
    EXPECT_EQ(l.tops, (std::vector<int>{50, 200, 350, 500, 650, 800}));
  }
  EXPECT_EQ(r.nextSkip, 6);
}

TEST_F(LabelTest, ALongLineKeepsToItsLabel) {
  LabelPayer wide;
  wide.name = "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwww";  // 30 of the widest letter
  wide.slips = 2;
  tagForPayerLabels({addPayer(wide)});
  // Both stocks are tried because each has its own text width.
  for (int stock : {1, 2}) {
    LabelPrintRequest request;
    request.settings = quantities(false, true, 0, 0, stock);
    report::RecordingCanvas pages;
    ASSERT_TRUE(report::PrintPayerLabels(session, request, pages).ok());
    const report::LabelStock& s = report::labelStock(stock);
    for (const report::Drawn& d : pages.items(0, report::Drawn::Text))
      EXPECT_LE(report::textWidth(d.text, d.font), s.textWidth) << d.text.toStdString() << " on stock " << stock;
  }
}

TEST_F(LabelTest, ADeletedPayerOrRecipientGetsNoLabel) {
  LabelPayer gone;
  gone.name = "Gone Ltd";
  gone.slips = 2;
  LabelPayer kept;
  kept.name = "Kept Ltd";
  kept.slips = 2;
  const int32_t g = addPayer(gone);
  tagForPayerLabels({g, addPayer(kept)});
  // The payer is deleted after tagging, so its number is still in the queue when the run starts.
  // The fetch makes it the current record, the one remove() acts on.
  ASSERT_TRUE(payers.fetchByAutoNumber(g).ok());
  ASSERT_TRUE(payers.remove().ok());
  LabelPrintRequest request;
  request.settings.slips = true;
  report::RecordingCanvas pages;
  const LabelPrintResult r = report::PrintPayerLabels(session, request, pages);
  ASSERT_TRUE(r.ok());
  // Two labels for "Kept Ltd"; four would mean the deleted payer was still counted.
  EXPECT_EQ(r.labels, 2);
  EXPECT_EQ(pages.texts(0).front(), "Kept Ltd");
}

TEST_F(LabelTest, AMissingCodeTableStopsTheRunBeforeAnyPage) {
  tagForPayerLabels({addPayer(payerWithSlips(2))});
  // Removed only now, because the fixture's constructor builds the code tables and checks that
  // they are there.
  ASSERT_TRUE(QFile::remove(home.file(kEnglishLookup)));
  LabelPrintRequest request;
  request.settings.slips = true;
  report::RecordingCanvas pages;
  Session fresh;  // opens the files anew
  const LabelPrintResult r = report::PrintPayerLabels(fresh, request, pages);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status.message, msg::AccessError);
  // The failure has to come before the first sheet is started, so that no paper is used on a run
  // that cannot finish.
  EXPECT_EQ(pages.pageCount(), 0);
}

TEST_F(LabelTest, CancelStopsAtTheNextPayer) {
  std::vector<int32_t> numbers;
  for (int i = 0; i < 5; ++i) numbers.push_back(addPayer(payerWithSlips(1)));
  tagForPayerLabels(numbers);
  LabelPrintRequest request;
  request.settings.slips = true;
  request.selected = 5;
  report::RecordingCanvas pages;
  int calls = 0;
  const LabelPrintResult r = report::PrintPayerLabels(session, request, pages, [&](int64_t done, int64_t total) {
    EXPECT_EQ(total, 5);
    // Called once for each payer, counting from 1. The answer is true for the first and false for
    // the second, so the run ends with three payers untouched.
    EXPECT_EQ(done, ++calls);
    return done < 2;
  });
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.ok());
  // Each payer has one slip, so the two labels already made are still reported although the run
  // does not count as ok.
  EXPECT_EQ(r.labels, 2);
}

}  // namespace
}  // namespace t4e::testing
