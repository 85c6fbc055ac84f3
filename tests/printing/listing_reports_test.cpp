/*
 * Checks the payer status and employee list reports, and the wording helpers for payers, against
 * exact texts and positions on a RecordingCanvas. A report test adds payers and recipients through
 * ReportTest, runs a report with a context, and then looks up texts, whole lines or shading bars
 * on the recorded pages. The context arguments choose the language (1 is French), the order (2 is
 * by identifier) and whether lines are shaded. The employee list prints tagged payers, so its
 * tests also have to tag them for the right job and operator before the run.
 */
#include <gtest/gtest.h>

#include "printing/listing_reports.h"
#include "printing/report_texts.h"
#include "reports/report_fixture.h"
#include "selection/job_codes.h"

using namespace t4e;
using namespace t4e::report;
using t4e::testing::ReportTest;

namespace {

TEST(PayerTexts, FilingMethodAndDataTypeInBothLanguages) {
  struct Case {
    const char* method;
    const char* filing;
    const char* done;
    const char* filingFr;
    const char* doneFr;
  };
  // Methods 1 and 2 are paper, 3 and 4 Internet, and the even one of each pair means done. A blank
  // or unknown method reads as paper and done, the same as "2".
  const Case cases[] = {{"1", "Paper", "No", "Papier", "Non"},       {"2", "Paper", "Yes", "Papier", "Oui"},
                        {"3", "Internet", "No", "Internet", "Non"},  {"4", "Internet", "Yes", "Internet", "Oui"},
                        {"", "Paper", "Yes", "Papier", "Oui"},       {"x", "Paper", "Yes", "Papier", "Oui"}};
  for (const Case& c : cases) {
    Payer p;
    p.FILINGMETHOD = c.method;
    EXPECT_EQ(filingStatusText(p, 0), c.filing) << c.method;
    EXPECT_EQ(filingDoneText(p, 0), c.done) << c.method;
    EXPECT_EQ(filingStatusText(p, 1), QString::fromUtf8(c.filingFr)) << c.method;
    EXPECT_EQ(filingDoneText(p, 1), QString::fromUtf8(c.doneFr)) << c.method;
  }
  struct Type {
    const char* code;
    const char* word;
    const char* wordFr;
    const char* heading;
    const char* headingFr;
  };
  // A blank code counts as "1". The French word for it is the same as the English one, so the
  // heading's first part is what shows the language there.
  const Type types[] = {
      {"", "Original", "Original", "Data Type - Original", "Données - Original"},
      {"1", "Original", "Original", "Data Type - Original", "Données - Original"},
      {"2", "Amended", "Modifié", "Data Type - Amended", "Données - Modifié"},
      {"3", "Cancelled", "Annulé", "Data Type - Cancelled", "Données - Annulé"},
  };
  for (const Type& t : types) {
    Payer p;
    p.DATAORGAMCXL = t.code;
    EXPECT_EQ(dataTypeWord(p, 0), t.word);
    EXPECT_EQ(dataTypeWord(p, 1), QString::fromUtf8(t.wordFr));
    EXPECT_EQ(dataTypeHeading(p, 0), t.heading);
    EXPECT_EQ(dataTypeHeading(p, 1), QString::fromUtf8(t.headingFr));
  }
  // Without an identifier the heading is the name alone, with no leading dash.
  Payer p;
  p.SLIPNAME_01 = "Acme";
  EXPECT_EQ(payerHeading(p), "Acme");
  p.USER_ID = "AC1";
  EXPECT_EQ(payerHeading(p), "AC1 - Acme");
  p.YEAR = "2012";
  EXPECT_EQ(taxYearText(p, 1), QString::fromUtf8("Année d'imposition - 2012"));
}

class PayerStatus : public ReportTest {};

TEST_F(PayerStatus, LinesAndTotalsInNameOrIdentifierOrder) {
  // The second name, contact and phone are the same for all three payers, so the lines differ just
  // in what each call passes.
  auto payer = [&](const char* id, const char* name, int16_t slips, int16_t onFile, const char* method) {
    addPayer(id, name, [&](Payer& p) {
      p.NUMBERSLIPST4E = slips;
      p.NUMBERONFILE = onFile;
      p.FILINGMETHOD = method;
      p.SLIPNAME_02 = "Division";
      p.CONTACTNAME = "Pat Lee";
      p.CONTACTPHONE.set(6045551234);
    });
  };
  // Names and identifiers sort differently on purpose: by name the order is Z1, A2, M3, and by
  // identifier it is A2, M3, Z1.
  payer("Z1", "Alder Ltd", 5, 6, "1");
  payer("A2", "Birch Inc", 0, 0, "4");
  payer("M3", "Cedar Co", 12, 15, "3");

  RecordingCanvas byName;
  ASSERT_TRUE(RptPayerStatus(session, context(), byName).complete());
  EXPECT_EQ(byName.jobName(), "RptPayerStatus");
  ASSERT_EQ(byName.pageCount(), 1);
  // The number on file is printed before the slips, so "6", "5" is the reverse of the argument
  // order above. Both names are joined in one column.
  EXPECT_EQ(lineOf(byName, 0, "Z1"),
            QStringList({"Z1", "Alder Ltd Division", "Pat Lee", "(604) 555-1234", "Paper", "No", "6", "5", "Original"}));
  EXPECT_EQ(lineOf(byName, 0, "A2"), QStringList({"A2", "Birch Inc Division", "Pat Lee", "(604) 555-1234", "Internet",
                                                  "Yes", "0", "0", "Original"}));
  // The totals add up as 6 + 0 + 15 = 21 on file and 5 + 0 + 12 = 17 slips, in the same column
  // order as the lines.
  EXPECT_EQ(lineOf(byName, 0, "Payers"), QStringList({"3", "Payers", "Totals", "21", "17"}));
  EXPECT_LT(byName.find(0, "Z1")->box.top(), byName.find(0, "A2")->box.top());
  EXPECT_EQ(byName.find(0, "Date:")->box.topLeft(), QPoint(250 + 52, 250));
  // The date and time are compared as literals, so the context has to supply a fixed moment rather
  // than the current one.
  EXPECT_EQ(byName.find(0, "5 Feb 2013")->box.left(), 250 + 396);
  EXPECT_EQ(byName.find(0, "09:07:03")->align, Align::Right);
  EXPECT_EQ(byName.find(0, "Payer Status Report - T4E")->align, Align::Center);
  EXPECT_EQ(byName.find(0, "Page    1")->box.topLeft(), QPoint(250 + 3594, 10500 + 31));

  RecordingCanvas byId;
  ASSERT_TRUE(RptPayerStatus(session, context(0, 2), byId).complete());
  EXPECT_LT(byId.find(0, "A2")->box.top(), byId.find(0, "M3")->box.top());
  EXPECT_LT(byId.find(0, "M3")->box.top(), byId.find(0, "Z1")->box.top());

  // French: the computed values change, the headings do not.
  RecordingCanvas fr;
  ASSERT_TRUE(RptPayerStatus(session, context(1), fr).complete());
  // The first four texts, identifier to phone, do not depend on the language and are skipped.
  EXPECT_EQ(lineOf(fr, 0, "Z1").mid(4), QStringList({"Papier", "Non", "6", "5", "Original"}));
  EXPECT_TRUE(fr.find(0, "Payer Status Report - T4E"));
  EXPECT_TRUE(fr.find(0, "Totals"));
}

TEST_F(PayerStatus, ShadesEveryFourthLineOnlyWhenAsked) {
  // Single digits keep name order and number order the same, so the fourth and eighth lines are P4
  // and P8.
  for (int i = 1; i <= 9; ++i) addPayer(QString("P%1").arg(i), QString("Payer %1").arg(i));
  RecordingCanvas shaded, plain;
  RptPayerStatus(session, context(), shaded);
  RptPayerStatus(session, context(0, 1, false), plain);
  const std::vector<int> bars = barTops(shaded, 0);
  ASSERT_EQ(bars.size(), 2u);
  // A bar starts 10 units above the text it lies behind.
  EXPECT_EQ(bars[0] + 10, shaded.find(0, "P4")->box.top());
  EXPECT_EQ(bars[1] + 10, shaded.find(0, "P8")->box.top());
  EXPECT_TRUE(barTops(plain, 0).empty());
}

TEST_F(PayerStatus, WithoutPayersStillOnePageWithHeaderAndFooter) {
  RecordingCanvas pages;
  const ReportEnding e = RptPayerStatus(session, context(), pages);
  EXPECT_TRUE(e.complete());
  ASSERT_EQ(pages.pageCount(), 1);
  EXPECT_TRUE(pages.find(0, "Payer Status Report - T4E"));
  EXPECT_TRUE(pages.find(0, "Page    1"));
  // An empty listing still counts as complete and prints its totals line, with zeros.
  EXPECT_EQ(lineOf(pages, 0, "Payers"), QStringList({"0", "Payers", "Totals", "0", "0"}));
}

TEST_F(PayerStatus, CancelledReportSaysSoOnItsLastPageAndPrintsNoTotals) {
  // Identifiers are padded to two digits so that their text order is also their number order;
  // otherwise P10 would come before P2 and the check on P50 and P51 would mean nothing.
  for (int i = 1; i <= 60; ++i) addPayer(QString("P%1").arg(i, 2, 10, QChar('0')), QString("Payer %1").arg(i));
  int asked = 0;
  RecordingCanvas pages;
  // The callback agrees once and refuses the second time. That refusal takes effect after the 50th
  // payer, so P50 is on the last page and P51 is not.
  const ReportEnding e = RptPayerStatus(session, context(0, 2), pages, [&](int64_t, int64_t) { return ++asked < 2; });
  EXPECT_EQ(e.kind, ReportEnding::Cancelled);
  EXPECT_FALSE(e.complete());
  const QString last = pageTexts(pages).back();
  EXPECT_TRUE(last.contains("Report incomplete: cancelled by the operator.")) << last.toStdString();
  EXPECT_FALSE(last.contains("Totals"));
  EXPECT_TRUE(last.contains("P50"));
  EXPECT_FALSE(last.contains("P51"));

  RecordingCanvas french;
  // Refusing at the first call gives the same notice, here in the language of the context.
  RptPayerStatus(session, context(1), french, [](int64_t, int64_t) { return false; });
  EXPECT_TRUE(pageTexts(french).back().contains(QString::fromUtf8("Rapport incomplet : annulé par l'opérateur.")));
}

class EmployeeList : public ReportTest {};

TEST_F(EmployeeList, EachPayerFromANewPageUnderItsOwnHeader) {
  const int32_t a = addPayer("AL", "Alder Ltd", [](Payer& p) { p.DATAORGAMCXL = "2"; });
  const int32_t b = addPayer("", "Birch Inc");
  const int32_t empty = addPayer("EM", "Aspen Empty");
  const int32_t other = addPayer("OT", "Other Job");
  addRecipient(a, "2", "Young, Ann", {}, true, [](Employee& e) {
    // Eight digits, because the leading zero is lost in a number. The report has to pad it back to
    // nine and print 046-454-286.
    e.SIN_1 = 46454286;
    e.ADDR_01 = "1 Main St";
    e.CITY = "Victoria";
    e.PROV = "BC";
    e.PCODE = "V8V 1A1";
    e.PDL_COUNTRY = kLookupCanada;
  });
  addRecipient(a, "1", "Adams, Bob", {}, false, [](Employee& e) { e.PDL_COUNTRY = 99999; });
  addRecipient(b, "9", "Chan, Cy");
  addRecipient(other, "5", "Not, Listed");
  // "Other Job" is tagged for another job by this operator and for this job by another operator.
  // Both the job and the operator have to match, so neither tag may bring it into the list.
  tag(job::RecipientList, {a, b, empty});
  tag(job::Reconciliation, {other});
  tag(job::RecipientList, {other}, kOperator + 1);

  RecordingCanvas pages;
  ASSERT_TRUE(RptEmployeeList(session, context(), pages).complete());
  EXPECT_EQ(pages.jobName(), "RptEmployeeList");
  // Three payers are tagged but two pages come out, since "Aspen Empty" has no recipients and
  // starts no page.
  ASSERT_EQ(pages.pageCount(), 2);
  // Page 1: Alder (tagged payer without recipients shows nowhere).
  const QStringList first = pages.texts(0);
  EXPECT_TRUE(first.contains("AL - Alder Ltd"));
  EXPECT_TRUE(first.contains("Data Type - Amended"));
  EXPECT_TRUE(first.contains("Tax year - 2012"));
  EXPECT_FALSE(pageTexts(pages).join('|').contains("Aspen Empty"));
  EXPECT_FALSE(pageTexts(pages).join('|').contains("Not, Listed"));
  // By name: Adams (no slip, still listed) before Young; an unknown country is blank.
  EXPECT_LT(pages.find(0, "Adams, Bob")->box.top(), pages.find(0, "Young, Ann")->box.top());
  // A recipient takes two printed lines: identifier, name, street, city and province on the first,
  // then the number, country and postal code on the second.
  EXPECT_EQ(lineOf(pages, 0, "Young, Ann"), QStringList({"2", "Young, Ann", "1 Main St", "Victoria", "BC"}));
  EXPECT_EQ(lineOf(pages, 0, "046-454-286"), QStringList({"046-454-286", "Canada", "V8V 1A1"}));
  EXPECT_TRUE(pages.texts(0).contains("1"));
  // The second recipient of the payer is shaded.
  const std::vector<int> bars = barTops(pages, 0);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0] + 10, pages.find(0, "Young, Ann")->box.top());
  // Page 2: Birch, under its own name alone (blank identifier).
  EXPECT_TRUE(pages.texts(1).contains("Birch Inc"));
  EXPECT_FALSE(pages.texts(1).contains("AL - Alder Ltd"));
  EXPECT_TRUE(pages.texts(1).contains("Chan, Cy"));
  EXPECT_EQ(pages.find(1, "Page    2")->box.topLeft(), QPoint(250 + 3604, 10500 + 31));

  // By identifier: the recipients inside a payer follow their identifiers.
  RecordingCanvas byId;
  RptEmployeeList(session, context(0, 2), byId);
  EXPECT_LT(byId.find(0, "Adams, Bob")->box.top(), byId.find(0, "Young, Ann")->box.top());
  // Adams and Young stand in the same order by name and by identifier. Zed is last by name but has
  // identifier "0", so only ordering by identifier puts this recipient first.
  addRecipient(a, "0", "Zed, Zoe");
  RecordingCanvas again;
  RptEmployeeList(session, context(0, 2), again);
  EXPECT_LT(again.find(0, "Zed, Zoe")->box.top(), again.find(0, "Adams, Bob")->box.top());
  // Birch has a blank identifier, which would sort before "AL", yet it stays on the second page:
  // this order rearranges recipients inside a payer, not the payers.
  EXPECT_TRUE(again.texts(1).contains("Birch Inc"));
}

