#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "filing/filing_chain.h"
#include "filing/filing_support.h"
#include "maintenance/payer_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "cli_support.h"
#include "test_support.h"
#include "filing/pdf_text.h"

using namespace t4e;

namespace {

QStringList xmlFiles(const ScratchDir& dir) { return filesIn(dir.path()).filter(".xml"); }

// Seeded data: 8 payers of 3 recipients, the eighth not ready for filing.
class CliFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const CliRun seeded = cli(dir, {"seed", "--payers", "8", "--recipients", "3"});
    ASSERT_EQ(seeded.code, 0) << seeded.err.toStdString();
  }

  // The identifiers of the payers the filing list shows and of one it does not.
  void payerIds(QStringList* listed, QString* notListed) {
    Session s;
    File<Payer> payers(s, payerFileName);
    ASSERT_TRUE(payers.open().ok());
    payers.setOrder(payers.layout().primaryKey());
    while (payers.next().ok()) {
      if (filing::listedForFiling(s, payers->AUTOINC)) *listed << payers->USER_ID.str();
      else *notListed = payers->USER_ID.str();
    }
  }

  ScratchDir dir;
};

}  // namespace

TEST_F(CliFile, FilesEveryListedPayerWithTheReportsAsPdf) {
  QStringList listed;
  QString notListed;
  payerIds(&listed, &notListed);
  ASSERT_EQ(listed.size(), 7);
  QDir().mkpath(dir.file("pdfs"));
  const CliRun r = cli(dir, {"file", "--random", "48151623", "--submission", "7", "--all", "--pdf-dir", "pdfs"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QString xml = dir.file("T4E-2012-48151623-007.xml");
  EXPECT_EQ(r.out, xml);
  ASSERT_TRUE(QFile::exists(xml));
  EXPECT_EQ(xmllintErrors(xml), QString());
  const QString doc = QString::fromLatin1(fileBytes(xml));
  EXPECT_EQ(doc.count("<Return>"), 7);
  EXPECT_TRUE(doc.contains("<sbmt_ref_id>48151623</sbmt_ref_id>"));
  EXPECT_TRUE(doc.contains("<summ_cnt>000007</summ_cnt>"));
  // The work files stay in the working directory.
  for (const char* f : {"TERCTTAX.001", "RCSumsT4E", "RCSlipT4E"}) EXPECT_TRUE(QFile::exists(dir.file(f))) << f;

  const QString transmittal = pdfText(dir.file("pdfs/RevCanRptTransmittal.pdf"));
  for (const char* fillIn : {"T4E-2012-48151623-007.xml", "Northwind Payroll Services", "MM", "See Schedule",
                             "Vemba", "2008.00", "Internet Data File", "Internet Instructions"})
    EXPECT_TRUE(transmittal.contains(fillIn)) << fillIn << "\n" << transmittal.toStdString();
  EXPECT_TRUE(transmittal.contains(QRegularExpression("T4E\\s+2012\\s+7\\s+See Schedule"))) << transmittal.toStdString();
  const QString internal = pdfText(dir.file("pdfs/RevCanRptInternal.pdf"));
  EXPECT_TRUE(internal.contains("Internet File Report - T4E")) << internal.toStdString();
  EXPECT_TRUE(internal.contains("7 Summaries")) << internal.toStdString();
  for (const QString& id : listed) EXPECT_TRUE(internal.contains(id)) << id.toStdString();
  EXPECT_FALSE(internal.contains(notListed));
}

TEST_F(CliFile, FilesOnlyThePayersGivenWithReportsInTheDataDirectory) {
  QStringList listed;
  QString notListed;
  payerIds(&listed, &notListed);
  const CliRun r = cli(dir, {"file", "--random", "10000000", "--payer", listed[0], "--payer", listed[2]});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, dir.file("T4E-2012-10000000-001.xml"));
  EXPECT_EQ(QString::fromLatin1(fileBytes(r.out)).count("<Return>"), 2);
  EXPECT_TRUE(QFile::exists(dir.file("RevCanRptInternal.pdf")));
  EXPECT_TRUE(QFile::exists(dir.file("RevCanRptTransmittal.pdf")));
}

// Every refusal happens before a return is written: no XML file is left.
TEST_F(CliFile, RefusalsLeaveNoXml) {
  QStringList listed;
  QString notListed;
  payerIds(&listed, &notListed);
  struct Case {
    QStringList args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {{"--random", "12345678", "--all"}, 1, "12345678 is refused"},
      {{"--random", "9999999", "--all"}, 1, "9999999 is refused"},
      {{"--random", "100000000", "--all"}, 1, "100000000 is refused"},
      {{"--random", "4815162a", "--all"}, 2, "whole number"},
      {{"--random", "48151623", "--submission", "0", "--all"}, 1, "0 is refused"},
      {{"--random", "48151623", "--submission", "256", "--all"}, 1, "256 is refused"},
      {{"--random", "48151623"}, 2, "--payer ID ... or --all"},
      {{"--random", "48151623", "--all", "--payer", listed[0]}, 2, "--payer ID ... or --all"},
      {{"--all"}, 2, "--random"},
      {{"--random", "48151623", "--payer"}, 2, "at least one payer"},
      {{"--random", "48151623", "--payer", "NOSUCH"}, 1, "no payer has the identifier NOSUCH"},
      {{"--random", "48151623", "--payer", notListed}, 1, "is not one to file"},
      {{"--random", "48151623", "--all", "--operator", "9"}, 1, "no operator number 9"},
      {{"--random", "48151623", "--all", "--pdf-dir", "missing"}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    const CliRun r = cli(dir, QStringList{"file"} + c.args);
    EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_EQ(xmlFiles(dir), QStringList()) << c.args.join(' ').toStdString();
  }
}

// An amount the work file cannot carry stops the run before the return: no work
// file, no XML, and the message names the payer, the recipient and the box.
TEST_F(CliFile, AnAmountTheReturnCannotCarryStopsTheRunBeforeTheXml) {
  {
    Session s;
    File<Employee> recipients(s, recipientFileName);
    ASSERT_TRUE(recipients.open().ok());
    recipients.setOrder(recipients.layout().primaryKey());
    while (recipients.next().ok() && recipients->PRINT_T4E == 0) {}
    ASSERT_NE(recipients->PRINT_T4E, 0);
    recipients->T4E_14_TOTALBENEFITSPAID.set(-2500);
    ASSERT_TRUE(recipients.update().ok());
  }
  // The check before filing refuses it first, naming the count and the command
  // that lists the findings; --force goes past the check, but the work files
  // still cannot carry the amount.
  const CliRun checked = cli(dir, {"file", "--random", "48151623", "--all"});
  EXPECT_EQ(checked.code, 1);
  EXPECT_TRUE(checked.err.contains("found 1 error, 1 warning; t4e-cli check lists them")) << checked.err.toStdString();
  const CliRun r = cli(dir, {"file", "--random", "48151623", "--all", "--force"});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("box 14 holds -25.00")) << r.err.toStdString();
  EXPECT_EQ(xmlFiles(dir), QStringList());
  EXPECT_FALSE(QFile::exists(dir.file("TERCTTAX.001")));
  EXPECT_FALSE(QFile::exists(dir.file("RevCanRptTransmittal.pdf")));
}

// A return name that cannot be written (a folder is in the way) is refused before
// any work: no work file is made, no report, and the folder stays as it was.
TEST_F(CliFile, AReturnNameThatCannotBeWrittenIsRefusedBeforeAnyWork) {
  const QString name = "T4E-2012-48151623-001.xml";
  ASSERT_TRUE(QDir(dir.path()).mkpath(name + "/in-the-way"));
  const CliRun r = cli(dir, {"file", "--random", "48151623", "--all"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.toStdString(),
            ("t4e-cli file: The file " + dir.file(name) + " cannot be written: it is a folder, not a file.").toStdString());
  EXPECT_TRUE(QFileInfo(dir.file(name)).isDir());
  EXPECT_FALSE(QFile::exists(dir.file("TERCTTAX.001")));
  EXPECT_EQ(filesIn(dir.path()).filter(".pdf"), QStringList());
}
