/*
 * Runs the report and export commands of t4e-cli on a seeded scratch folder and checks exit codes,
 * messages and the files written. SetUp seeds the data through the tool too, then reads the payers
 * back through the record layer to know which identifiers and names to expect. The CSV helpers
 * turn an export into rows of cents, check each payer's total against its recipients' lines, and
 * look the same figures up in the text of the PDF. That comparison holds because report and export
 * run on the same unchanged data.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "filing/pdf_text.h"
#include "maintenance/payer_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/formats.h"
#include "cli_support.h"
#include "test_support.h"

using namespace t4e;

namespace {

class CliReport : public ::testing::Test {
 protected:
  // The identifiers and names are read back rather than assumed, as the seeding chooses them. The
  // two lists run in parallel: ids[1] and names[1] belong to the same payer. A failed ASSERT here
  // keeps the test bodies from running, so they can index the lists.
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
    // Named after the report, so each case reads its own file and not one left by the case before.
    const QString pdf = dir.file(c.args.front() + ".pdf");
    const CliRun r = cli(dir, QStringList({"report"}) + c.args + QStringList({"--pdf", pdf}));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The output is exactly the path of the file, which lets a script use it directly.
    EXPECT_EQ(r.out, pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(c.title)) << c.title.toStdString();
    for (const QString& name : names) EXPECT_TRUE(text.contains(name)) << name.toStdString();
  }
  // One payer: only its pages; a relative file name is from where t4e-cli starts.
  const QString one = dir.file("out/one.pdf");
  // The start folder has to exist before the tool runs in it. It differs from the data folder, so
  // the path printed below shows which of the two a relative name was resolved against.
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
  // Code 2 stands for a command line that is wrong in itself, such as an unknown report, a missing
  // option or a seventh box. Code 1 stands for a well-formed request that the data or the disk
  // cannot meet, such as an identifier no payer has or a folder that does not exist.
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

// A CSV line of the reconciliation or the audit: the payer's number first, the
// amounts last (names may hold commas; numbers never do).
struct CsvRow {
  QString payer, recipient;
  bool total = false;
  // Whole cents can be added and compared exactly, which doubles cannot.
  std::vector<int64_t> cents;  // the amount columns, in cents
  QStringList tail;            // the fields after the amounts (the audit's totals)
};

// Amounts are located from the end of the line because a name with a comma adds a field. With 2
// amounts and no tail, "1,2,Adams, Bob,1000.00,150.00" splits into 6 fields and the amounts start
// at index 6 - 2 = 4. The first line goes to *header and is not among the rows.
std::vector<CsvRow> readReportCsv(const QString& path, int amounts, int tail, QString* header) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  *header = QString::fromUtf8(f.readLine()).trimmed();
  std::vector<CsvRow> rows;
  while (!f.atEnd()) {
    const QStringList fields = QString::fromUtf8(f.readLine()).trimmed().split(',');
    EXPECT_GE(fields.size(), 3 + amounts + tail) << fields.join(',').toStdString();
    // The check above only records the failure; stopping here keeps the index arithmetic below
    // inside the list.
    if (fields.size() < 3 + amounts + tail) break;
    CsvRow r;
    r.payer = fields.front();
    r.recipient = fields[1];
    // A totals line has no recipient number and has "Total" where the name would be. Both are
    // required, so a recipient who is called Total is not mistaken for one.
    r.total = r.recipient.isEmpty() && fields[2] == "Total";
    // Rounded rather than cut, because the product can fall just short: 0.29 times 100 is
    // 28.999999999999996 as a double and must become 29.
    for (int i = 0; i < amounts; ++i)
      r.cents.push_back(std::llround(fields[fields.size() - amounts - tail + i].toDouble() * 100));
    r.tail = fields.mid(fields.size() - tail);
    rows.push_back(r);
  }
  return rows;
}

// Each payer's totals line sums its recipients' lines, and the report prints those
// totals and names those recipients.
void expectTotalsOfTheReport(const std::vector<CsvRow>& rows, const QString& reportText) {
  // Running sums of the current payer, set to zero after each totals line. This relies on the
  // lines of a payer standing together directly before its total.
  std::vector<int64_t> sums;
  int payers = 0;
  for (const CsvRow& r : rows) {
    if (sums.empty()) sums.assign(r.cents.size(), 0);
    if (!r.total) {
      EXPECT_TRUE(reportText.contains(r.recipient)) << r.recipient.toStdString();
      for (size_t i = 0; i < r.cents.size(); ++i) sums[i] += r.cents[i];
      continue;
    }
    ++payers;
    for (size_t i = 0; i < r.cents.size(); ++i) {
      EXPECT_EQ(r.cents[i], sums[i]) << "payer " << r.payer.toStdString() << " column " << i;
      EXPECT_TRUE(reportText.contains(formatAmount(r.cents[i]))) << formatAmount(r.cents[i]).toStdString();
    }
    sums.assign(r.cents.size(), 0);
  }
  EXPECT_EQ(payers, 3);
  // Recipients after the last total would never be compared with anything, so the file has to end
  // on a total.
  EXPECT_TRUE(!rows.empty() && rows.back().total) << "the file ends on a payer's totals";
}

TEST_F(CliReport, ReconAndAuditCsvHoldTheReportsFigures) {
  ASSERT_EQ(cli(dir, {"report", "recon", "--boxes", "14,22", "--all", "--pdf", dir.file("recon.pdf")}).code, 0);
  ASSERT_EQ(cli(dir, {"report", "audit", "--all", "--pdf", dir.file("audit.pdf")}).code, 0);
  const CliRun recon = cli(dir, {"export", "recon", "--boxes", "14,22", "--all", "--csv", dir.file("recon.csv")});
  ASSERT_EQ(recon.code, 0) << recon.err.toStdString();
  const CliRun audit = cli(dir, {"export", "audit", "--all", "--csv", dir.file("audit.csv")});
  ASSERT_EQ(audit.code, 0) << audit.err.toStdString();

  QString header;
  // Two amounts for the two boxes chosen and nothing after them; the audit below has six amounts
  // and four closing fields.
  const std::vector<CsvRow> reconRows = readReportCsv(dir.file("recon.csv"), 2, 0, &header);
  EXPECT_EQ(header, "Payer number,Recipient number,Name,Box 14,Box 22");
  expectTotalsOfTheReport(reconRows, pdfText(dir.file("recon.pdf")));
  // The number announced counts recipients and totals but not the header line.
  EXPECT_TRUE(recon.out.startsWith(QString::number(reconRows.size()) + " lines written"));

  const std::vector<CsvRow> auditRows = readReportCsv(dir.file("audit.csv"), 6, 4, &header);
  EXPECT_EQ(header, "Payer number,Recipient number,Name,Box 14,Box 15,Box 17,Box 20,Box 22,Box 26,Slips,"
                    "Addresses in USA,Remittances,Balance");
  const QString auditText = pdfText(dir.file("audit.pdf"));
  expectTotalsOfTheReport(auditRows, auditText);
  // The totals page's counts and balance: the slips are the payer's lines, the
  // balance the tax deducted less the remittances.
  int64_t lines = 0;
  for (const CsvRow& r : auditRows) {
    if (!r.total) {
      ++lines;
      // The four closing fields belong to the payer, so they are present but empty on a
      // recipient's line.
      EXPECT_TRUE(r.tail.join("").isEmpty());
      continue;
    }
    EXPECT_EQ(r.tail[0].toLongLong(), lines);
    const int64_t remitted = std::llround(r.tail[2].toDouble() * 100), balance = std::llround(r.tail[3].toDouble() * 100);
    // Index 4 is Box 22, the fifth of the columns 14, 15, 17, 20, 22 and 26.
    EXPECT_EQ(balance, r.cents[4] - remitted);
    EXPECT_TRUE(auditText.contains(formatAmount(balance))) << formatAmount(balance).toStdString();
    lines = 0;
  }

  // Bad usage is told before anything is written.
  const QList<QStringList> wrong = {{"recon", "--all"}, {"audit", "--boxes", "14", "--all"},
                                    {"recon", "--boxes", "14,99", "--all"}};
  // Recon lacks the boxes it needs, audit is given boxes it does not take, and 99 is no box. All
  // three must end with the usage code and leave no file.
  for (const QStringList& args : wrong) {
    const CliRun r = cli(dir, QStringList({"export"}) + args + QStringList({"--csv", dir.file("x.csv")}));
    EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("x.csv")));
  }
}

}  // namespace
