/*
 * Prints the reconciliation and audit reports onto a RecordingCanvas and checks the recorded
 * texts, positions and rules. A case adds payers and recipients through the fixture, tags the
 * payers for the job, then runs the report, which prints tagged payers only. The report's
 * ReportEnding says whether it completed; the cases with a damaged or unreadable tag file check
 * its kind, caption and messages and the pages kept. Smaller cases cover the saved column choice,
 * the balance limits and the address block without printing, and one goes through a real PDF file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "printing/listing_reports.h"
#include "printing/report_pdf.h"
#include "reports/audit_totals.h"
#include "reports/control_reports.h"
#include "reports/recon_columns.h"
#include "reports/report_fixture.h"
#include "selection/job_codes.h"
#include "shell/settings.h"

using namespace t4e;
using namespace t4e::report;
using namespace t4e::reports;
using t4e::testing::ReportTest;

namespace {

// The numbers by which columns are chosen and saved. They are not the box numbers on the slip:
// amounts are entered under 14, while the report is asked for 500.
constexpr int32_t kBox14 = 500, kBox15 = 501, kBox22 = 506, kBox36 = 513;

class Recon : public ReportTest {};

// Amounts are entered in cents, so 100000 prints as 1,000.00. A recipient is listed only with a
// slip and with an amount in at least one chosen box; Chan's missing box 14 then prints as 0.00.
TEST_F(Recon, ChosenBoxesOnlyWithTheirTitlesLinesAndTotals) {
  const int32_t p = addPayer("AL", "Alder Ltd");
  addRecipient(p, "1", "Adams, Bob", {{14, 100000}, {22, 15000}, {15, 7000}});
  addRecipient(p, "2", "Brown, Cy", {{15, 5000}});             // neither chosen amount: left out
  addRecipient(p, "3", "Chan, Di", {{22, -2500}});
  addRecipient(p, "4", "Dee, Ed", {{14, 900000}}, false);      // no slip: left out
  tag(job::Reconciliation, {p});

  RecordingCanvas pages;
  // The six places are the report's columns and 0 leaves one empty. The gap is kept, so box 22
  // stays in the third place instead of moving up.
  ASSERT_TRUE(RptRecon(session, context(), {kBox14, 0, kBox22, 0, 0, 0}, pages).complete());
  EXPECT_EQ(pages.jobName(), "RptRecon");
  ASSERT_EQ(pages.pageCount(), 1);
  const QStringList t = pages.texts(0);
  for (const char* s : {"Reconciliation List - T4E", "AL - Alder Ltd", "Tax year - 2012", "Data Type - Original",
                        "Total", "Benefits", "Income", "Tax Deducted", "Identifier", "Employee"})
    EXPECT_TRUE(t.contains(s)) << s;
  // "Regular" heads box 15, which was entered but not chosen.
  EXPECT_FALSE(t.contains("Regular"));
  EXPECT_EQ(lineOf(pages, 0, "Adams, Bob"), QStringList({"1", "Adams, Bob", "1,000.00", "150.00"}));
  EXPECT_EQ(lineOf(pages, 0, "Chan, Di"), QStringList({"3", "Chan, Di", "0.00", "-25.00"}));
  EXPECT_FALSE(t.contains("Brown, Cy"));
  EXPECT_FALSE(t.contains("Dee, Ed"));
  // The amount stands both on Adams's line and on the totals line. Four texts show that this is
  // the recipient's line; the totals line is looked up by 125.00, which is 150.00 less 25.00 and
  // occurs once.
  EXPECT_EQ(lineOf(pages, 0, "1,000.00").size(), 4);
  EXPECT_EQ(lineOf(pages, 0, "125.00"), QStringList({"1,000.00", "125.00"}));
  // The third column sits two columns right of the first.
  EXPECT_EQ(pages.find(0, "150.00")->box.right() - pages.find(0, "1,000.00")->box.right(), 2 * 840);
  // Totals between rules: two rules per shown column around the totals line.
  const Drawn* total = pages.find(0, "125.00");
  // Counts the lines drawn within 250 units of the totals: one above and one below for each of the
  // two columns shown.
  int rulesAround = 0;
  for (const Drawn& d : pages.items(0, Drawn::Line))
    if (std::abs(d.box.top() - total->box.top()) < 250) ++rulesAround;
  EXPECT_EQ(rulesAround, 4);
}

// A box chosen twice fills two columns with the same figures, and an unknown number such as 999
// shows nothing and stops nothing. The total of A is 1.00 to 9.00 added up, 45.00.
TEST_F(Recon, RepeatedUnknownAndShadedColumnsPerPayer) {
  const int32_t a = addPayer("A", "Alder Ltd");
  const int32_t b = addPayer("B", "Birch Inc");
  const int32_t none = addPayer("N", "Aspen None");
  for (int i = 1; i <= 9; ++i) addRecipient(a, QString::number(i), QString("A%1").arg(i), {{36, i * 100}});
  for (int i = 1; i <= 5; ++i) addRecipient(b, QString::number(i), QString("B%1").arg(i), {{36, 100}});
  addRecipient(none, "1", "No Amount", {{14, 100}});
  tag(job::Reconciliation, {a, b, none});

  RecordingCanvas pages;
  RptRecon(session, context(), {kBox36, 999, kBox36, 0, 0, 0}, pages);
  ASSERT_EQ(pages.pageCount(), 2);  // no page for the payer without a chosen amount
  EXPECT_EQ(lineOf(pages, 0, "A3"), QStringList({"3", "A3", "3.00", "3.00"}));
  EXPECT_EQ(pages.texts(0).count("Quebec"), 2);
  EXPECT_EQ(lineOf(pages, 0, "45.00"), QStringList({"45.00", "45.00"}));
  EXPECT_FALSE(pageTexts(pages).join('|').contains("Aspen None"));
  // Every fourth line of a payer is shaded, and the count starts again with the next payer: nine
  // lines give bars at A4 and A8, five lines give one at B4. A bar begins 10 units above its text.
  const std::vector<int> barsA = barTops(pages, 0), barsB = barTops(pages, 1);
  ASSERT_EQ(barsA.size(), 2u);
  EXPECT_EQ(barsA[0] + 10, pages.find(0, "A4")->box.top());
  EXPECT_EQ(barsA[1] + 10, pages.find(0, "A8")->box.top());
  ASSERT_EQ(barsB.size(), 1u);
  EXPECT_EQ(barsB[0] + 10, pages.find(1, "B4")->box.top());
  EXPECT_TRUE(pages.texts(1).contains("B - Birch Inc"));

  // By identifier, equal identifiers keep the order they were entered in.
  addRecipient(b, "0", "Zulu", {{36, 100}});
  addRecipient(b, "0", "Alpha", {{36, 100}});
  RecordingCanvas byId;
  // The second argument of context() selects the order by identifier. "Zulu" before "Alpha" shows
  // that the name does not decide between equal identifiers.
  RptRecon(session, context(0, 2), {kBox36, 0, 0, 0, 0, 0}, byId);
  EXPECT_LT(byId.find(1, "Zulu")->box.top(), byId.find(1, "Alpha")->box.top());
  EXPECT_LT(byId.find(1, "Alpha")->box.top(), byId.find(1, "B1")->box.top());
}

// 101 times 9,999,999.99 is 1,009,999,998.99, and 101 times 99,999.99 is 10,099,998.99. In cents
// the first is far beyond 32 bits, so the case also covers the width of the sums.
TEST_F(Recon, ATotalWiderThanItsColumnGrowsWithoutLosingADigit) {
  const int32_t p = addPayer("A", "Alder Ltd");
  for (int i = 0; i < 101; ++i)
    addRecipient(p, QString::number(i), QString("R%1").arg(i, 3, 10, QChar('0')),
                 {{14, 999999999}, {22, 999999999}, {15, 9999999}});
  tag(job::Reconciliation, {p});
  RecordingCanvas pages;
  RptRecon(session, context(), {kBox14, 0, kBox22, kBox15, 0, 0}, pages);
  const QString big = "1,009,999,998.99";
  std::vector<Drawn> totals;
  // The 101 lines run over several pages and the totals stand on the last.
  const int last = pages.pageCount() - 1;
  for (const Drawn& d : pages.items(last, Drawn::Text))
    if (d.text == big) totals.push_back(d);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0].font.points, 8);  // grown into the room beside it, not shrunk
  EXPECT_EQ(totals[1].font.points, 8);
  EXPECT_EQ(totals[0].box.top(), totals[1].box.top());
  EXPECT_TRUE(pages.find(last, "10,099,998.99"));

  // Six wide totals side by side go on two lines rather than run together.
  RecordingCanvas six;
  RptRecon(session, context(), {kBox14, kBox22, kBox14, kBox22, kBox14, kBox22}, six);
  std::vector<Drawn> all;
  for (const Drawn& d : six.items(six.pageCount() - 1, Drawn::Text))
    if (d.text == big) all.push_back(d);
  // Neighbouring totals alternate between two heights: the first and third share a line and the
  // second is on the other. That gives each number the room of its neighbour, with the type size
  // unchanged.
  ASSERT_EQ(all.size(), 6u);
  for (const Drawn& d : all) EXPECT_EQ(d.font.points, 8);
  EXPECT_NE(all[0].box.top(), all[1].box.top());
  EXPECT_EQ(all[0].box.top(), all[2].box.top());
}

// A key of another section is written first and must survive saving the columns, since both live
// in one settings file.
TEST(ReconColumns, KeptInTheSharedSettingsBesideTheOtherKeys) {
  ScratchDir dir;
  IniFile ini = sharedSettings();
  ASSERT_TRUE(ini.write("Global", "Language", "1"));
  // With nothing saved yet, all six columns read as empty.
  EXPECT_EQ(loadReconColumns(), (ReconColumns{0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(saveReconColumns({kBox14, 0, kBox22, 999, 0, kBox15}));
  EXPECT_EQ(loadReconColumns(), (ReconColumns{kBox14, 0, kBox22, 999, 0, kBox15}));
  // The keys count from 1, so the third column, index 2 of the array, is Col_3.
  EXPECT_EQ(sharedSettings().text("T4E Reconciliation", "Col_3"), "506");
  EXPECT_EQ(sharedSettings().text("Global", "Language"), "1");
  // A number without a box has no entry, yet 999 was saved and loaded unchanged above. Code that
  // reads the saved columns must therefore expect a null pointer here.
  EXPECT_EQ(reconBox(999), nullptr);
  ASSERT_NE(reconBoxOfSlipBox(26), nullptr);
  EXPECT_EQ(reconBoxOfSlipBox(26)->number, 509);
}

// Less than 2.00 either way is only a difference and carries no box number. From exactly 200 cents
// the amount is due, and from -200 it is a refund. The second argument is the language, 0 for
// English and 1 for French.
TEST(AuditBalance, ThresholdsAndBoxNumbers) {
  struct Case {
    int64_t cents;
    const char* label;
    const char* box;
    const char* labelFr;
  };
  const Case cases[] = {{0, "Difference", "", "Différence"},          {199, "Difference", "", "Différence"},
                        {-199, "Difference", "", "Différence"},       {200, "BALANCE DUE", "86", "Solde à payer"},
                        {-200, "REFUND DUE", "84", "Paiement en trop"}, {100000, "BALANCE DUE", "86", "Solde à payer"}};
  for (const Case& c : cases) {
    EXPECT_EQ(balanceLine(c.cents, 0).label, c.label) << c.cents;
    EXPECT_EQ(balanceLine(c.cents, 0).box, c.box) << c.cents;
    EXPECT_EQ(balanceLine(c.cents, 1).label, QString::fromUtf8(c.labelFr)) << c.cents;
  }
}

// The block has six lines in each of these cases: missing parts close up and the empty lines go to
// the end. With a Canadian province the postal code has its own line and the country is not
// printed; with ZZ the code follows the city and the country's name comes next.
TEST(AuditAddress, BlockRulesForCanadaAndAbroad) {
  struct Case {
    const char* name2;
    const char* addr2;
    const char* prov;
    QStringList lines;
  };
  const Case cases[] = {
      {"Payroll", "Suite 4", "BC", {"Alder Ltd", "Payroll", "1 Main St", "Suite 4", "Victoria,  BC", "V8V 1A1"}},
      {"", "", "BC", {"Alder Ltd", "1 Main St", "Victoria,  BC", "V8V 1A1", "", ""}},
      {"", "Suite 4", "ZZ", {"Alder Ltd", "1 Main St", "Suite 4", "Victoria   V8V 1A1", "France", ""}},
  };
  for (const Case& c : cases) {
    Payer p;
    p.SLIPNAME_01 = "Alder Ltd";
    p.SLIPNAME_02 = c.name2;
    p.SLIPADDR_01 = "1 Main St";
    p.SLIPADDR_02 = c.addr2;
    p.SLIPCITY = "Victoria";
    p.SLIPPROV = c.prov;
    p.SLIPPCODE = "V8V 1A1";
    EXPECT_EQ(auditAddressLines(p, "France"), c.lines) << c.prov << c.name2;
  }
}

class Audit : public ReportTest {};

// The tax of the two slips is 100.00 + 50.00, and less the remittance of 149.00 leaves 1.00. Boxes
// 15 and 17 are printed for information and do not enter the balance.
TEST_F(Audit, BalanceIsIncomeTaxLessRemittancesWithBenefitsAsInformation) {
  const int32_t p = addPayer("AL", "Alder Ltd", [](Payer& p) {
    p.REMITTANCE_T4.set(14900);
    // 0 makes the report print the contact stored with the payer; further down 1 switches it to
    // the operator's.
    p.CONTACTDEFAULT = 0;
    // Thirteen digits: the first nine print as "12345 6782" and the last four follow RP as the
    // account, 0001.
    p.BUSNUMPD7A.set(1234567820001);
    p.CONTACTNAME = "Pat Lee";
    p.CONTACTPHONE.set(6045551234);
    p.CONTACTPHONEEXTN.set(12);
    p.SLIPNAME_02 = "Payroll";
    p.SLIPADDR_01 = "1 Main St";
    p.SLIPCITY = "Victoria";
    p.SLIPPROV = "BC";
    p.SLIPPCODE = "V8V 1A1";
  });
  addRecipient(p, "1", "Adams, Bob", {{22, 10000}, {15, 40000}, {17, 30000}, {14, 70000}});
  // The one recipient in the USA, which the count of addresses on the totals page must find.
  addRecipient(p, "2", "Brown, Cy", {{22, 5000}}, true, [](Employee& e) { e.COUNTRY_CODE = "USA"; });
  addRecipient(p, "3", "Chan, Di", {{22, 99900}, {14, 99900}}, false);  // no slip: neither printed nor counted
  tag(job::AuditReport, {p});

  RecordingCanvas pages;
  ASSERT_TRUE(RptAuditT4E(session, context(), pages).complete());
  EXPECT_EQ(pages.jobName(), "RptAuditT4E");
  ASSERT_EQ(pages.pageCount(), 2);
  const QStringList details = pages.texts(0);
  EXPECT_TRUE(details.contains("T4E Audit Report - Details"));
  EXPECT_TRUE(details.contains("AL - Alder Ltd"));
  EXPECT_TRUE(details.contains("Regular"));
  EXPECT_FALSE(details.contains("Chan, Di"));
  // The columns are boxes 14, 15, 17, 20, 22 and 26, whatever order the amounts were entered in;
  // boxes without an amount print 0.00.
  EXPECT_EQ(lineOf(pages, 0, "Adams, Bob"),
            QStringList({"1", "Adams, Bob", "700.00", "400.00", "300.00", "0.00", "100.00", "0.00"}));
  EXPECT_EQ(lineOf(pages, 0, "150.00"), QStringList({"700.00", "400.00", "300.00", "0.00", "150.00", "0.00"}));

  const QStringList totals = pages.texts(1);
  EXPECT_TRUE(totals.contains("T4E Audit Report - Totals"));
  EXPECT_FALSE(totals.contains("Regular"));  // no column heads on the totals page
  EXPECT_TRUE(totals.contains("AL - Alder Ltd"));
  EXPECT_EQ(lineOf(pages, 1, "Number of slips filed"), QStringList({"Number of slips filed", "2", "88"}));
  EXPECT_EQ(lineOf(pages, 1, "Number of addresses in USA"), QStringList({"Number of addresses in USA", "1"}));
  EXPECT_EQ(lineOf(pages, 1, "Regular benefits"), QStringList({"Regular benefits", "400.00", "15"}));
  EXPECT_EQ(lineOf(pages, 1, "Employment benefits"), QStringList({"Employment benefits", "300.00", "17"}));
  EXPECT_EQ(lineOf(pages, 1, "Income tax deducted"), QStringList({"Income tax deducted", "150.00", "22"}));
  EXPECT_EQ(lineOf(pages, 1, "Remittances"), QStringList({"Remittances", "149.00", "82"}));
  // No box number follows, because 1.00 is below the limit of 2.00.
  EXPECT_EQ(lineOf(pages, 1, "Difference"), QStringList({"Difference", "1.00"}));
  EXPECT_EQ(lineOf(pages, 1, "Business number"), QStringList({"Business number", "12345 6782 RP0001"}));
  EXPECT_EQ(lineOf(pages, 1, "Contact name"), QStringList({"Contact name", "Pat Lee", "76"}));
  EXPECT_EQ(lineOf(pages, 1, "Telephone"), QStringList({"Telephone", "(604) 555-1234", "78"}));
  EXPECT_EQ(lineOf(pages, 1, "Extension"), QStringList({"Extension", "12"}));
  for (const char* line : {"Alder Ltd", "Payroll", "1 Main St", "Victoria,  BC", "V8V 1A1"})
    EXPECT_TRUE(totals.contains(line)) << line;

  // Less remitted: the balance is due, box 86; the contact is then the operator's.
  ASSERT_TRUE(payers.fetchByAutoNumber(p).ok());
  // 150.00 less 140.00 is 10.00, now above the limit, so the label changes and box 86 appears.
  payers->REMITTANCE_T4.set(14000);
  payers->CONTACTDEFAULT = 1;
  ASSERT_TRUE(payers.update().ok());
  RecordingCanvas due;
  RptAuditT4E(session, context(), due);
  EXPECT_EQ(lineOf(due, 1, "BALANCE DUE"), QStringList({"BALANCE DUE", "10.00", "86"}));
  EXPECT_EQ(lineOf(due, 1, "Contact name"), QStringList({"Contact name", "Dana Whitfield", "76"}));
  EXPECT_EQ(lineOf(due, 1, "Telephone"), QStringList({"Telephone", "(604) 555-0199", "78"}));
  // The operator has no extension, so the label stands alone; the payer's 12 must not remain.
  EXPECT_EQ(lineOf(due, 1, "Extension"), QStringList({"Extension"}));
}

TEST_F(Audit, EachPayerItsDetailsAndTotalsPagesAndFrenchTitles) {
  const int32_t a = addPayer("A", "Alder Ltd", [](Payer& p) { p.REMITTANCE_T4.set(50000); });
  const int32_t b = addPayer("B", "Birch Inc", [](Payer& p) {
    p.SLIPPROV = "ZZ";
    p.SLIPCITY = "Lyon";
    p.SLIPPCODE = "69001";
    // The country is stored as the number of an entry in a code table, and the report must turn it
    // into the name.
    p.PDL_SLIPCOUNTRY = kLookupUsa;
  });
  const int32_t noSlips = addPayer("C", "Cedar Co");
  addRecipient(a, "1", "Adams, Bob", {{22, 100}});
  addRecipient(b, "1", "Brown, Cy", {{22, 100}});
  addRecipient(noSlips, "1", "Chan, Di", {{22, 100}}, false);
  tag(job::AuditReport, {a, b, noSlips});
  RecordingCanvas pages;
  RptAuditT4E(session, context(1), pages);
  // Two pages for each of the two payers with slips. The third is tagged as well but has no slip,
  // so it gets neither a details nor a totals page.
  ASSERT_EQ(pages.pageCount(), 4);
  EXPECT_TRUE(pages.texts(0).contains(QString::fromUtf8("Vérification des T4E - Détails")));
  EXPECT_TRUE(pages.texts(1).contains(QString::fromUtf8("Vérification des T4E - Totaux")));
  // Tax of 1.00 less 500.00 remitted gives -499.00, a refund with box 84.
  EXPECT_EQ(lineOf(pages, 1, "Paiement en trop"), QStringList({"Paiement en trop", "-499.00", "84"}));
  EXPECT_TRUE(pages.texts(2).contains("B - Birch Inc"));
  EXPECT_TRUE(pages.texts(2).contains(QString::fromUtf8("Vérification des T4E - Détails")));
  EXPECT_TRUE(pages.texts(3).contains("Lyon   69001"));
  EXPECT_TRUE(pages.texts(3).contains("United States"));  // the code table the report reads
  EXPECT_FALSE(pageTexts(pages).join('|').contains("Cedar Co"));
}

// Overwrites the last page of a table in a closed file with garbage.
void damageTable(const QString& path, const char* table) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // SQLite's dbstat table has a row for each page of the file with the name of its owner. Leaf
  // pages hold the rows themselves, so the highest one carries records, and damaging it leaves the
  // pages before it readable.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT max(pageno) FROM dbstat WHERE name = ? AND pagetype = 'leaf'", -1, &st,
                               nullptr),
            SQLITE_OK);
  // SQLITE_STATIC makes SQLite use the caller's text without copying it; the text outlives the
  // statement, which is finalized below.
  sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  const int page = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Page 1 holds the file header and the schema, and damage there would stop the file from opening
  // at all. An unknown table name is caught too: max() over no rows gives NULL, which is read as
  // 0.
  ASSERT_GT(page, 2);
  ASSERT_TRUE(overwritePage(path, page));
}

// A tag file damaged after 300 payers were tagged for the job.
class DamagedTags : public ReportTest {
 protected:
  void damage(int16_t job) {
    std::vector<int32_t> numbers;
    // As many tags as this spread over several pages, so the report can print some payers before
    // it reaches the damaged one.
    for (int i = 0; i < 300; ++i) {
      const int32_t p =
          addPayer(QString("P%1").arg(i, 3, 10, QChar('0')), QString("Payer %1").arg(i, 3, 10, QChar('0')));
      addRecipient(p, "1", "Adams, Bob", {{22, 100}});
      numbers.push_back(p);
    }
    {
      // The block ends the store before the page is overwritten, and the two closes below do the
      // same for the fixture's own files.
      TagStore store(session, kOperator);
      ASSERT_TRUE(store.open().ok());
      for (int32_t p : numbers) store.SetTag(job, p);
      CompletePayerTags(store, job);
    }
    payers.close();
    recipients.close();
    damageTable(dir.file(kTagFile), "TagFile");
  }
};

// The report ends at the damage, says so on its last page, and keeps its pages.
// The recipient list tells it as the report run does.
TEST_F(DamagedTags, TheRecipientListEndsMarkedIncomplete) {
  damage(job::RecipientList);
  // A new session reads from the damaged file instead of going on with what the writing session
  // holds.
  Session fresh;
  RecordingCanvas pages;
  const ReportEnding e = RptEmployeeList(fresh, context(), pages);
  ASSERT_EQ(e.kind, ReportEnding::ReadError);
  EXPECT_EQ(e.caption(), "Record Retrieval Error");
  EXPECT_TRUE(e.message().startsWith("Error: (")) << e.message().toStdString();
  EXPECT_TRUE(e.message().endsWith(") attempting to access a record from the TagFile_ file.  Returning to previous window."))
      << e.message().toStdString();
  // The payers read before the damage keep their pages; a read error must not throw away the
  // output.
  ASSERT_GT(pages.pageCount(), 0);
  // The reason wraps onto the lines it needs instead of running off the page.
  const QString last = pageTexts(pages).back().replace('|', ' ').simplified();
  // The breaks between recorded texts were replaced by blanks above, so a reason wrapped over
  // several lines can be compared as one sentence.
  EXPECT_TRUE(last.contains("Report incomplete: a record of the TagFile_ file could not be read (" +
                            e.error.errorText.simplified() + ")."))
      << last.toStdString();
  // A batch run says it in plain words: no engine code, no window's closing words.
  const QString batch = e.batchText();
  EXPECT_TRUE(batch.startsWith("Record Retrieval Error: a record of the TagFile_ file could not be read: "))
      << batch.toStdString();
  // These belong to the message shown in a window and have no place in the output of a batch run.
  for (const char* never : {"Error: (", "Returning to previous window", "(3"})
    EXPECT_FALSE(batch.contains(never)) << batch.toStdString();
}

// The audit (as the reconciliation) tells it as the file layer's message naming TagFile_.
TEST_F(DamagedTags, TheAuditEndsMarkedIncompleteWithTheFileLayersMessage) {
  damage(job::AuditReport);
  Session fresh;
  RecordingCanvas pages;
  // Run in French, so both the caption and the note on the last page must come out translated.
  const ReportEnding e = RptAuditT4E(fresh, context(1), pages);
  ASSERT_EQ(e.kind, ReportEnding::ReadError);
  EXPECT_EQ(e.caption(), "Erreur d'extraction d'enregistrement");
  EXPECT_TRUE(e.message().contains("TagFile_")) << e.message().toStdString();
  ASSERT_GT(pages.pageCount(), 0);
  EXPECT_TRUE(pageTexts(pages).back().contains("Rapport incomplet"));
}

// Records that cannot be selected end the report with its message: it does not go
// on over rows it was not meant to read.
TEST_F(Recon, RecordsThatCannotBeSelectedEndTheReport) {
  const int32_t p = addPayer("AL", "Alder Ltd");
  addRecipient(p, "1", "Adams, Bob", {{14, 100}});
  payers.close();
  recipients.close();
  QFile bad(dir.file(kTagFile));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Fills the tag file with one repeated byte, which gives it a believable size but no database
  // header.
  bad.write(QByteArray(8192, char(0x5A)));
  bad.close();
  // Registers itself when created and unregisters when destroyed, so the global pointer is cleared
  // even if an ASSERT leaves the case early. Answering false to each question declines whatever
  // the storage layer offers.
  struct Quiet : StorageReporter {
    Quiet() { setStorageReporter(this); }
    ~Quiet() override { setStorageReporter(nullptr); }
    void notify(const Status&) override {}
    bool ask(const Status&) override { return false; }
  } quiet;
  Session fresh;
  RecordingCanvas pages;
  const ReportEnding e = RptRecon(fresh, context(), {kBox14, 0, 0, 0, 0, 0}, pages);
  // The selection fails before the first record is read, which is an open error and not a read
  // error. The recipient is in the database all the same, so her absence from the pages shows that
  // the report did not run on untagged records.
  ASSERT_EQ(e.kind, ReportEnding::OpenError);
  EXPECT_EQ(e.caption(), "View Open Error");
  EXPECT_TRUE(e.message().endsWith(") attempting to open the current VIEW.  The report ends.")) << e.message().toStdString();
  EXPECT_FALSE(pageTexts(pages).join('|').contains("Adams, Bob"));
  const QString batch = e.batchText();
  EXPECT_EQ(batch.toStdString(),
            "File Access Error: File TAGFILE_ could not be opened. Error: not a data file of this program.");
  for (const char* never : {"Error: (", "The report ends", "current VIEW"})
    EXPECT_FALSE(batch.contains(never)) << batch.toStdString();
}

TEST_F(Recon, PdfReadBackPutsThePayerAndColumnsInTheirPlaces) {
  const int32_t p = addPayer("AL", "Alder Ltd");
  addRecipient(p, "1", "Adams, Bob", {{14, 123456}});
  tag(job::Reconciliation, {p});
  const QString pdf = dir.file("recon.pdf");
  {
    PdfOutput out(pdf);
    ASSERT_TRUE(RptRecon(session, context(), {kBox14, 0, 0, 0, 0, 0}, out.canvas()).complete());
    ASSERT_TRUE(out.commit()) << out.problem().toStdString();
  }
  const auto words = pdfWords(pdf);
  const PdfWord* payer = findWord(words, "Alder");
  const PdfWord* amount = findWord(words, "1,234.56");
  const PdfWord* name = findWord(words, "Adams,");
  ASSERT_TRUE(payer && amount && name);
  EXPECT_NEAR(payer->top, 250, 40);
  // The middle between the left edge of "Alder" and the right edge of "Ltd", less the offset of
  // 250, lies near 4000: the payer's name is centred, whatever its length.
  EXPECT_NEAR((payer->left + findWord(words, "Ltd")->right) / 2 - 250, 4000, 400);
  EXPECT_NEAR(name->left, 250 + 656, 20);
  // Amounts are aligned on the right, so the right edge is tested: 250 + 2950 + 840 = 4040, where
  // 840 is the distance from one column to the next.
  EXPECT_NEAR(amount->right, 250 + 2950 + 840, 20);
  EXPECT_NEAR(amount->top, 1052 + 10, 40);
  EXPECT_EQ(pdfPageCount(pdf), 1);
}

}  // namespace
