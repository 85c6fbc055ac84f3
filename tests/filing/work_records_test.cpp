/*
 * Pins the byte layout of the three work records, the text put into their fields, and how work
 * files are written and deleted. The layout tests compare field names, offsets and record lengths
 * with hand-entered figures, so a shifted field fails by name. The file tests work in a scratch
 * directory and compare the full directory listing, which also shows up stray temporary files. A
 * writer is opened, appended to and then either committed or discarded.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "filing/filing_support.h"
#include "filing/work_files.h"
#include "filing/work_records.h"
#include "test_support.h"

using namespace t4e::filing;

namespace {

// Searches by name rather than by enum, so the offsets are checked independently of the enum
// order. A name not in the table gives -1, which matches no expected offset and so fails the
// comparison.
int offsetOf(const WorkLayout& l, const char* name) {
  for (const WorkField& f : l.fields)
    if (QByteArray(f.name) == name) return f.offset;
  return -1;
}

}  // namespace

TEST(WorkRecords, FieldsSitAtTheOffsetsOfTheFormat) {
  struct Case { const WorkLayout& layout; const char* field; int offset; };
  // The slip's note pairs lie 11 bytes apart, a two-byte code before its amount: code 1 at 261,
  // code 2 at 272 with its amount at 274, and five steps on, code 6 at 316 with its amount at 318.
  const Case cases[] = {
      {rctLayout(), "RCT:TRANSMITTERNUMERIC", 6}, {rctLayout(), "RCT:SUMMARYCOUNT", 13},
      {rctLayout(), "RCT:CITY", 139},            {rctLayout(), "RCT:TECHPHONE", 204},
      {rctLayout(), "RCT:TECHEMAIL", 215},       {rctLayout(), "RCT:FILLER", 275},
      {slipLayout(), "SLIP:SIN_1", 139},         {slipLayout(), "SLIP:REPORTCODE", 183},
      {slipLayout(), "SLIP:FILLER_02", 223},     {slipLayout(), "SLIP:AMENDMENTCODE", 259},
      {slipLayout(), "SLIP:NOTECODE01", 261},    {slipLayout(), "SLIP:NOTEAMT02", 274},
      {slipLayout(), "SLIP:NOTECODE06", 316},    {slipLayout(), "SLIP:NOTEAMT06", 318},
      {slipLayout(), "SLIP:T4E_21_TUITIONNONTAXABLE", 336}, {slipLayout(), "SLIP:FILLER", 345},
      {sumsLayout(), "SUMS:SLIPCITY", 168},      {sumsLayout(), "SUMS:ACCTGPHONE", 233},
      {sumsLayout(), "SUMS:NUMBERSLIPS", 247},   {sumsLayout(), "SUMS:T4E_24_NONRESIDENTTAX", 359},
      {sumsLayout(), "SUMS:T4E_21_TUITIONNONTAXABLE", 411}, {sumsLayout(), "SUMS:VEMBAFILLER", 432},
      {sumsLayout(), "SUMS:VEMBAPAYERUSER_ID", 521}, {sumsLayout(), "SUMS:VEMBARCTDISKNUMBER", 529},
  };
  for (const Case& c : cases) EXPECT_EQ(offsetOf(c.layout, c.field), c.offset) << c.field;
  EXPECT_EQ(rctLayout().length, 432);
  EXPECT_EQ(slipLayout().length, 432);
  // The summary is 100 bytes longer than the other two; its VEMBAFILLER starts at 432, just where
  // they end.
  EXPECT_EQ(sumsLayout().length, 532);
  // The field enums index the tables.
  EXPECT_EQ(QByteArray(rctLayout().fields[int(Rct::FILLER)].name), "RCT:FILLER");
  // An entry added to only the enum or only the table shifts all that follow, so a late entry is
  // compared.
  EXPECT_EQ(QByteArray(slipLayout().fields[int(Slip::FILLER)].name), "SLIP:FILLER");
  EXPECT_EQ(QByteArray(sumsLayout().fields[int(Sums::VEMBARCTDISKNUMBER)].name), "SUMS:VEMBARCTDISKNUMBER");
}

TEST(WorkRecords, NumberTextIsZeroFilledWithoutSign) {
  EXPECT_EQ(zeroFilled(1000, 9), "000001000");
  EXPECT_EQ(zeroFilled(0, 3), "000");
  EXPECT_EQ(zeroFilled(16045551234, 10), "6045551234");  // the rightmost digits
  // zeroFilled drops leading digits without a word, so this is the test for a value that would be
  // cut. A negative number never fits, as the text has no place for a sign.
  EXPECT_TRUE(fitsDigits(9999999999999, 13));
  EXPECT_FALSE(fitsDigits(10000000000000, 13));
  EXPECT_FALSE(fitsDigits(-1, 13));
  EXPECT_EQ(readDigits("000001000"), 1000);
  EXPECT_EQ(readDigits("       "), 0);  // a blank total counts as zero

  SlipRecord r;
  EXPECT_EQ(r.bytes(), QByteArray(432, ' '));
  r.setText(Slip::CITY, QString::fromUtf8("Montréal"));
  // Eight characters become eight Windows-1252 bytes, padded with blanks to 28. The literal is
  // split because "\xe9al" would take the "a" as another hex digit.
  EXPECT_EQ(r.field(Slip::CITY), QByteArray("Montr\xe9" "al") + QByteArray(20, ' '));
  r.setText(Slip::PROV, "QUEBEC");
  EXPECT_EQ(r.field(Slip::PROV), "QU");
  // Text too long for its field is cut, as PROV shows, but a number too long is refused.
  EXPECT_FALSE(r.setDigits(Slip::T4E_07_REPAYMENTRATE, 1000));
}

TEST(WorkFiles, DeletesTheRunsFilesAndNothingElse) {
  ScratchDir dir;
  QStringList made;
  for (int n = 1; n <= 11; ++n) made << "TERCTTAX." + QString::number(n).rightJustified(3, '0');
  made << "RCSlipT4E" << "RCSumsT4E" << "TERCTTAX.X" << "T4E-2012-10000001-001.xml";
  for (const QString& f : made) ASSERT_TRUE(writeFileBytes(dir.file(f), "x"));
  ASSERT_TRUE(deleteWorkFiles(dir.path()).ok());
  // Numbered files are deleted from 001 to 010 only; 011 is outside that range and stays.
  EXPECT_EQ(filesIn(dir.path()), QStringList({"T4E-2012-10000001-001.xml", "TERCTTAX.011", "TERCTTAX.X"}));
  EXPECT_TRUE(deleteWorkFiles(dir.path()).ok());  // nothing left to delete is fine
}

TEST(WorkFiles, WriterPutsTheFileInPlaceOnlyOnCommit) {
  ScratchDir dir;
  {
    WorkFileWriter w(dir.file(kReturnWorkFile), "RctDataT4E");
    ASSERT_TRUE(w.open().ok());
    ASSERT_TRUE(w.append("915AAAA").ok());
    ASSERT_TRUE(w.append("190BBBB").ok());
    // Replaces the opening record after others have followed it; the next append must still go to
    // the end.
    ASSERT_TRUE(w.rewriteFirst("915CCCC").ok());
    ASSERT_TRUE(w.append("391DDDD").ok());
    EXPECT_FALSE(QFile::exists(dir.file(kReturnWorkFile)));
    ASSERT_TRUE(w.commit().ok());
  }
  EXPECT_EQ(fileBytes(dir.file(kReturnWorkFile)), "915CCCC190BBBB391DDDD");
  {
    WorkFileWriter w(dir.file(kSummaryWorkFile), "RctSumsT4E");
    ASSERT_TRUE(w.open().ok());
    ASSERT_TRUE(w.append("391").ok());
    // Neither the summary file nor a temporary one may remain, which the listing below checks.
    w.discard();
  }
  EXPECT_EQ(filesIn(dir.path()), QStringList({kReturnWorkFile}));
  WorkFileWriter nowhere(dir.file("gone/RCSumsT4E"), "RctSumsT4E");
  const t4e::Status s = nowhere.open();
  EXPECT_EQ(s.message, t4e::msg::RecordInsertError);
  // The status carries the label given as the second argument, not the path.
  EXPECT_EQ(s.file, "RctSumsT4E");
}
