/*
 * Takes a filing from tagged payer to printed report and looks at what is on disk afterwards. Each
 * test stores a payer with a recipient or two, tags the payer and calls makeReturn, whose result
 * gives the path of the XML or the words of the refusal. The tests that succeed then build a
 * report context and print from kSummaryWorkFile, so the reports have to come after makeReturn.
 * Amounts are stored in cents and shown in dollars.
 */
#include <gtest/gtest.h>

#include "filing/filing_records.h"
#include "filing/filing_reports.h"
#include "filing/filing_run.h"
#include "filing/filing_support.h"
#include "filing/work_files.h"
#include "pg_server.h"
#include "printing/report_recording.h"

using namespace t4e;
using namespace t4e::filing;

using FilingRun = FilingRecords;

TEST_F(FilingRun, MakesTheReturnInTheDataDirectoryThenTheReportsReadTheSummaries) {
  const int32_t p = addPayer("Alpha Inc", "1", "A1");
  addRecipient(p, "Smith", 123456);
  addRecipient(p, "Jones", 100);
  tag(p, "Alpha Inc");
  // The relative name here and dir.file("data/") below must mean the same folder, so the scratch
  // directory has to be the working directory.
  QDir().mkdir("data");
  globals().update([&](GlobalValues& g) { g.dataPath = dir.file("data/"); });
  const ReturnMade made = makeReturn(session, "T4E-2012-48151623-001.xml");
  ASSERT_TRUE(made.ok()) << made.text(0).toStdString();
  EXPECT_EQ(made.xmlPath, dir.file("data/T4E-2012-48151623-001.xml"));
  EXPECT_EQ(filesIn(dir.file("data")), QStringList({"T4E-2012-48151623-001.xml"}));
  EXPECT_EQ(xmllintErrors(made.xmlPath), "");
  EXPECT_TRUE(fileBytes(made.xmlPath).contains("      <sbmt_ref_id>48151623</sbmt_ref_id>\r\n"));

  const FilingReportContext c = filingReportContext(session, "T4E-2012-48151623-001.xml");
  EXPECT_EQ(c.transmitter->NAME01.str(), "Northern Payroll Services");
  report::RecordingCanvas internal, transmittal;
  ASSERT_TRUE(RevCanRptInternal(kSummaryWorkFile, c, internal).ok());
  ASSERT_TRUE(RevCanRptTransmittal(kSummaryWorkFile, c, transmittal).ok());
  EXPECT_TRUE(internal.find(0, "Alpha Inc"));
  // Both slips are in the sum: 123456 + 100 = 123556 cents.
  EXPECT_TRUE(internal.find(0, "1,235.56"));
  EXPECT_TRUE(transmittal.find(0, "T4E-2012-48151623-001.xml"));
  EXPECT_TRUE(transmittal.find(0, dir.file("data")));  // the location, without its separator
}

TEST_F(FilingRun, ARefusedWorkFileMakesNoReturn) {
  const int32_t p = addPayer("Alpha Inc");
  // Minus 100 cents in box 14 is what the refusal quotes as -1.00.
  addRecipient(p, "Smith", -100);
  tag(p, "Alpha Inc");
  ASSERT_TRUE(writeFileBytes("T4E-2012-48151623-001.xml", "an earlier return"));
  const ReturnMade made = makeReturn(session, "T4E-2012-48151623-001.xml");
  EXPECT_FALSE(made.ok());
  EXPECT_EQ(made.work.result, MakeFileOutcome::Refused);
  EXPECT_EQ(made.caption(0), "Return Not Made");
  EXPECT_TRUE(made.text(0).contains("box 14 holds -1.00"));
  EXPECT_EQ(fileBytes("T4E-2012-48151623-001.xml"), "an earlier return");  // the conversion never ran
}

TEST_F(FilingRun, OnAServerLocationTheReturnGoesToTheStationsReturnsFolder) {
  const QString location = useFreshServerOffice();
  if (location.isEmpty()) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
  const int32_t p = addPayer("Alpha Inc", "1", "A1");
  addRecipient(p, "Smith", 123456);
  tag(p, "Alpha Inc");
  const ReturnMade made = makeReturn(session, "T4E-2012-48151623-001.xml");
  ASSERT_TRUE(made.ok()) << made.text(0).toStdString();
  // section('#', 1) keeps what follows the first # of the server location, and that part names the
  // folder under returns/.
  const QString folder = dir.file("returns/" + location.section('#', 1) + "/");
  EXPECT_EQ(made.xmlPath, folder + "T4E-2012-48151623-001.xml");
  EXPECT_EQ(xmllintErrors(made.xmlPath), "");
  const FilingReportContext c = filingReportContext(session, "T4E-2012-48151623-001.xml");
  report::RecordingCanvas transmittal;
  ASSERT_TRUE(RevCanRptTransmittal(kSummaryWorkFile, c, transmittal).ok());
  EXPECT_TRUE(transmittal.find(0, folder.chopped(1)));  // the folder the operator sends it from
}
