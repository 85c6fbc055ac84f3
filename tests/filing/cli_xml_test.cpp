/*
 * Runs t4e-cli xml on a work file in a scratch directory and compares the return it writes, byte
 * for byte, with a stored one. Bad arguments must exit with 2 and an input that cannot be read or
 * is damaged with 1, each with a message that tells what was wrong.
 */
#include <gtest/gtest.h>

#include "cli_support.h"
#include "filing/filing_support.h"
#include "test_support.h"

namespace {

// Unlike cli(), this gives no --datadir: the conversion is run on the work file alone.
CliRun xml(const QString& workDir, const QStringList& args) {
  return runCli(QStringList({"--workdir", workDir, "xml"}) + args);
}

}  // namespace

TEST(CliXml, ConvertsAWorkFileWithTheGivenReference) {
  ScratchDir dir;
  ASSERT_TRUE(writeFileBytes(dir.file("TERCTTAX.001"), fileBytes(fixture("two_payers.ret"))));
  const CliRun ok = xml(dir.path(), {"TERCTTAX.001", "out.xml", "--ref", "48151623"});
  EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
  // The output name was given relative, but the program prints the full path in the working
  // directory.
  EXPECT_EQ(ok.out, dir.file("out.xml"));
  EXPECT_EQ(fileBytes(dir.file("out.xml")), fileBytes(fixture("two_payers.xml")));

  struct Case { QStringList args; int code; const char* says; };
  // 4815162 has only seven digits; 12345678 has eight and is refused all the same.
  const Case cases[] = {
      {{"TERCTTAX.001", "bad.xml"}, 2, "--ref"},
      {{"TERCTTAX.001", "bad.xml", "--ref"}, 2, "--ref needs"},
      {{"TERCTTAX.001", "bad.xml", "--ref", "12345678"}, 2, "12345678 is not"},
      {{"TERCTTAX.001", "bad.xml", "--ref", "4815162"}, 2, "4815162 is not"},
      {{"TERCTTAX.001", "--ref", "48151623"}, 2, "WORKFILE"},
      {{fixture("no_such.ret"), "bad.xml", "--ref", "48151623"}, 1, "could not be read"},
  };
  for (const Case& c : cases) {
    const CliRun r = xml(dir.path(), c.args);
    EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
  }
  // A damaged work file: refused, and nothing under the output's name.
  ASSERT_TRUE(writeFileBytes(dir.file("TERCTTAX.002"), fileBytes(fixture("two_payers.ret")).left(1000)));
  // The input is the first 1000 bytes of a good work file.
  const CliRun damaged = xml(dir.path(), {"TERCTTAX.002", "bad.xml", "--ref", "48151623"});
  EXPECT_EQ(damaged.code, 1);
  EXPECT_TRUE(damaged.err.contains("No return was written.")) << damaged.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.file("bad.xml")));
}
