/*
 * Checks how fixed-width text lines become recipients, first line by line and then as a whole file
 * imported onto a payer. The line tests fill a Columns, lay it out with lineOf and parse it with a
 * small code table held in memory, so they need no data files. The import tests start from a
 * SpecialDir, whose payer 1 already has one recipient with a slip; stored totals are therefore one
 * higher than what the import reports. They write the file, run importSpecial and read the result
 * back from storage. Progress callbacks serve to cancel a run or to change the data in the middle
 * of it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "maintenance/code_table.h"
#include "maintenance/code_table_builder.h"
#include "records/cp1252.h"
#include "shell/globals.h"
#include "test_support.h"
#include "transfer/special_import.h"
#include "transfer/special_line.h"
#include "transfer_fixture.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// The defaults make a valid address, and name, SIN and amounts start empty, so a test sets only
// the columns it is about.
struct Columns {
  QString name, address = "12 Main St", city = "Vancouver", province = "BC", postal = "V6B 1A1", sin, box17,
                box22;
};
// The widths add up to 151 characters. leftJustified and rightJustified pad but do not cut here: a
// value wider than its column would push all later columns to the right and test something else.
QString lineOf(const Columns& c) {
  return c.name.leftJustified(30) + c.address.leftJustified(38) + c.city.leftJustified(20) +
         c.province.leftJustified(6) + c.postal.leftJustified(12) + c.sin.leftJustified(15) + c.box17.rightJustified(15) +
         c.box22.rightJustified(15);
}

// A code table of a few entries: provinces of topic 2 and 4, states of topic 4, two countries.
std::optional<int32_t> fewCodes(int32_t topic, const QString& code) {
  // The key needs the topic as well as the code: "BC" is 183 under topic 4 but 50 under topic 2.
  static const std::map<std::pair<int32_t, QString>, int32_t> table = {
      {{4, "BC"}, 183}, {{4, "QC"}, 190}, {{4, "NL"}, 185}, {{4, "WA"}, 237}, {{4, "ZZ"}, 240},
      {{2, "BC"}, 50},  {{2, "QC"}, 51},  {{2, "NL"}, 52},  {{1, "CAN"}, 4},  {{1, "USA"}, 1}};
  const auto it = table.find({topic, code});
  // An unknown pair gives no value rather than 0, so the reader can tell it from a code.
  return it == table.end() ? std::nullopt : std::optional<int32_t>(it->second);
}

// The lines of `count` people named "PERSON n, ANN", with box 17 as given.
QByteArray peopleLines(int count, const QString& box17 = {}) {
  QByteArray text;
  // Numbering starts at 0, so the names differ within one file. With box17 left empty the people
  // have no amounts and hence no slip.
  for (int i = 0; i < count; ++i) {
    Columns c;
    c.name = QString("PERSON %1, ANN").arg(i);
    c.box17 = box17;
    text += (lineOf(c) + "\n").toUtf8();
  }
  return text;
}

// Payer number 9 is arbitrary, but the name test expects to find it again in PAYERAUTOINC.
SpecialLine read(const Columns& c) { return readSpecialLine(lineOf(c), 9, fewCodes); }

}  // namespace

// These lines are all accepted. Where a column cannot be used as it stands, the recipient is still
// made and a note tells of it, which `noted` expects.
TEST(SpecialLine, NamesSinsProvincesPostalCodes) {
  struct Case {
    Columns columns;
    const char *surname, *given, *fullName, *province, *country, *postal;
    int32_t sin;
    bool noted;
  };
  // Each case gets its own fresh Columns to change, so no change carries over into the next one.
  auto with = [](auto change) {
    Columns c;
    c.name = "SMITH, JOHN";
    change(c);
    return c;
  };
  // A SIN may hold blanks or dashes, but its check digit must fit: 130692544 gives the digit sum
  // 40, a multiple of ten, while 123456789 gives 47 and is stored as 0 with a note. Old province
  // codes are turned into current ones (PQ to QC, NF and LB to NL). The overlong postal code is
  // cut to 10 characters and noted.
  const std::vector<Case> cases = {
      {with([](Columns&) {}), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 0, false},
      {with([](Columns& c) { c.name = "SMITH,JOHN"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 0, false},
      {with([](Columns& c) { c.name = "SMITH,"; }), "SMITH", "", "SMITH", "BC", "CAN", "V6B 1A1", 0, false},
      {with([](Columns& c) { c.name = "SMITH"; }), "SMITH", "", "SMITH", "BC", "CAN", "V6B 1A1", 0, true},
      {with([](Columns& c) { c.sin = "130 692 544"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 130692544, false},
      {with([](Columns& c) { c.sin = "130692544"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 130692544, false},
      {with([](Columns& c) { c.sin = "  13-069-2544"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 130692544, false},
      {with([](Columns& c) { c.sin = "123 456 789"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 0, true},
      {with([](Columns& c) { c.sin = "1234"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 0, true},
      {with([](Columns& c) { c.province = "pq"; c.postal = "h2x1y4"; }), "SMITH", "JOHN", "SMITH, JOHN", "QC", "CAN", "H2X 1Y4", 0, false},
      {with([](Columns& c) { c.province = "nf"; }), "SMITH", "JOHN", "SMITH, JOHN", "NL", "CAN", "V6B 1A1", 0, false},
      {with([](Columns& c) { c.province = "LB"; }), "SMITH", "JOHN", "SMITH, JOHN", "NL", "CAN", "V6B 1A1", 0, false},
      {with([](Columns& c) { c.province = "Quebec"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1", 0, true},
      {with([](Columns& c) { c.province = "WA"; c.postal = "98101-1234"; }), "SMITH", "JOHN", "SMITH, JOHN", "WA", "USA", "98101-1234", 0, false},
      {with([](Columns& c) { c.postal = "H2X 1Y4"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "H2X 1Y4", 0, false},
      {with([](Columns& c) { c.postal = "V6B 1A1 BOX9"; }), "SMITH", "JOHN", "SMITH, JOHN", "BC", "CAN", "V6B 1A1 BO", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lineOf(c.columns).toStdString());
    const SpecialLine r = read(c.columns);
    ASSERT_FALSE(r.refused) << r.reason.toStdString();
    const Employee& e = r.recipient;
    EXPECT_EQ(e.SURNAME_1.str(), c.surname);
    EXPECT_EQ(e.GIVEN_1.str(), c.given);
    EXPECT_EQ(e.NAME_01.str(), c.fullName);
    EXPECT_EQ(e.PROV.str(), c.province);
    EXPECT_EQ(e.COUNTRY_CODE.str(), c.country);
    EXPECT_EQ(e.PCODE.str(), c.postal);
    EXPECT_EQ(e.SIN_1, c.sin);
    EXPECT_EQ(e.PAYERAUTOINC, 9);
    EXPECT_EQ(!r.notes.isEmpty(), c.noted) << r.notes.join("; ").toStdString();
    // The expected numbers are those fewCodes holds for USA and CAN under topic 1.
    EXPECT_EQ(e.PDL_COUNTRY, QString(c.country) == "USA" ? 1 : 4);
  }
}

// Amounts are compared in hundredths: "12.5" must become 1250. An amount that does not fit or does
// not parse refuses the whole line instead of being rounded or dropped.
TEST(SpecialLine, AmountsAreReadWholeOrTheLineIsRefused) {
  struct Case {
    const char *box17, *box22;
    bool refused;
    int64_t b17, b22;
    uint8_t slip;
  };
  // Each box has its own limit: 99,999.99 is the largest box 17 accepted here and 100,000.00 is
  // refused, while box 22 takes 9,999,999.99. "1.234" has three decimals and is refused. Zeros
  // count as no amount, so that line gets no slip.
  const std::vector<Case> cases = {
      {"1,234.56", "", false, 123456, 0, 1},
      {"1234.56", "12.5", false, 123456, 1250, 1},
      {"0", "0.00", false, 0, 0, 0},
      {"99,999.99", "9,999,999.99", false, 9999999, 999999999, 1},
      {"100,000.00", "", true, 0, 0, 0},
      {"", "10000000.00", true, 0, 0, 0},
      {"12a", "", true, 0, 0, 0},
      {"1.2.3", "", true, 0, 0, 0},
      {"1.234", "", true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box17) + " / " + c.box22);
    Columns cols;
    cols.name = "ROE, ANN";
    cols.box17 = c.box17;
    cols.box22 = c.box22;
    const SpecialLine r = read(cols);
    EXPECT_EQ(r.refused, c.refused) << r.reason.toStdString();
    // A refused line must give its reason; its recipient is not looked at, so the zeros in those
    // rows are only fillers.
    if (r.refused) {
      EXPECT_FALSE(r.reason.isEmpty());
      continue;
    }
    EXPECT_EQ(r.recipient.T4E_17_EMPLOYMENTBENEFITS.scaled, c.b17);
    EXPECT_EQ(r.recipient.T4E_14_TOTALBENEFITSPAID.scaled, c.b17) << "box 14 follows box 17";
    EXPECT_EQ(r.recipient.T4E_22_INCOMETAX.scaled, c.b22);
    EXPECT_EQ(r.recipient.T4E_30_TOTALREPAYMENT.scaled, 0);
    EXPECT_EQ(r.recipient.PRINT_T4E, c.slip);
  }
}

// The full line is 151 characters long. Only blanks and the line end may follow; one more letter
// means the columns cannot be relied on.
TEST(SpecialLine, LinesOfTheWrongShape) {
  Columns c;
  c.name = "ROE, ANN";
  const QString full = lineOf(c);
  // Forty characters hold the name and the first ten of the address column; the rest counts as
  // blank.
  EXPECT_FALSE(readSpecialLine(full.left(40), 1, fewCodes).refused) << "a short line is padded";
  EXPECT_FALSE(readSpecialLine(full + "     \r", 1, fewCodes).refused) << "blanks past the end are no content";
  EXPECT_TRUE(readSpecialLine(full + "X", 1, fewCodes).refused);
  EXPECT_TRUE(readSpecialLine(", ANN", 1, fewCodes).refused) << "no surname";
  EXPECT_TRUE(readSpecialLine("ROE\tANN", 1, fewCodes).refused);
  EXPECT_TRUE(readSpecialLine(QString::fromUtf8("ROE, 李"), 1, fewCodes).refused);
  // The SIN column covers characters 106 to 120 counted from 0, so text put at 110 falls into it.
  // A letter there refuses the line, whereas too few digits only give a note.
  EXPECT_TRUE(readSpecialLine(full.left(110) + "12X", 1, fewCodes).refused) << "the SIN column";
}

namespace {
// Member order matters: `file` is built from the path of `scratch`, which must exist by then, and
// the constructor body runs after both. Failures throw because a fatal gtest assertion cannot be
// used in a constructor.
struct SpecialDir {
  ScratchDir scratch;
  SpecialDir() {
    if (!ensureCodeTables().ok()) throw std::runtime_error("no code tables");
    writePayers(G().fileParent, G().fileChild, {{"Alpha", 1}});
  }
  QString file = scratch.path() + kSpecialFileName;
  // Opening with WriteOnly empties an existing file, so a second call replaces the content. The
  // QFile closes at the end of the function, which puts all bytes in place before an import reads
  // them.
  void write(const QByteArray& bytes) const {
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  SpecialRequest request() const { return {file, 1, G().fileParent, G().fileChild}; }
};
}  // namespace

TEST(SpecialImport, StoresEachLineOnThePayerAndTellsOnceAtTheEnd) {
  SpecialDir d;
  Columns a, b, bad;
  a.name = "SMITH, JOHN";
  a.box17 = "1,234.56";
  b.name = QString::fromUtf8("CÔTÉ, RENÉ");  // UTF-8 in the file
  b.province = "pq";
  bad.name = "DOE, JANE";
  bad.box17 = "100,000.00";
  d.write((lineOf(a) + "\r\n\r\n" + lineOf(b) + "\n" + lineOf(bad) + "\n").toUtf8());
  const TransferSummary s = importSpecial(d.request());
  EXPECT_EQ(s.linesRead, 3);
  EXPECT_EQ(s.recipientsStored, 2);
  ASSERT_EQ(s.leftOut.size(), 1u);
  EXPECT_EQ(s.leftOut[0].what, "Line 4") << "blank lines count in the numbering";
  const auto all = readAll(G().fileParent, G().fileChild);
  const StoredPayer& p = all.at(1);
  ASSERT_EQ(p.recipients.size(), 3u);
  // One recipient from the fixture and two from the file. The third line with content was refused
  // and must not be counted.
  EXPECT_EQ(p.payer.NUMBERONFILE, 3);
  EXPECT_EQ(p.payer.NUMBERSLIPST4E, 2) << "the fixture's one slip and SMITH's";
  EXPECT_EQ(p.recipients[2].NAME_01.str(), QString::fromUtf8("CÔTÉ, RENÉ"));
  EXPECT_EQ(p.recipients[2].PROV.str(), "QC");
  EXPECT_EQ(p.recipients[2].PRINT_T4E, 0);
  QFile log(specialLogName(d.file));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString logText = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(logText.contains("Line 4: refused: box 17")) << logText.toStdString();
  EXPECT_TRUE(logText.contains("recipients stored: 2")) << logText.toStdString();
}

TEST(SpecialImport, AFileThatIsNotUtf8IsReadAsWindows1252) {
  SpecialDir d;
  Columns a;
  a.name = QString::fromUtf8("CÔTÉ, RENÉ");
  // In Windows-1252 the accented letters are single bytes followed by plain ones, which is not
  // valid UTF-8, so the encoding can be told apart. The file also ends without a line break, and
  // its last line must still be read.
  d.write(cp1252::encode(lineOf(a)));
  EXPECT_EQ(importSpecial(d.request()).recipientsStored, 1);
  EXPECT_EQ(readAll(G().fileParent, G().fileChild).at(1).recipients.back().SURNAME_1.str(), QString::fromUtf8("CÔTÉ"));
}

TEST(SpecialImport, CancelKeepsTheLinesReadAndTheirCounts) {
  SpecialDir d;
  d.write(peopleLines(50, "10.00"));
  int lines = 0;
  // The callback answers false at its 20th call. The line being reported then is kept, so 20 are
  // stored and, with the fixture's own recipient, the payer counts 21.
  const TransferSummary s = importSpecial(d.request(), [&](int64_t, int64_t) { return ++lines < 20; });
  EXPECT_TRUE(s.cancelled);
  EXPECT_EQ(s.recipientsStored, 20);
  EXPECT_EQ(s.stoppedAt, "line 20");
  // The payer is copied because the map returned by readAll is gone at the end of this statement;
  // a reference into it would dangle.
  const StoredPayer p = readAll(G().fileParent, G().fileChild).at(1);
  EXPECT_EQ(p.payer.NUMBERONFILE, 21);
  EXPECT_EQ(p.payer.NUMBERSLIPST4E, 21);
}

TEST(SpecialImport, AMissingFileOrPayerImportsNothing) {
  SpecialDir d;
  // Nothing has been written yet, so the file itself is what is absent in this first run.
  TransferSummary s = importSpecial(d.request());
  EXPECT_TRUE(s.failed());
  EXPECT_TRUE(s.failure.contains(kSpecialFileName)) << s.failure.toStdString();
  Columns c;
  c.name = "ROE, ANN";
  d.write(lineOf(c).toUtf8());
  SpecialRequest r = d.request();
  // Only payer 1 exists, so this run has a good file but nobody to store it on.
  r.payer = 42;
  s = importSpecial(r);
  EXPECT_TRUE(s.failed());
  EXPECT_EQ(s.recipientsStored, 0);
  EXPECT_EQ(readAll(G().fileParent, G().fileChild).at(1).recipients.size(), 1u);
}

TEST(SpecialImport, APayerDeletedMeanwhileTakesNoRecipientOfTheImport) {
  SpecialDir d;
  d.write(peopleLines(10));
  bool deleted = false;
  // The deletion goes through a session of its own, as another window's would, and happens once.
  // The callback goes on answering true, so the run must end as failed and not as cancelled.
  const TransferSummary s = importSpecial(d.request(), [&](int64_t, int64_t) {
    if (!deleted) {  // another window deletes the payer while the lines are read
      Session other;
      File<Payer> payers(other, G().fileParent);
      File<Employee> recipients(other, G().fileChild);
      deleted = payers.open().ok() && recipients.open().ok() && payers.fetchByAutoNumber(1).ok() && payers.remove().ok();
    }
    return true;
  });
  // If the deletion itself did not work, the checks below would say nothing about the import.
  ASSERT_TRUE(deleted);
  EXPECT_TRUE(s.failed());
  EXPECT_EQ(s.recipientsStored, 0);
  EXPECT_EQ(s.leftOut.size(), 10u);
  // readAll also makes an entry for a recipient whose payer is absent, so an empty map rules out
  // strays as well as the payer and its first recipient.
  EXPECT_TRUE(readAll(G().fileParent, G().fileChild).empty()) << "recipients stored under a payer that is gone";
}

TEST(SpecialImport, ASecondRunGoesOnAfterTheLastLineStoredAndACompletedFileIsRefused) {
  SpecialDir d;
  d.write(peopleLines(12, "10.00"));
  SpecialRequest r = d.request();
  int lines = 0;
  TransferSummary s = importSpecial(r, [&](int64_t, int64_t) { return ++lines < 7; });
  ASSERT_TRUE(s.cancelled);
  EXPECT_EQ(s.recipientsStored, 7);
  s = importSpecial(r);
  EXPECT_TRUE(s.resumed.startsWith("Lines 1 to 7 were stored on ")) << s.resumed;
  EXPECT_TRUE(s.resumed.endsWith("; going on from line 8.")) << s.resumed;
  EXPECT_EQ(s.recipientsStored, 5);
  EXPECT_EQ(s.linesRead, 5);
  StoredPayer p = readAll(G().fileParent, G().fileChild).at(1);
  EXPECT_EQ(p.recipients.size(), 13u);
  EXPECT_EQ(p.payer.NUMBERONFILE, 13);

  // With all 12 lines stored, the same request is refused and nothing is added, until `again` is
  // set. The full repeat then brings the payer from 13 to 25.
  s = importSpecial(r);
  EXPECT_TRUE(s.importedBefore);
  EXPECT_TRUE(s.failure.contains("lines 1 to 12")) << s.failure;
  EXPECT_EQ(s.recipientsStored, 0);
  r.again = true;
  s = importSpecial(r);
  EXPECT_EQ(s.recipientsStored, 12) << "asked again: the whole file once more";
  p = readAll(G().fileParent, G().fileChild).at(1);
  EXPECT_EQ(p.payer.NUMBERONFILE, 25);
  EXPECT_EQ(p.recipients.size(), 25u);

  d.write(peopleLines(12, "10.00") + peopleLines(1, "1.00"));  // another file: a new import from line 1
  // A fresh request is used because `r` still has `again` set, which would hide whether the
  // changed file is recognised as new. Its first 12 lines are the old ones, yet all 13 are stored.
  s = importSpecial(d.request());
  EXPECT_TRUE(s.resumed.isEmpty());
  EXPECT_EQ(s.recipientsStored, 13);
}

TEST(SpecialImport, ANegativeAmountIsRefusedAndACtrlZEndsTheFile) {
  SpecialDir d;
  Columns neg, ok;
  neg.name = "MINUS, ANN";
  neg.box17 = "-5.00";
  ok.name = "PLUS, BOB";
  ok.box22 = "5.00";
  // The end mark stands alone after the last line break and must not count as a line of its own,
  // neither stored nor left out.
  d.write((lineOf(ok) + "\r\n" + lineOf(neg) + "\r\n" + lineOf(ok) + "\r\n\x1A").toLatin1());
  TransferSummary s = importSpecial(d.request());
  EXPECT_FALSE(s.failed()) << s.failure;
  EXPECT_EQ(s.recipientsStored, 2);
  ASSERT_EQ(s.leftOut.size(), 1u);
  EXPECT_EQ(s.leftOut[0].what, "Line 2");
  EXPECT_TRUE(s.leftOut[0].why.contains("negative")) << s.leftOut[0].why;

  // Here the mark directly follows the second good line, which must still be stored. The negative
  // line behind it would appear in leftOut if it were read.
  d.write((lineOf(ok) + "\n" + lineOf(ok) + "\x1A" + lineOf(neg) + "\n").toLatin1());
  s = importSpecial(d.request());
  EXPECT_EQ(s.recipientsStored, 2) << "what follows the mark is not read";
  EXPECT_TRUE(s.leftOut.empty());
}

TEST(SpecialImport, TheLogIsPutInPlaceWholeOrNotAtAll) {
  SpecialDir d;
  d.write(peopleLines(3));
  // The log's place is a folder: the run is refused before anything is stored.
  QDir().mkpath(specialLogName(d.file));
  const TransferSummary s = importSpecial(d.request());
  EXPECT_TRUE(s.failed());
  EXPECT_TRUE(s.failure.contains("log")) << s.failure;
  // Only the fixture's recipient is there: the three good lines were not stored, as the run could
  // not have logged them.
  EXPECT_EQ(readAll(G().fileParent, G().fileChild).at(1).recipients.size(), 1u);
}
