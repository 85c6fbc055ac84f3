/*
 * Runs RevCanMakeFile over small sets of tagged payers and reads the fixed-length work files back
 * byte by byte. The fixture's addPayer, addRecipient and tag prepare the data; returnRecords then
 * cuts the return file into records and types reduces them to a line of record types that shows
 * their order. Successful runs are judged by offsets inside those records, while refused and
 * cancelled runs are judged by the absence of work files. The progress callback also steers the
 * run: true lets it go on and false cancels it.
 */
#include <gtest/gtest.h>

#include "filing/filing_records.h"
#include "filing/filing_support.h"
#include "filing/work_files.h"
#include "filing/work_records.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace t4e;
using namespace t4e::filing;

namespace {

// An empty file gives no records. If the file length were not a multiple of kReturnRecordLength,
// mid would return a shorter last record, so a stray tail shows up as one record too many.
std::vector<QByteArray> returnRecords() {
  const QByteArray all = fileBytes(kReturnWorkFile);
  std::vector<QByteArray> out;
  for (qsizetype at = 0; at < all.size(); at += kReturnRecordLength) out.push_back(all.mid(at, kReturnRecordLength));
  return out;
}

// Each type is followed by a blank and the last blank is trimmed, so one transmitter, one slip and
// one summary read "915 190 391".
QByteArray types(const std::vector<QByteArray>& records) {
  QByteArray t;
  for (const QByteArray& r : records) t += recordType(r) + ' ';
  return t.trimmed();
}

}  // namespace

using MakeFile = FilingRecords;

TEST_F(MakeFile, FilesTheTaggedPayersOfTheTransmittersTypeInNameOrder) {
  const int32_t zulu = addPayer("Zulu Ltd", "1", "Z1");
  const int32_t amended = addPayer("Amended Co", "2");
  const int32_t alpha = addPayer("Alpha Inc", "1", "A1");
  const int32_t noSlips = addPayer("Beta Corp", "1");
  const int32_t alpha2 = addPayer("alpha inc", "1", "A2");  // same name: by payer number
  const int32_t untagged = addPayer("Aaron Ltd", "1");
  addRecipient(zulu, "Young", 5000);
  addRecipient(amended, "Xavier", 100);
  addRecipient(alpha, "Smith", 123456);
  addRecipient(alpha, "Jones", 1, [](Employee& e) { e.PRINT_T4E = 0; });  // no slip: not filed
  addRecipient(alpha, "Brown", 99, [](Employee& e) { e.T4E_24_NONRESIDENTTAX.set(1000); });
  addRecipient(noSlips, "Nobody", 0, [](Employee& e) { e.PRINT_T4E = 0; });
  addRecipient(alpha2, "White", 7);
  addRecipient(untagged, "Grey", 7);
  tag(zulu, "Zulu Ltd");
  tag(amended, "Amended Co");
  tag(alpha2, "alpha inc");
  tag(alpha, "Alpha Inc");
  tag(noSlips, "Beta Corp");
  tag(untagged, "Aaron Ltd", 2);     // another operator's tag
  tag(untagged, "Aaron Ltd", 1, 3);  // another job's tag

  std::vector<std::pair<int64_t, int64_t>> steps;
  // The callback has to return true, since false would cancel the run and leave nothing to
  // examine.
  const MakeFileOutcome o = RevCanMakeFile(session, [&](int64_t d, int64_t t) {
    steps.emplace_back(d, t);
    return true;
  });
  ASSERT_TRUE(o.ok()) << o.text(0).toStdString();
  EXPECT_EQ(o.summaries, 3);
  EXPECT_EQ(o.slips, 4);
  // Progress counts the 5 tag rows and the 7 recipients of the tagged payers
  // (read, or passed over with a payer of another data type), never going back.
  EXPECT_EQ(steps.back(), std::make_pair(int64_t(12), int64_t(12)));
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i - 1].first, steps[i].first);

  const std::vector<QByteArray> recs = returnRecords();
  // The transmitter record comes first, then each payer's slips followed by that payer's summary.
  // Beta Corp has no slip to file and leaves neither a slip nor a summary.
  EXPECT_EQ(types(recs), "915 190 190 391 190 391 190 391");
  // The last six digits are the number of summaries, here 3.
  EXPECT_EQ(recs[0].left(19), "915OMM0123451000003");
  EXPECT_EQ(recs[0].mid(167, 15), "BCCANV6B1A1    ");
  // Smith stands before Brown: the payers are sorted by name, but the recipients of a payer keep
  // the order in which they were added.
  EXPECT_EQ(recs[1].mid(3, 5), "Smith");
  EXPECT_EQ(recs[2].mid(3, 5), "Brown");
  EXPECT_EQ(recs[3].mid(18, 9), "Alpha Inc");
  EXPECT_EQ(recs[3].mid(247, 8), "00000020");  // two slips, report code 0
  // Smith's 123456 and Brown's 99 make 123555. Jones's 1 is missing from the sum because that
  // recipient has no slip.
  EXPECT_EQ(recs[3].mid(255, 13), "0000000123555");
  EXPECT_EQ(recs[3].mid(359, 13), "0000000001000");
  EXPECT_EQ(recs[3].mid(211, 32), "Kim Lee               6045550111");  // the operator is the contact
  EXPECT_EQ(recs[5].mid(18, 9), "alpha inc");
  EXPECT_EQ(recs[7].mid(18, 8), "Zulu Ltd");

  const QByteArray sums = fileBytes(kSummaryWorkFile);
  ASSERT_EQ(sums.size(), 3 * kSummaryRecordLength);
  // A summary work record starts with the 432 bytes of the return's own summary record; the payer
  // number that the return does not carry follows in the bytes after it.
  EXPECT_EQ(sums.left(432), recs[3]);
  EXPECT_EQ(sums.mid(432, 100), QByteArray(89, ' ') + "A1      001");
  EXPECT_TRUE(QFile::exists(kSlipWorkFile));
  EXPECT_EQ(QFileInfo(kSlipWorkFile).size(), 0);
  // One transmitter record, four slips and three summaries make eight records.
  EXPECT_EQ(o.bytes, 8 * 432);

  // The work file converts into a well-formed return.
  ASSERT_TRUE(RevCanMakeT4EXML(kReturnWorkFile, dir.file("r.xml"), "48151623").ok());
  EXPECT_EQ(xmllintErrors(dir.file("r.xml")), "");
  EXPECT_EQ(fileBytes(dir.file("r.xml")).count("<Return>"), 3);
}

