/*
 * Runs t4e-cli check as a separate process over seeded records and compares its exit code,
 * standard output and standard error. Between runs the tests change single records in this process
 * through Session and File, so that a known finding appears. They then run t4e-cli file on the
 * same data to see that its check before filing reaches the same counts. Errors give exit code 1
 * and stop the filing run unless --force is given; warnings alone give 0 and let it go on; a
 * malformed command line gives 2.
 */
#include <gtest/gtest.h>

#include "cli_support.h"
#include "records/records.h"
#include "records/storage.h"
#include "maintenance/payer_store.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Seeded data: 8 payers of 3 recipients, the eighth not ready for filing.
class CliCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    const CliRun seeded = cli(dir, {"seed", "--payers", "8", "--recipients", "3"});
    ASSERT_EQ(seeded.code, 0) << seeded.err.toStdString();
  }

  // The first recipient with a slip of the payer first by number, changed; its
  // payer's identifier and its own number.
  std::pair<QString, QString> changeARecipient(const std::function<void(Employee&)>& change) {
    Session s;
    File<Payer> payers(s, payerFileName);
    File<Employee> recipients(s, recipientFileName);
    EXPECT_TRUE(payers.open().ok() && recipients.open().ok());
    EXPECT_TRUE(payers.fetchByAutoNumber(1).ok());
    recipients.setOrder(recipients.layout().keyIndex("EMP:KeyPayer"), {KeyValue(1)});
    // The body is empty because next() itself loads each record; the loop stops at the first one
    // whose PRINT_T4E is not 0.
    while (recipients.next().ok() && recipients->PRINT_T4E == 0) {}
    change(recipients.rec);
    EXPECT_TRUE(recipients.update().ok());
    return {payers->USER_ID.str(), recipients->USER_ID.str()};
  }

  ScratchDir dir;
};

}  // namespace

TEST_F(CliCheck, ACleanSeedPassesWithNoFinding) {
  const CliRun r = cli(dir, {"check", "--all"});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "0 errors, 0 warnings");
}

TEST_F(CliCheck, OneTabbedLinePerFindingThenTheCountAndTheFilingRunRefuses) {
  // Doubling every second digit of 123456789 and adding up the digits gives 47, not a multiple of
  // 10, so the number fails.
  const auto [payer, recipient] = changeARecipient([](Employee& e) { e.SIN_1 = 123456789; });
  {
    // The block ends the session before t4e-cli opens the same records.
    Session s;
    File<Transmitter> t(s, kTransmitterFile);
    ASSERT_TRUE(t.open().ok() && t.fetchByAutoNumber(1).ok());
    t->TECHEMAIL = "";
    ASSERT_TRUE(t.update().ok());
  }
  const CliRun r = cli(dir, {"check", "--payer", payer});
  EXPECT_EQ(r.code, 1);
  const QStringList lines = r.out.split('\n');
  // Two findings and the count; cli() trims the output, so no empty last line is split off.
  ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
  // The columns are severity, payer, recipient, field and message. The transmitter belongs to no
  // payer, so both identifiers are a dash, and --payer does not hide the finding.
  EXPECT_EQ(lines[0], "error\t-\t-\tTRA:TECHEMAIL\tThe technical contact's e-mail address \"\" is missing or "
                      "not an address.");
  EXPECT_EQ(lines[1], "error\t" + payer + "\t" + recipient + "\tEMP:SIN_1\tThe social insurance number "
                      "123-456-789 fails its check digit.");
  EXPECT_EQ(lines[2], "2 errors, 0 warnings");

  const CliRun file = cli(dir, {"file", "--random", "48151623", "--all"});
  EXPECT_EQ(file.code, 1);
  EXPECT_EQ(file.err, "t4e-cli file: the check before filing found 2 errors, 0 warnings; t4e-cli check lists "
                      "them; correct the errors, or give --force to file all the same");
  // The refusal comes before the work file is made, not just before the XML.
  EXPECT_FALSE(QFile::exists(dir.file("TERCTTAX.001")));
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.xml"}).isEmpty());
  // --force files all the same: the XML can carry a SIN that fails its check.
  const CliRun forced = cli(dir, {"file", "--random", "48151623", "--all", "--force"});
  EXPECT_EQ(forced.code, 0) << forced.err.toStdString();
  EXPECT_TRUE(forced.err.contains("found 2 errors, 0 warnings; filed all the same (--force)"));
  EXPECT_TRUE(QFile::exists(dir.file("T4E-2012-48151623-001.xml")));
}

TEST_F(CliCheck, WarningsAloneExitZeroAndTheFilingRunGoesOn) {
  // A number of 0 is only a warning, unlike one that fails its check digit.
  changeARecipient([](Employee& e) { e.SIN_1 = 0; });
  const CliRun r = cli(dir, {"check", "--all"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.out.startsWith("warning\t")) << r.out.toStdString();
  EXPECT_TRUE(r.out.endsWith("\n0 errors, 1 warning"));
  const CliRun file = cli(dir, {"file", "--random", "48151623", "--all"});
  EXPECT_EQ(file.code, 0) << file.err.toStdString();
  EXPECT_TRUE(file.err.contains("found 0 errors, 1 warning; filed all the same"));
}

TEST_F(CliCheck, BadUsageExitsTwo) {
  for (const QStringList& args : {QStringList{"check"}, QStringList{"check", "--all", "--payer", "X"},
                                  QStringList{"check", "--payer"}, QStringList{"check", "--all", "--nonsense"}}) {
    const CliRun r = cli(dir, args);
    EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.err.startsWith("t4e-cli check: ")) << r.err.toStdString();
  }
  const CliRun unknown = cli(dir, {"check", "--payer", "NOSUCH"});
  // The command line is well formed here and only the lookup fails, hence 1 and not 2.
  EXPECT_EQ(unknown.code, 1);
  EXPECT_EQ(unknown.err, "t4e-cli check: no payer has the identifier NOSUCH");
}
