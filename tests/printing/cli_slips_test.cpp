#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "cli_support.h"
#include "maintenance/payer_store.h"
#include "pdf_support.h"
#include "records/records.h"
#include "records/storage.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Seeded data: 3 payers of 4 recipients.
class CliSlips : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureGuiApp();
    const CliRun seeded = cli(dir, {"seed", "--payers", "3", "--recipients", "4"});
    ASSERT_EQ(seeded.code, 0) << seeded.err.toStdString();
    Session s;
    File<Payer> payers(s, payerFileName);
    ASSERT_TRUE(payers.open().ok());
    payers.setOrder(payers.layout().primaryKey());
    while (payers.next().ok()) ids << payers->USER_ID.str();
  }
  ScratchDir dir;
  QStringList ids;
};

}  // namespace

// Every chosen copy into one PDF in the run's order; the texts read back with
// their positions inside the slip's boxes.
TEST_F(CliSlips, ChosenCopiesOfOnePayerIntoOnePdf) {
  const QString pdf = dir.file("slips.pdf");
  const CliRun r = cli(dir, {"slips", "--payer", ids[1], "--copies", "office,employee", "--pdf", pdf});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, pdf);
  // Employee copies first, one page per recipient, then the Office copy, three a page.
  ASSERT_EQ(pdfPageCount(pdf), 4 + 2);
  const auto words = pdfWords(pdf);
  static const QRegularExpression sin("^\\d{3}-\\d{3}-\\d{3}$");
  int sins = 0;
  for (const PdfWord& w : words) {
    if (!sin.match(w.text).hasMatch()) continue;
    ++sins;
    // Inside the SIN box of its slip (x 3070 to 4600; rows at 830 below each band's top).
    EXPECT_GT(w.left, 3070);
    EXPECT_LT(w.right, 4600);
    const int band = w.page < 4 ? 3740 : 3531;
    const double inBand = std::fmod(w.top - 260, band);
    EXPECT_GT(inBand, 830) << w.text.toStdString();
    EXPECT_LT(inBand, 1230) << w.text.toStdString();
  }
  EXPECT_EQ(sins, 4 * 2 + 4);
  // The form's captions are text, in both languages, and the notes follow each recipient's language.
  EXPECT_TRUE(findWord(words, "Statement", 4));
  EXPECT_TRUE(findWord(words, "bénéficiaire", 4));
  int notes = 0;
  for (int page = 0; page < 4; ++page) notes += findWord(words, "Notes", page) != nullptr;
  EXPECT_EQ(notes, 4);
}

TEST_F(CliSlips, EachRecipientsEmployeeCopyInAFileOfItsOwn) {
  QDir().mkpath(dir.file("each"));
  const CliRun r = cli(dir, {"slips", "--all", "--each", dir.file("each")});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QStringList files = QDir(dir.file("each")).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 12);
  static const QRegularExpression name("^[A-Za-z0-9-]+_[A-Za-z0-9-]+_[A-Za-z0-9_-]+\\.pdf$");
  for (const QString& f : files) {
    EXPECT_TRUE(name.match(f).hasMatch()) << f.toStdString();
    EXPECT_EQ(pdfPageCount(dir.file("each/" + f)), 1) << f.toStdString();
  }
  for (const QString& id : ids) EXPECT_EQ(files.filter(QRegularExpression("^" + id + "_")).size(), 4) << id.toStdString();
}

TEST_F(CliSlips, RefusalsAndBadUsage) {
  struct Case {
    QStringList args;
    int code;
    const char* says;
  } cases[] = {
      {{"slips", "--all"}, 2, "give --pdf FILE, --each DIR or both"},
      {{"slips", "--pdf", "x.pdf"}, 2, "give either --payer ID ... or --all"},
      {{"slips", "--all", "--payer", "X", "--pdf", "x.pdf"}, 2, "give either"},
      {{"slips", "--all", "--copies", "government", "--pdf", "x.pdf"}, 2, "--copies takes"},
      {{"slips", "--payer", "NOSUCH", "--pdf", "x.pdf"}, 1, "no payer has the identifier NOSUCH"},
      {{"slips", "--all", "--each", "/no/such/folder"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    const CliRun r = cli(dir, c.args);
    EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.file("x.pdf")));
}