TEST_F(MakeFile, OneLargePayerMovesTheProgressBeforeItIsDone) {
  const int32_t big = addPayer("Big Ltd", "1");
  {
    File<Employee> keepOpen(session, recipientFileName);  // no file opens inside a change
    ASSERT_TRUE(keepOpen.open().ok());
    File<Payer> keepPayers(session, payerFileName);  // the counters change with the recipients
    ASSERT_TRUE(keepPayers.open().ok());
    Transaction t(session);
    for (int i = 0; i < 1000; ++i) addRecipient(big, QString("R%1").arg(i, 4, 10, QChar('0')), 100);
    ASSERT_TRUE(t.commit().ok());
  }
  tag(big, "Big Ltd");
  int64_t firstDone = -1, firstTotal = 0;
  const MakeFileOutcome o = RevCanMakeFile(session, [&](int64_t d, int64_t t) {
    // Only the first call is kept, because a run that reported nothing until the payer was
    // finished would also end at the right total.
    if (firstDone < 0) {
      firstDone = d;
      firstTotal = t;
    }
    return true;
  });
  ASSERT_TRUE(o.ok()) << o.text(0).toStdString();
  // One tag row and 1000 recipients.
  EXPECT_EQ(firstTotal, 1001);
  EXPECT_GT(firstDone, 0);
  EXPECT_LT(firstDone, firstTotal);  // a step inside the payer, not only at its end
}

TEST_F(MakeFile, NoMatchingPayerGivesTheTransmitterRecordAlone) {
  const int32_t amended = addPayer("Amended Co", "2");
  addRecipient(amended, "Xavier", 100);
  tag(amended, "Amended Co");
  // A work file left by an earlier run must be gone afterwards even though this run has nothing to
  // put in its place.
  ASSERT_TRUE(writeFileBytes("TERCTTAX.004", "an earlier run"));
  const MakeFileOutcome o = RevCanMakeFile(session);
  ASSERT_TRUE(o.ok());
  const std::vector<QByteArray> recs = returnRecords();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].mid(13, 6), "000000");
  EXPECT_EQ(QFileInfo(kSummaryWorkFile).size(), 0);
  EXPECT_FALSE(QFile::exists("TERCTTAX.004"));
}

TEST_F(MakeFile, ATaggedPayerTheJobListHidesIsNeverFiled) {
  // Tag rows made some other way than through the job-7 list (a pre-tag, an
  // older run): only the payers the list shows go into the return.
  const struct {
    const char* name;
    std::function<void(Payer&)> change;
  } hidden[] = {
      {"Last Year Co", [](Payer& p) { p.YEAR = "2011"; }},
      {"Paper Co", [](Payer& p) { p.FILINGMETHOD = "1"; }},
      {"No Slips Co", [](Payer& p) { p.NUMBERSLIPST4E = 0; }},
  };
  File<Payer> payers(session, payerFileName);
  ASSERT_TRUE(payers.open().ok());
  for (const auto& h : hidden) {
    const int32_t p = addPayer(h.name);
    addRecipient(p, "Yves", 100);
    // The payer is read after addRecipient because adding a recipient changes the payer's
    // counters. An older copy written back would undo that, and a zero slip count set earlier
    // would be counted up again.
    ASSERT_TRUE(payers.fetchByAutoNumber(p).ok());
    h.change(payers.rec);
    ASSERT_TRUE(payers.update().ok());
    tag(p, h.name);
  }
  const int32_t listed = addPayer("Listed Co");
  addRecipient(listed, "Zoe", 100);
  tag(listed, "Listed Co");
  const MakeFileOutcome o = RevCanMakeFile(session);
  ASSERT_TRUE(o.ok());
  EXPECT_EQ(o.summaries, 1);
  EXPECT_EQ(types(returnRecords()), "915 190 391");
}

