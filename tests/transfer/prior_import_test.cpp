/*
 * Imports last year's payers and recipients into this year's files and checks what is adjusted,
 * skipped or refused on the way. Tests write last year's files with writePayers, some then alter
 * them through SQLite, and importPriorYear does the rest. The results are read back from the data
 * directory. Last year's files are input and nothing more: their bytes must be the same after a
 * run, and a check of the directories must not create a missing one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>

#include "test_support.h"
#include "transfer/prior_import.h"
#include "transfer/transfer_dirs.h"
#include "transfer_fixture.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// Keeps last year's files and this year's in separate directories under one scratch directory,
// which is declared first because the other two are made inside it.
struct PriorDirs {
  ScratchDir scratch;
  QString last = scratch.makeDir("2011");
  QString data = scratch.makeDir("data");
  QString lastPayers() const { return last + kPayer2011FileName; }
  QString lastRecipients() const { return last + kEmployee2011FileName; }
  void writeLastYear(const std::vector<SourcePayer>& sources) const {
    writePayers(lastPayers(), lastRecipients(), sources);  // the same layouts, last year's names
  }
  // Last year is given as a directory and the target as two files. "2012" is the year that
  // setTaxYear puts in the payer.
  PriorRequest request(PriorOptions o) const {
    return {last, data + kPayerFileName, data + kEmployeeFileName, "2012", o};
  }
  std::map<int32_t, StoredPayer> imported() const { return readAll(data + kPayerFileName, data + kEmployeeFileName); }
};

}  // namespace

TEST(PriorImport, PayerAndRecipientAdjustmentsForEachYearAndOption) {
  struct Case {
    const char* year;
    PriorOptions options;
    const char* yearAfter;
    const char* typeAfter;  // DATAORGAMCXL, FILINGMETHOD, SUMMARYTYPE
    int64_t remittanceAfter;
    size_t recipientsAfter;  // of 4, two of them with a slip last year
    bool amountsKept;
  };
  // Setting the tax year turns 2011 into 2012 and the codes 211 into 130. Without it a payer of
  // 2010 still arrives as 2011. A payer already at 2012 keeps its codes and its recipients'
  // amounts even with all options on, though its remittance is cleared and its empty recipients
  // are skipped.
  const std::vector<Case> cases = {
      {"2011", {true, true, true}, "2012", "130", 0, 2, false},
      {"2011", {false, false, false}, "2011", "211", 123456, 4, true},
      {"2010", {false, false, false}, "2011", "211", 123456, 4, true},
      {"2011", {true, false, false}, "2012", "130", 123456, 4, true},
      {"2011", {false, true, false}, "2011", "211", 0, 4, false},
      {"2011", {false, false, true}, "2011", "211", 123456, 2, true},
      {"2012", {true, true, true}, "2012", "211", 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "year " << c.year << " options " << c.options.setTaxYear
                                    << c.options.clearAmounts << c.options.skipEmpty);
    PriorDirs d;
    // Four recipients, two of them with a slip. Skipping goes by last year's slip, before amounts
    // are cleared: with all options on two recipients remain, although their own amounts end at
    // zero.
    d.writeLastYear({{"Alpha", 4, c.year, 2}});
    const TransferSummary s = importPriorYear(d.request(c.options));
    EXPECT_TRUE(s.complete());
    const auto after = d.imported();
    ASSERT_EQ(after.size(), 1u);
    const StoredPayer& p = after.begin()->second;
    EXPECT_EQ(p.payer.YEAR.str(), c.yearAfter);
    EXPECT_EQ(p.payer.DATAORGAMCXL.str() + p.payer.FILINGMETHOD.str() + p.payer.SUMMARYTYPE.str(), c.typeAfter);
    EXPECT_EQ(p.payer.REMITTANCE_T4.scaled, c.remittanceAfter);
    ASSERT_EQ(p.recipients.size(), c.recipientsAfter);
    EXPECT_EQ(s.skippedByOption, int64_t(4 - c.recipientsAfter));
    int slips = 0;
    for (const Employee& e : p.recipients) {
      EXPECT_EQ(e.T4E_07_REPAYMENTRATE, 30) << "box 07 is kept";
      EXPECT_EQ(e.PAYERAUTOINC, p.payer.AUTOINC);
      if (!c.amountsKept) {
        EXPECT_EQ(e.T4E_17_EMPLOYMENTBENEFITS.scaled + e.T4E_14_TOTALBENEFITSPAID.scaled + e.T4E_22_INCOMETAX.scaled, 0);
        EXPECT_EQ(e.PRINT_T4E, 0);
      }
      // Counted from the stored records and compared with the payer's counter below. Where amounts
      // were cleared both are 0, while the number on file still counts the recipients.
      slips += e.PRINT_T4E;
    }
    EXPECT_EQ(p.payer.NUMBERONFILE, int(p.recipients.size())) << "the counts are recomputed";
    EXPECT_EQ(p.payer.NUMBERSLIPST4E, slips);
  }
}

TEST(PriorImport, ASecondImportAppendsAgainAndLastYearsFilesStayAsTheyWere) {
  PriorDirs d;
  d.writeLastYear({{"Alpha", 3}, {"Beta", 0}});
  {  // A file of the previous edition that lacks one of today's keys: opening it
     // for a run would add the key; the import must not.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(d.lastPayers().toUtf8().constData(), &db), SQLITE_OK);
    char* name = nullptr;
    sqlite3_stmt* st = nullptr;
    // Indexes that SQLite makes itself for a constraint have no sql text and cannot be dropped, so
    // they are passed over.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL LIMIT 1", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Copies the name, because the text belongs to the statement and is gone once it is finalized.
    const QByteArray index = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Must come before the DROP, which SQLite refuses while a statement is still reading.
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_exec(db, ("DROP INDEX \"" + index + "\"").constData(), nullptr, nullptr, &name), SQLITE_OK);
    sqlite3_close(db);
  }
  // Taken with the key already missing, so putting it back would show as a change.
  const auto before = directoryBytes(d.last);
  const PriorOptions keepAll{false, false, false};
  EXPECT_EQ(importPriorYear(d.request(keepAll)).payersStored, 2);
  // The second run does not look for payers already imported. The first gave numbers 1 and 2, so
  // Alpha comes again as 3, and its recipients go on from 4 after the first three.
  EXPECT_EQ(importPriorYear(d.request(keepAll)).payersStored, 2);
  EXPECT_EQ(directoryBytes(d.last), before) << "last year's files were changed";
  const auto after = d.imported();
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after.at(3).payer.SLIPNAME_01.str(), "Alpha");
  EXPECT_EQ(after.at(3).recipients.size(), 3u);
  EXPECT_EQ(after.at(3).recipients.front().AUTOINC, 4);
}

// A record outside its fields is never cut to fit: its whole payer is left out.
TEST(PriorImport, ARecordOutsideItsFieldsLeavesItsWholePayerOut) {
  PriorDirs d;
  d.writeLastYear({{"Alpha", 2}, {"Beta", 1}});
  {
    sqlite3* db = nullptr;
    // Writing through SQLite gets past the checks of the program's own file layer, which is how
    // such values can be put in the file.
    ASSERT_EQ(sqlite3_open(d.lastRecipients().toUtf8().constData(), &db), SQLITE_OK);
    // A name wider than its 45 characters and a flag that is neither 0 nor 1.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Employee SET NAME_01 = printf('%.60c', 'N') WHERE rowid = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    // Recipients 1 and 2 are Alpha's and 3 is Beta's, so each payer has one bad record. Alpha's
    // good recipient is left out along with the bad one.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Employee SET LANGUAGEISFRENCH = 7 WHERE rowid = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const TransferSummary s = importPriorYear(d.request({false, false, false}));
  EXPECT_FALSE(s.complete());
  EXPECT_EQ(s.payersStored, 0);
  EXPECT_EQ(s.recipientsStored, 0);
  // Two notes show that the refusal of Alpha did not end the run before Beta was looked at.
  ASSERT_EQ(s.leftOut.size(), 2u);
  EXPECT_TRUE(s.leftOut[0].what.contains("Alpha")) << s.leftOut[0].what;
  EXPECT_TRUE(s.leftOut[0].why.contains("C110:NAME_01")) << s.leftOut[0].why;
  EXPECT_TRUE(s.leftOut[1].what.contains("Beta")) << s.leftOut[1].what;
  EXPECT_TRUE(s.leftOut[1].why.contains("LANGUAGEISFRENCH")) << s.leftOut[1].why;
  for (const TransferNote& n : s.leftOut) EXPECT_TRUE(n.why.contains("nothing of this payer was imported")) << n.why;
  EXPECT_TRUE(d.imported().empty());
}

TEST(PriorImport, ContinueRefusesWhatCannotBeImported) {
  PriorDirs d;
  EXPECT_EQ(checkPriorDirectories(d.last, d.data).check, DirCheck::NoData);
  d.writeLastYear({{"Alpha", 1}});
  EXPECT_EQ(checkPriorDirectories(d.last, d.data).check, DirCheck::Ready);
  // chopped(1) takes off the separator at the end of the path.
  EXPECT_EQ(checkPriorDirectories(d.last.chopped(1), d.data).check, DirCheck::Ready) << "without its separator";

  QFile::remove(d.lastRecipients());
  // The payer file is still there, so last year's data is incomplete rather than absent, and the
  // verdict names the missing file.
  DirVerdict v = checkPriorDirectories(d.last, d.data);
  EXPECT_EQ(v.check, DirCheck::Unusable);
  EXPECT_EQ(v.file, d.lastRecipients());
  EXPECT_FALSE(QFile::exists(d.lastRecipients()));

  QFile other(d.lastRecipients());  // a text file under the name
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("SURNAME,GIVEN\n");
  // Closed first so that the text is on disk when the check opens the file. A file under the right
  // name does not pass unless its content can be used.
  other.close();
  v = checkPriorDirectories(d.last, d.data);
  EXPECT_EQ(v.check, DirCheck::Unusable);
  EXPECT_EQ(v.file, d.lastRecipients());
}

TEST(PriorImport, CancelStopsAfterThePayerInHand) {
  PriorDirs d;
  d.writeLastYear({{"Alpha", 2}, {"Beta", 2}, {"Gamma", 2}});
  // Returns false once two payers are done, so Alpha and Beta are stored whole and Gamma is not
  // begun.
  const TransferSummary s = importPriorYear(d.request({false, false, false}), [](int64_t done, int64_t) { return done < 2; });
  EXPECT_TRUE(s.cancelled);
  EXPECT_EQ(s.payersStored, 2);
  EXPECT_EQ(s.stoppedAt, "2 of 3 payers");
  EXPECT_EQ(d.imported().size(), 2u);
}
