/*
 * Copies payers with their recipients from one directory to another and checks the numbers, the
 * fields and the counts on both sides. Tests write a source with writePayers, run copyPayers and
 * read the target back with readAll. One test goes a level lower and calls storeWholePayer on an
 * open store, to show that a payer is stored with all its recipients or not at all. The last two
 * check the directories before a copy: whether two texts name the same place, and which file or
 * directory stands in the way.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "shell/globals.h"
#include "test_support.h"
#include "transfer/payer_copy.h"
#include "transfer/transfer_dirs.h"
#include "transfer/whole_payer.h"
#include "transfer_fixture.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// Gives each test an empty source and target. The scratch directory comes first because the
// initialisers of from and to use it. Both texts end in a separator, so a file name can be
// appended directly.
struct CopyDirs {
  ScratchDir scratch;
  QString from = scratch.makeDir("from");
  QString to = scratch.makeDir("to");
  QString fromPayers() const { return from + kPayerFileName; }
  QString fromRecipients() const { return from + kEmployeeFileName; }
  QString toPayers() const { return to + kPayerFileName; }
  QString toRecipients() const { return to + kEmployeeFileName; }
};

}  // namespace

TEST(PayerCopy, TwoPayersIntoAnEmptyDirectoryGetNewNumbersAndEveryField) {
  CopyDirs d;
  // Source numbers 1..3; the copy takes 3 then 1 (payer-name order of the tags).
  writePayers(d.fromPayers(), d.fromRecipients(), {{"Zulu Ltd", 2}, {"Mike Inc", 1}, {"Alpha Co", 3}});
  const auto source = readAll(d.fromPayers(), d.fromRecipients());
  // Taken after the source has been written and read, so a difference at the end can come only
  // from the copy.
  const auto before = directoryBytes(d.from);
  const GlobalValues globalsBefore = G();

  // Payers are stored in the order chosen, not by source number: 3 (Alpha Co) becomes 1 and 1
  // (Zulu Ltd) becomes 2. Their 3 and 2 recipients make the five stored. Mike Inc is not chosen
  // and must not appear.
  const TransferSummary s = copyPayers({d.from, d.to, {3, 1}});
  EXPECT_TRUE(s.complete());
  EXPECT_EQ(s.payersStored, 2);
  EXPECT_EQ(s.recipientsStored, 5);

  const auto copied = readAll(d.toPayers(), d.toRecipients());
  ASSERT_EQ(copied.size(), 2u);
  const StoredPayer& alpha = copied.at(1);
  const StoredPayer& zulu = copied.at(2);
  EXPECT_EQ(alpha.payer.SLIPNAME_01.str(), "Alpha Co");
  EXPECT_EQ(zulu.payer.SLIPNAME_01.str(), "Zulu Ltd");
  // Every field as in the source but the number; the counts equal the recipients.
  Payer expected = source.at(3).payer;
  // The number is the one field changed in the expected record, so sameRecord() fails on a
  // difference in any other.
  expected.AUTOINC = 1;
  EXPECT_TRUE(sameRecord(payerLayout(), &expected, &alpha.payer));
  ASSERT_EQ(alpha.recipients.size(), 3u);
  ASSERT_EQ(zulu.recipients.size(), 2u);
  for (size_t i = 0; i < 3; ++i) {
    Employee e = source.at(3).recipients[i];
    e.AUTOINC = int32_t(i + 1);  // entry order, numbered from 1
    e.PAYERAUTOINC = 1;
    EXPECT_TRUE(sameRecord(employeeLayout(), &e, &alpha.recipients[i])) << i;
  }
  // Recipient numbers run on through the file and do not restart for each payer: Alpha Co took 1
  // to 3, so Zulu Ltd begins at 4.
  EXPECT_EQ(zulu.recipients.front().AUTOINC, 4);
  EXPECT_EQ(zulu.payer.NUMBERONFILE, 2);
  EXPECT_EQ(zulu.payer.NUMBERSLIPST4E, 2);

  EXPECT_EQ(directoryBytes(d.from), before) << "the source was changed";
  // A copy works on paths of its own. If it left G() pointing at them, the rest of the program
  // would go on with the wrong data files.
  EXPECT_EQ(G().fileParent, globalsBefore.fileParent);
  EXPECT_EQ(G().fileChild, globalsBefore.fileChild);
  EXPECT_EQ(G().dataPath, globalsBefore.dataPath);
}

TEST(PayerCopy, EdgeCasesOfTheChosenPayers) {
  struct Case {
    const char* what;
    std::vector<SourcePayer> source;
    std::vector<int32_t> chosen;
    bool sameDirectory;
    int64_t payersStored, recipientsStored;
    size_t leftOut;
    size_t payersAfter;  // in the To files
  };
  // With From = To the two payers and three recipients are added to those already there, which
  // makes four payers. Number 7 is not in the source: it gives one note, and payer 1 is still
  // copied.
  const std::vector<Case> cases = {
      {"a payer without recipients is copied alone", {{"Empty Co", 0}}, {1}, false, 1, 0, 0, 1},
      {"From = To duplicates every chosen payer", {{"Alpha", 2}, {"Beta", 1}}, {1, 2}, true, 2, 3, 0, 4},
      {"a payer deleted since it was tagged is left out", {{"Alpha", 2}}, {1, 7}, false, 1, 2, 1, 1},
      {"nothing chosen copies nothing", {{"Alpha", 2}}, {}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyDirs d;
    writePayers(d.fromPayers(), d.fromRecipients(), c.source);
    // The text differs from d.from although the directory is the same, so comparing the two as
    // strings would miss it.
    const QString to = c.sameDirectory ? d.from + "../from" : d.to;  // one directory, two texts
    const TransferSummary s = copyPayers({d.from, to, c.chosen});
    EXPECT_EQ(s.payersStored, c.payersStored);
    EXPECT_EQ(s.recipientsStored, c.recipientsStored);
    EXPECT_EQ(s.leftOut.size(), c.leftOut);
    const QString target = c.sameDirectory ? d.from : d.to;
    const auto after = readAll(target + kPayerFileName, target + kEmployeeFileName);
    EXPECT_EQ(after.size(), c.payersAfter);
    // Checks every payer in the target, which in the case of one directory includes the originals.
    for (const auto& [number, p] : after) EXPECT_EQ(int(p.payer.NUMBERONFILE), int(p.recipients.size())) << number;
  }
}

TEST(PayerCopy, CancelStopsAfterThePayerInHandAndSaysWhere) {
  CopyDirs d;
  writePayers(d.fromPayers(), d.fromRecipients(), {{"A", 2}, {"B", 2}, {"C", 2}});
  // The callback returns false to stop. It does so once one payer is done, so A is stored whole
  // and B is not begun.
  const TransferSummary s = copyPayers({d.from, d.to, {1, 2, 3}}, [](int64_t done, int64_t) { return done < 1; });
  EXPECT_TRUE(s.cancelled);
  EXPECT_EQ(s.payersStored, 1);
  EXPECT_EQ(s.stoppedAt, "1 of 3 payers");
  EXPECT_EQ(readAll(d.toPayers(), d.toRecipients()).size(), 1u);
}

TEST(PayerCopy, APayerWhoseRecipientsCannotAllBeStoredLeavesNothingBehind) {
  CopyDirs d;
  Session s;
  RecipientStore target(s, d.toPayers(), d.toRecipients());
  ASSERT_TRUE(target.open().ok());
  Payer p = payerNamed("Half Co", "2012");
  // The good recipient comes first, so by the time the second is refused there may already be a
  // payer and a recipient to take back.
  std::vector<Employee> recipients = {recipientNamed("Good", true), recipientNamed("Refused", true)};
  recipients[1].T4E_07_REPAYMENTRATE = 150;  // the file layer's range check refuses it
  EXPECT_FALSE(storeWholePayer(target, p, recipients).ok());
  EXPECT_EQ(target.payers().count(), 0);
  EXPECT_EQ(target.file().count(), 0);
  // The next payer is stored whole, numbered as if the failed one never was.
  std::vector<Employee> good = {recipientNamed("Good", true)};
  // Uses the same payer record again after the failure. It gets number 1, so the failed attempt
  // used up no number, and the new numbers are written back into p and its recipients.
  ASSERT_TRUE(storeWholePayer(target, p, good).ok());
  EXPECT_EQ(p.AUTOINC, 1);
  EXPECT_EQ(good.front().PAYERAUTOINC, 1);
}

// A payer is copied whole or not at all: one recipient that cannot be stored as
// it is leaves the whole payer out, named with the recipient and its field.
TEST(PayerCopy, ARecordThatDoesNotFitItsFieldsLeavesItsWholePayerOut) {
  CopyDirs d;
  writePayers(d.fromPayers(), d.fromRecipients(), {{"Alpha", 2}});
  {  // A recipient text longer than its field, as a hand-edited file may hold.
    Session s;
    File<Employee> e(s, d.fromRecipients());
    ASSERT_TRUE(e.open().ok());
    // The second recipient is the one spoiled. The first would fit, yet it must not be copied
    // either.
    ASSERT_TRUE(e.fetchByAutoNumber(2).ok());
    e->CITY.value = QString(40, 'X');
    // The file layer accepts this update, so the copy cannot count on it to refuse a text that is
    // too long.
    ASSERT_TRUE(e.update().ok());
  }
  const TransferSummary s = copyPayers({d.from, d.to, {1}});
  EXPECT_FALSE(s.complete());
  EXPECT_EQ(s.payersStored, 0);
  EXPECT_EQ(s.recipientsStored, 0);
  ASSERT_EQ(s.leftOut.size(), 1u);
  EXPECT_TRUE(s.leftOut[0].what.contains("Alpha")) << s.leftOut[0].what;
  EXPECT_TRUE(s.leftOut[0].why.contains("EMP:CITY")) << s.leftOut[0].why;
  EXPECT_TRUE(s.leftOut[0].why.contains("nothing of this payer was copied")) << s.leftOut[0].why;
  EXPECT_TRUE(readAll(d.toPayers(), d.toRecipients()).empty());
}

TEST(TransferDirs, DirectoriesAreComparedAsRealDirectories) {
  ScratchDir scratch;
  // Has no separator at the end, unlike the other paths here, so that the comparisons below cover
  // both ways of writing it.
  const QString a = scratch.path() + "a";
  QDir().mkpath(a + "/sub");
  ASSERT_TRUE(QFile::link(a, scratch.path() + "link"));
  EXPECT_EQ(directoryOf(a), a + "/") << "a text without a separator names the directory";
  EXPECT_TRUE(sameDirectory(a, a + "/"));
  // The subdirectory made above has to exist for this path to lead back to a real directory.
  EXPECT_TRUE(sameDirectory(a, a + "/sub/.."));
  EXPECT_TRUE(sameDirectory(a, scratch.path() + "link/"));
  EXPECT_FALSE(sameDirectory(a, a + "/sub"));
}

TEST(TransferDirs, WhatContinueRefusesNamesTheFile) {
  ScratchDir scratch;
  const QString from = scratch.path() + "from/", to = scratch.path() + "to/";
  QDir().mkpath(from);
  QDir().mkpath(to);
  // A source with neither file is NoData, which is kept apart from a source that is damaged or
  // incomplete.
  EXPECT_EQ(checkCopyDirectories(from, to).check, DirCheck::NoData);
  writePayers(from + kPayerFileName, from + kEmployeeFileName, {{"Alpha", 1}});
  // The target is still empty, so its files need not exist for a copy to be ready.
  EXPECT_EQ(checkCopyDirectories(from, to).check, DirCheck::Ready);
  EXPECT_EQ(checkCopyDirectories(from, from + "../from").check, DirCheck::SameDirectory);

  DirVerdict v = checkCopyDirectories(from, scratch.path() + "missing");
  EXPECT_EQ(v.check, DirCheck::Unusable);
  // The directory itself is named here, with a separator added, because there is no file to blame.
  EXPECT_EQ(v.file, scratch.path() + "missing/");

  QFile junk(to + kPayerFileName);  // a file that is not one of this program's
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'j'));
  junk.close();
  // Puts a good recipient file beside the junk, so the payer file is the one thing wrong and must
  // be the one named.
  QFile::copy(from + kEmployeeFileName, to + kEmployeeFileName);
  v = checkCopyDirectories(from, to);
  EXPECT_EQ(v.check, DirCheck::Unusable);
  EXPECT_EQ(v.file, to + kPayerFileName);
  EXPECT_TRUE(v.reason.contains(kPayerFileName)) << v.reason;

  QFile::remove(from + kEmployeeFileName);
  // Uses another target, away from the junk file, so the verdict can only be about the source. One
  // file missing out of two is Unusable, not NoData.
  v = checkCopyDirectories(from, scratch.path());
  EXPECT_EQ(v.check, DirCheck::Unusable);
  EXPECT_EQ(v.file, from + kEmployeeFileName);
  EXPECT_FALSE(QFile::exists(from + kEmployeeFileName)) << "a check never creates a file";
}
