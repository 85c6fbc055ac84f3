/*
 * Runs the transfer commands of t4e-cli as separate processes and checks the exit code and a
 * phrase of the output for each. A test seeds data files in a scratch folder and then walks a
 * table of cases in order. The cases share those files, so their order matters: copies fill a
 * folder that a later import adds to, and an exported list is what the import rows read. At the
 * end the stored payers are read back to confirm what the whole sequence left.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "cli_support.h"
#include "test_support.h"
#include "transfer_fixture.h"
#include "transfer_test_steps.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// t4e-cli with the scratch directory as working directory and `data` as data directory.
CliRun cli(const ScratchDir& dir, const QString& data, const QStringList& args) {
  // The options for the folders go ahead of the command. Relative names in the cases, such as "a"
  // or "alpha.csv", resolve in the scratch folder.
  return runCli(QStringList({"--workdir", dir.path(), "--datadir", data}) + args, CliStart().startIn(dir.path()));
}

}  // namespace

TEST(CliTransfer, TheThreeRunsWithTheirExitCodes) {
  ScratchDir dir;
  const QString a = dir.makeDir("a"), b = dir.makeDir("b"), last = dir.makeDir("last");
  // Alpha's 2 and Beta's 3 recipients give the 5 that the copy of all payers reports; Beta alone
  // gives 3.
  writePayers(a + kPayerFileName, a + kEmployeeFileName, {{"Alpha", 2}, {"Beta", 3}});
  setIdentifier(a + kPayerFileName, 2, "BETA");
  // Only 2 of the 4 recipients come over in a plain import, and --keep-empty brings all 4, as the
  // cases expect.
  writePayers(last + kPayer2011FileName, last + kEmployee2011FileName, {{"Old Co", 4, "2011", 2}});

  struct Case {
    QString data;
    QStringList args;
    int code;
    const char* says;  // on stdout (exit 0 and 1) or stderr (exit 2, refusals before the run)
  };
  // "a" and "a/" must be seen as the same folder. The folder "last" has no data for a plain copy
  // because its files carry the prior year's names, and for the same reason "a" has none for
  // import-prior.
  const std::vector<Case> cases = {
      {a, {"copy", "--from", "a", "--to", "b", "--payer", "BETA"}, 0, "Stored 1 payers with 3 recipients."},
      {a, {"copy", "--from", "a", "--to", "b", "--all"}, 0, "Stored 2 payers with 5 recipients."},
      {a, {"copy", "--from", "a", "--to", "a/"}, 2, "either --payer ID ... or --all"},
      {a, {"copy", "--from", "a", "--to", "a/", "--all"}, 1, "From = To"},
      {a, {"copy", "--from", "last", "--to", "b", "--all"}, 1, "No Data Available"},
      {a, {"copy", "--from", "a", "--to", "nowhere", "--all"}, 1, "does not exist"},
      {a, {"copy", "--from", "a", "--to", "b", "--payer", "NOBODY"}, 1, "no payer has the identifier NOBODY"},
      {b, {"import-prior", "--from", "last"}, 0, "Not imported, as asked: 2 recipients"},
      {b, {"import-prior", "--from", "last", "--keep-empty", "--keep-amounts", "--keep-year"}, 0, "Stored 1 payers with 4 recipients."},
      {b, {"import-prior", "--from", "a"}, 1, "No Data Available"},
      {b, {"import-prior"}, 2, "give --from DIR"},
      {a, {"import-special", "SPECIAL.prn"}, 2, "--payer ID"},
      {a, {"import-special", "missing.prn", "--payer", "BETA"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = cli(dir, c.data, c.args);
    EXPECT_EQ(r.code, c.code) << r.out.toStdString() << r.err.toStdString();
    // Both streams are joined, so a case passes whichever of them carries the phrase.
    EXPECT_TRUE((r.out + r.err).contains(c.says)) << r.out.toStdString() << r.err.toStdString();
  }
  // The successful runs into b add up: 1 and 2 payers copied, then 1 from each of the two imports,
  // makes 5. The refused runs add none.
  EXPECT_EQ(readAll(b + kPayerFileName, b + kEmployeeFileName).size(), 5u);

  QFile special(dir.path() + "SPECIAL.prn");
  ASSERT_TRUE(special.open(QIODevice::WriteOnly));
  // "DOE, JOHN" has 9 characters and is filled up to 121, so "12X" starts at column 122, where box
  // 17 is read.
  special.write("ROE, ANN\nDOE, JOHN" + QByteArray(121 - 9, ' ') + "12X\n");
  special.close();
  const CliRun r = cli(dir, a, {"import-special", "SPECIAL.prn", "--payer", "BETA"});
  // One bad line makes the exit code 1 although the other line is stored.
  EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Line 2: box 17 holds \"12X\"")) << r.out.toStdString();
  EXPECT_TRUE(QFile::exists(dir.path() + "SPECIAL.log"));
  // Beta's 3 seeded recipients and the one accepted line.
  EXPECT_EQ(readAll(a + kPayerFileName, a + kEmployeeFileName).at(2).payer.NUMBERONFILE, 4);
}

TEST(CliTransfer, ExportAndImportCsvWithTheirExitCodes) {
  ScratchDir dir;
  const QString a = dir.makeDir("a");
  writePayers(a + kPayerFileName, a + kEmployeeFileName, {{"Alpha", 3}, {"Beta", 0}});
  setIdentifier(a + kPayerFileName, 1, "ALPHA");
  setIdentifier(a + kPayerFileName, 2, "BETA");
  {
    // One SIN for all three: the first comes back, the others are duplicates.
    Session s;
    // Session and file live only in this block, so they are closed before t4e-cli opens the same
    // file.
    File<Employee> e(s, a + kEmployeeFileName);
    ASSERT_TRUE(e.open().ok());
    // Alpha is written first and Beta has no recipients, so the numbers 1 to 3 are Alpha's.
    for (int32_t n = 1; n <= 3; ++n) {
      ASSERT_TRUE(e.fetchByAutoNumber(n).ok());
      // The number passes the check digit rule (with every second digit doubled the sum is 40), so
      // only its repetition can count against a row.
      e->SIN_1 = 130692544;
      ASSERT_TRUE(e.update().ok());
    }
  }
  struct Case {
    QStringList args;
    int code;
    const char* says;
  };
  // The second case writes alpha.csv, which the import cases read. The dry run stands before the
  // real import because it must leave nothing that would change that result, and the repeated
  // import is stopped until --again is given.
  const std::vector<Case> cases = {
      {{"export", "recipients", "--payer", "ALPHA", "--csv", "out/alpha.csv"}, 1, "alpha.csv cannot be written"},
      {{"export", "recipients", "--payer", "ALPHA", "--csv", "alpha.csv"}, 0, "3 lines written"},
      {{"export", "payers", "--all", "--csv", "payers.csv"}, 0, "2 lines written"},
      {{"export", "payer-status", "--all", "--csv", "status.csv"}, 0, "2 lines written"},
      {{"export", "recipients-list", "--payer", "ALPHA", "BETA", "--csv", "list.csv"}, 0, "3 lines written"},
      {{"export", "recipients", "--all", "--csv", "a/T4EC120.TPS"}, 1, "it is one of the data files"},
      {{"export", "labels", "--all", "--csv", "x.csv"}, 2, "the lists are"},
      {{"export", "payers", "--csv", "x.csv"}, 2, "either --payer ID"},
      {{"import-csv", "alpha.csv"}, 2, "--payer ID"},
      {{"import-csv", "alpha.csv", "--payer", "BETA", "--separator", "x"}, 2, "the separator is one of"},
      {{"import-csv", "alpha.csv", "--payer", "BETA", "--columns", "surname,nickname"}, 2, "nickname is not a recipient field"},
      {{"import-csv", "alpha.csv", "--payer", "BETA", "--map", "Nothing"}, 1, "no mapping is saved under the name Nothing"},
      {{"import-csv", "alpha.csv", "--payer", "BETA", "--dry-run"}, 1, "Nothing was stored (dry run)"},
      {{"import-csv", "alpha.csv", "--payer", "BETA"}, 1, "rows refused: 2"},
      {{"import-csv", "alpha.csv", "--payer", "BETA"}, 1, "Give --again"},
      {{"import-csv", "missing.csv", "--payer", "BETA"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun r = cli(dir, a, c.args);
    EXPECT_EQ(r.code, c.code) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE((r.out + r.err).contains(c.says)) << r.out.toStdString() << r.err.toStdString();
  }
  const auto all = readAll(a + kPayerFileName, a + kEmployeeFileName);
  // Of the 3 exported rows 2 are refused as duplicates, which leaves 1.
  EXPECT_EQ(all.at(2).recipients.size(), 1u) << "the dry run stored nothing, the import one row";
  // The count kept on the payer record must agree with the recipients stored.
  EXPECT_EQ(all.at(2).payer.NUMBERONFILE, 1);
  EXPECT_TRUE(QFile::exists(dir.path() + "alpha.log"));
  QFile status(dir.path() + "status.csv");
  ASSERT_TRUE(status.open(QIODevice::ReadOnly));
  EXPECT_EQ(status.readLine(), "Identifier,Payer name,Contact name,Telephone,Filing,Done,Recipients on file,Slips,Data type\r\n");
  EXPECT_TRUE(status.readLine().startsWith("ALPHA,Alpha,,,Paper,")) << "by name, Alpha first";
}