TEST_F(EmployeeList, FrenchHeadingsAndCountry) {
  const int32_t a = addPayer("AL", "Alder Ltd", [](Payer& p) { p.DATAORGAMCXL = "3"; });
  addRecipient(a, "1", "Young, Ann", {}, true, [](Employee& e) { e.PDL_COUNTRY = kLookupUsa; });
  tag(job::RecipientList, {a});
  // The country name comes from a code table, so the globals have to point to the French one as
  // well; the context's language covers the report's own wording.
  globals().update([](GlobalValues& g) { g.language = 1; g.lookupName = kFrenchLookup; });
  RecordingCanvas pages;
  RptEmployeeList(session, context(1), pages);
  const QStringList t = pages.texts(0);
  // Unlike the payer status report, this one translates its headings too.
  for (const char* text : {"Liste des Employés", "Heure:", "Identité", "Employé & NAS", "Adresse", "Ville", "Pays",
                           "Province", "Code Postal", "Données - Annulé", "Année d'imposition - 2012"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(text))) << text;
  EXPECT_TRUE(t.contains(QString::fromUtf8("États-Unis"))) << t.join(QChar(124)).toStdString();
}

TEST_F(EmployeeList, ProgressCountsTheOperatorsJobRowsOnly) {
  std::vector<int32_t> mine;
  for (int i = 0; i < 3; ++i) mine.push_back(addPayer(QString("P%1").arg(i), QString("Payer %1").arg(i)));
  // Forty recipients under one payer and none under the others: progress has to stay within its
  // total during a long payer and still finish when payers have nothing to list.
  for (int i = 0; i < 40; ++i) addRecipient(mine[0], QString::number(i), QString("Name %1").arg(i, 2, 10, QChar('0')));
  tag(job::RecipientList, {mine[0], mine[1], mine[2]});
  tag(job::Reconciliation, {mine[0], mine[1]});
  tag(job::RecipientList, {mine[0], mine[1]}, kOperator + 1);
  std::vector<std::pair<int64_t, int64_t>> seen;
  RecordingCanvas pages;
  RptEmployeeList(session, context(), pages, [&](int64_t done, int64_t total) {
    seen.emplace_back(done, total);
    return true;
  });
  ASSERT_FALSE(seen.empty());
  for (const auto& [done, total] : seen) {
    // Each payer queued for this job and operator counts as 1000 steps. Counting all seven tags
    // would give 7000 instead of 3000.
    EXPECT_EQ(total, 3 * 1000);
    EXPECT_LE(done, total);
  }
  // The last report has to reach the total exactly, so a progress display ends full.
  EXPECT_EQ(seen.back().first, seen.back().second);
}

}  // namespace
