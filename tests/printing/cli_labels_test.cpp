// t4e-cli labels: the labels of the windows, to PDF, read back with pdftotext.
#include <QFile>

#include "cli_support.h"
#include "label_fixture.h"
#include "printing/label_settings.h"
#include "shell/settings.h"

namespace t4e::testing {
namespace {

class CliLabels : public LabelTest {
 protected:
  // The only operator on file: the one whose tags the runs use.
  void SetUp() override {
    File<User> users(session, kUsersFile);
    ASSERT_TRUE(users.open().ok());
    users.prime();
    users->USERNAME = "Clerk";
    ASSERT_TRUE(users.insert().ok());
  }
  // The leading :: reaches the free function; without it the name would find this method.
  CliRun cli(const QStringList& args) { return ::cli(home.path(), QStringList({"labels"}) + args); }
  int32_t addPayerWithId(const QString& id, const QString& name, int16_t slips) {
    LabelPayer payer;
    payer.name = name;
    payer.slips = slips;
    const int32_t n = addPayer(payer);
    // The identifier is set in a second step, through the record's number, as --payer looks payers
    // up by it. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(payers.fetchByAutoNumber(n).ok());
    payers->USER_ID = id;
    EXPECT_TRUE(payers.update().ok());
    return n;
  }
  QString pdf() const { return home.file("labels.pdf"); }
};

// SkipQty 7 leaves seven places free, so the five labels take 8 to 12. B2 comes first on the
// command line to show that the order printed is by name.
TEST_F(CliLabels, WritesTheLabelsWhereTheWindowsWouldAndMovesTheSheet) {
  addPayerWithId("A1", "Alpha Ltd", 3);
  addPayerWithId("B2", "Beta Inc", 2);
  home.writeShared("[Labels]\nPayerT4E=1\nSkipQty=7\nLaserXpos=100\n");
  const CliRun r = cli({"payers", "--payer", "B2", "A1", "--pdf", pdf()});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("5 labels on 1 pages")) << r.out.toStdString();
  const auto words = pdfWords(pdf());
  // Payers by name: Alpha's three labels at positions 8, 9, 10; Beta's at 11, 12.
  const report::LabelStock& stock = report::labelStock(1);
  // nth counts from 0 among the words that match: the || leaves `seen` alone for other words.
  // Positions count from 1, rows and columns from 0, so on a sheet three across position 8 would
  // be row 2, column 1.
  auto expectAt = [&](const QString& word, int position, int nth) {
    int seen = 0;
    for (const PdfWord& w : words) {
      if (w.text != word || seen++ != nth) continue;
      const int row = (position - 1) / stock.across, column = (position - 1) % stock.across;
      // The 100 is LaserXpos from the settings.
      EXPECT_NEAR(w.left, stock.origin.x() + 100 + column * (stock.labelWidth + stock.gapWidth) + stock.textX, 15)
          << word.toStdString() << " " << position;
      EXPECT_NEAR(w.top, stock.origin.y() + row * report::kLabelHeight + 200, 60) << word.toStdString() << " " << position;
      return;
    }
    ADD_FAILURE() << "no " << nth << "th " << word.toStdString();
  };
  for (int i = 0; i < 3; ++i) expectAt("Alpha", 8 + i, i);
  for (int i = 0; i < 2; ++i) expectAt("Beta", 11 + i, i);
  // 7 skipped and 5 printed: the next run starts after place 12.
  EXPECT_EQ(report::readLabelSettings(report::LabelJob::Payers).skip, 12);
  EXPECT_EQ(report::readLabelSettings(report::LabelJob::Payers).xOffset, 100) << "offsets are not the CLI's to store";
}

TEST_F(CliLabels, OptionsGivenAreForThisRunOnly) {
  const int32_t p = addPayerWithId("A1", "Alpha Ltd", 1);
  addRecipient(p, LabelRecipient());
  home.writeShared("[Labels]\nFormType=1\nRcptAll=0\n");
  const CliRun r = cli({"recipients", "--all", "--stock", "2", "--skip", "9999", "--on-file", "--x", "-300", "--pdf", pdf()});
  EXPECT_EQ(r.code, 2) << "x below -250";
  // -198 is the lowest offset down that is allowed, so this run goes through.
  const CliRun ok = cli({"recipients", "--all", "--stock", "2", "--skip", "9999", "--on-file", "--y", "-198", "--pdf", pdf()});
  ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
  const PdfWord* jean = findWord(pdfWords(pdf()), "Jean");
  ASSERT_TRUE(jean);
  // 9999 modulo 30 is 9: the label is the tenth, row 4 left.
  const report::LabelStock& stock = report::labelStock(2);
  EXPECT_NEAR(jean->left, stock.origin.x() + stock.textX, 15);
  EXPECT_NEAR(jean->top, stock.origin.y() - 198 + 3 * report::kLabelHeight + 200, 60);  // four lines
  const report::LabelSettings after = report::readLabelSettings(report::LabelJob::Recipients);
  EXPECT_EQ(after.formType, 1);
  EXPECT_FALSE(after.onFile);
  EXPECT_EQ(after.yOffset, 0);
  // The skip is the exception to the test's name: the place reached on the sheet is stored, 9
  // skipped and 1 printed making 10.
  EXPECT_EQ(sharedSettings().number("Labels", "SkipQty"), 10);
}

TEST_F(CliLabels, RefusesWithTheReasonAndWritesNothing) {
  addPayerWithId("A1", "Alpha Ltd", 0);
  home.writeShared("[Labels]\nSkipQty=5\n");
  struct Case {
    QStringList args;
    int code;
    const char* reason;
  };
  // Code 2 is for a command line that is wrong in itself, 1 for one that the data on file cannot
  // satisfy. The payer has 0 slips, so --slips finds nobody to label.
  for (const Case& c : {Case{{"payers", "--payer", "ZZ9", "--slips"}, 1, "no payer has the identifier ZZ9"},
                        Case{{"payers", "--all"}, 1, "no labels to print"},
                        Case{{"payers", "--all", "--slips"}, 1, "none of the selected gets a label"},
                        Case{{"payers", "--all", "--slips", "--stock", "3"}, 2, "--stock takes a whole number from 1 to 2"},
                        Case{{"payers", "--slips"}, 2, "give either --payer ID ... or --all"},
                        Case{{"people", "--all"}, 2, "say payers or recipients first"},
                        Case{{"recipients", "--all", "--extras", "2"}, 2, "--extras is for payer labels only"},
                        Case{{"payers", "--all", "--slips", "--operator", "9"}, 1, "there is no operator number 9"}}) {
    // --pdf is added to each case, so the refusal has to come from the case's own arguments.
    const CliRun r = cli(c.args + QStringList{"--pdf", pdf()});
    EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf())) << c.args.join(' ').toStdString();
  }
  // With --pdf the same arguments end with 1 above; here the missing option counts before the
  // payer without slips does.
  const CliRun noPdf = cli({"payers", "--all", "--slips"});
  EXPECT_EQ(noPdf.code, 2);
  EXPECT_EQ(sharedSettings().number("Labels", "SkipQty"), 5);
}

}  // namespace
}  // namespace t4e::testing
