#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "filing/pdf_text.h"
#include "maintenance/payer_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "cli_support.h"
#include "test_support.h"

using namespace t4e;

namespace {

class CliReport : public ::testing::Test {
 protected:
  void SetUp() override {
    const CliRun seeded = cli(dir, {"seed", "--payers", "3", "--recipients", "4"});
    ASSERT_EQ(seeded.code, 0) << seeded.err.toStdString();
    Session s;
    File<Payer> payers(s, payerFileName);
    ASSERT_TRUE(payers.open().ok());
    payers.setOrder(payers.layout().keyIndex("PYR:KeySumName"));
    while (payers.next().ok()) {
      ids << payers->USER_ID.str();
      names << payers->SLIPNAME_01.str();
    }
    ASSERT_EQ(ids.size(), 3);
  }

  ScratchDir dir;
  QStringList ids, names;
};

TEST_F(CliReport, WritesEachReportToPdf) {
  struct Case {
    QStringList args;
    QString title;
  };
  const QList<Case> cases = {
      {{"payer-status", "--by", "identifier"}, "Payer Status Report - T4E"},
      {{"recipients", "--all"}, "Employee List"},
      {{"recon", "--boxes", "14,22", "--all"}, "Reconciliation List - T4E"},
      {{"audit", "--all"}, "T4E Audit Report - Totals"},
  };
  for (const Case& c : cases) {
    const QString pdf = dir.file(c.args.front() + ".pdf");
    const CliRun r = cli(dir, QStringList({"report"}) + c.args + QStringList({"--pdf", pdf}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(c.title)) << c.title.toStdString();
    for (const QString& name : names) EXPECT_TRUE(text.contains(name)) << name.toStdString();
  }
  // One payer: only its pages; a relative file name is from where t4e-cli starts.
  const QString one = dir.file("out/one.pdf");
  QDir().mkpath(dir.file("out"));
  const CliRun r = cli(dir.path(), {"report", "recipients", "--payer", ids[1], "--pdf", "one.pdf"},
                       CliStart().startIn(dir.file("out")));
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, one);
  const QString text = pdfText(one);
  EXPECT_TRUE(text.contains(names[1]));
  EXPECT_FALSE(text.contains(names[0]));
}

TEST_F(CliReport, RefusesWithTheReasonAndWritesNothing) {
  struct Case {
    QStringList args;
    int code;
    const char* says;
  };
  const QList<Case> cases = {
      {{"audit", "--all"}, 2, "--pdf FILE"},
      {{"ledger", "--all", "--pdf", "x.pdf"}, 2, "unknown report ledger"},
      {{"recipients", "--pdf", "x.pdf"}, 2, "--payer ID ... or --all"},
      {{"payer-status", "--all", "--pdf", "x.pdf"}, 2, "do not apply"},
      {{"recon", "--all", "--pdf", "x.pdf"}, 2, "--boxes"},
      {{"recon", "--boxes", "14,99", "--all", "--pdf", "x.pdf"}, 2, "99 is not a box"},
      {{"recon", "--boxes", "14,14,14,14,14,14,14", "--all", "--pdf", "x.pdf"}, 2, "at most six"},
      {{"recipients", "--by", "size", "--all", "--pdf", "x.pdf"}, 2, "name or identifier"},
      {{"recipients", "--payer", "NOPE", "--pdf", "x.pdf"}, 1, "no payer has the identifier NOPE"},
      {{"audit", "--all", "--operator", "99", "--pdf", "x.pdf"}, 1, "no operator number 99"},
      {{"audit", "--all", "--pdf", "/no/such/folder/x.pdf"}, 1, ""},
  };
  for (const Case& c : cases) {
    const CliRun r = cli(dir, QStringList({"report"}) + c.args);
    EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("x.pdf")));
  }
}

}  // namespace