TEST_F(MakeFile, SlipRecordsFollowTheRecipientsBoxesAndAddresses) {
  const int32_t p = addPayer("Alpha Inc");
  addRecipient(p, "Seven", 100, [](Employee& e) {
    for (auto* d : {&e.T4E_18_TAXEXEMPTBENEFITS, &e.T4E_24_NONRESIDENTTAX})
      d->set(100);
    for (auto* d : {&e.T4E_26_OVERPAYMENTREPAID, &e.T4E_27_REVERSAL_INCOMETAX, &e.T4E_30_TOTALREPAYMENT,
                    &e.T4E_33_CONSOLIDATEDREVENUE, &e.T4E_36_QUEPARENTAL})
      d->set(200);
  });
  // A negative box 33 does not refuse the run: it is left out of the slip, and zeros follow box
  // 26. Box 14 or box 22 below zero does stop a run.
  addRecipient(p, "Negative", 100, [](Employee& e) {
    e.T4E_33_CONSOLIDATEDREVENUE.set(-500);
    e.T4E_26_OVERPAYMENTREPAID.set(300);
  });
  addRecipient(p, "American", 100, [](Employee& e) {
    e.PROV = "NY";
    e.COUNTRY_CODE = "USA";
    e.PCODE = "142 01";
  });
  tag(p, "Alpha Inc");
  ASSERT_TRUE(RevCanMakeFile(session).ok());
  const std::vector<QByteArray> recs = returnRecords();
  ASSERT_EQ(types(recs), "915 190 190 190 391");
  // Each entry is two digits of box number and nine digits of cents, so 18000000100 is box 18 with
  // 1.00. The 66 characters hold six such entries.
  EXPECT_EQ(recs[1].mid(261, 66), QByteArray("18000000100" "24000000100" "26000000200"
                                             "27000000200" "30000000200" "33000000200"));
  EXPECT_EQ(recs[1].mid(129, 10), "M4C1B5    ");  // Canadian: the blank goes
  EXPECT_EQ(recs[2].mid(261, 22), QByteArray("26000000300" "00000000000"));
  EXPECT_EQ(recs[3].mid(124, 15), "NYUSA142 01    ");  // United States: kept
}

TEST_F(MakeFile, AnAmountTheWorkFileCannotCarryStopsBeforeAnythingIsWritten) {
  const int32_t a = addPayer("Alpha Inc", "1", "A1");
  const int32_t b = addPayer("Beta Corp", "1", "B1");
  // Alpha Inc comes first by name and has nothing wrong, so the refusal at Beta Corp shows that
  // the good payer's records do not reach the disk either.
  addRecipient(a, "Fine", 100);
  addRecipient(b, "Smith, Ann", 100, [](Employee& e) {
    e.USER_ID = "E42";
    e.T4E_22_INCOMETAX.set(-2500);
  });
  tag(a, "Alpha Inc");
  tag(b, "Beta Corp");
  const MakeFileOutcome o = RevCanMakeFile(session);
  ASSERT_EQ(o.result, MakeFileOutcome::Refused);
  EXPECT_EQ(o.problem.box, 22);
  EXPECT_EQ(o.text(0),
            "Payer Beta Corp (B1), recipient Smith, Ann (E42): box 22 holds -25.00. The return cannot carry "
            "a negative amount.|No file was written. Correct the data and make the file again.");
  for (const QString& f : workFileNames()) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
  // The filter matches any name that contains TERCTTAX, so it also catches files that
  // workFileNames does not list.
  EXPECT_TRUE(filesIn(dir.path()).filter("TERCTTAX").isEmpty());
}

TEST_F(MakeFile, CancelLeavesNoWorkFile) {
  const int32_t a = addPayer("Alpha Inc");
  const int32_t b = addPayer("Beta Corp");
  addRecipient(a, "One", 100);
  addRecipient(b, "Two", 100);
  tag(a, "Alpha Inc");
  tag(b, "Beta Corp");
  // The answer turns to false as soon as one unit is done, which cancels the run at its first
  // reported progress.
  const MakeFileOutcome o = RevCanMakeFile(session, [](int64_t done, int64_t) { return done < 1; });
  EXPECT_EQ(o.result, MakeFileOutcome::Cancelled);
  EXPECT_EQ(o.text(0), "The filing run was cancelled.|No return was written and no report was printed.");
  for (const QString& f : workFileNames()) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
  EXPECT_EQ(filesIn(dir.path()).filter(QRegularExpression("^(TERCTTAX|RCS)")), QStringList());
}
