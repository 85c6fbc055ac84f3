#include <gtest/gtest.h>

#include "cli_support.h"

// The batch companion's check-sin and check-bn, run as a script would.
namespace {

CliRun cli(const QStringList& args) { return runCli(args, CliStart().untrimmed()); }

}  // namespace

TEST(CheckCommands, OneLinePerNumberAndExitByTheWorst) {
  CliRun r = cli({"check-sin", "123-456-782", "123456782", "0", "1234567820"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "123-456-782 valid\n123456782 valid\n0 valid\n1234567820 valid\n");
  r = cli({"check-sin", "123456782", "123456789", "99999999", "-123456782", "12a"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "123456782 valid\n123456789 invalid\n99999999 invalid\n-123456782 invalid\n12a invalid\n");
  r = cli({"check-bn", "12345 6782 RP0001", "1234567820001", "1234567890001", "123456782"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "12345 6782 RP0001 valid\n1234567820001 valid\n1234567890001 invalid\n123456782 invalid\n");
  EXPECT_EQ(cli({"check-bn"}).code, 2);
  // Zero stands for a business number not known: it passes, as on the payer form.
  r = cli({"check-bn", "0", "0000000000000"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "0 valid\n0000000000000 valid\n");
}
