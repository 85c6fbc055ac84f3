/*
 * Feeds CSV text to the column guesser, the reader, the shape detector, the importer and the
 * exporter, and checks what comes out. The import tests write bytes to a scratch file, import them
 * into payer 1 and then read the data files back, so they check what was stored as well as the
 * returned summary. The data files are reached through the paths in G(), and a payer has to exist
 * there before an import can add recipients to it. The closing test runs once per database engine
 * and goes full circle: stored recipients are exported, imported into a second payer and compared
 * field by field.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "maintenance/code_table_builder.h"
#include "pg_server.h"
#include "records/cp1252.h"
#include "shell/globals.h"
#include "shell/save_file.h"
#include "test_support.h"
#include "maintenance/csv_export.h"
#include "maintenance/csv_fields.h"
#include "transfer/csv_import.h"
#include "transfer/csv_mappings.h"
#include "transfer/csv_reader.h"
#include "transfer/import_store.h"
#include "maintenance/recipient_rules.h"
#include "transfer_fixture.h"

using namespace t4e;
using namespace transfer_test;

namespace {

// A negative index stands for "no field" and becomes "-", which no expected key in the tables
// below uses otherwise. Any other index must lie within csvFields().
QString key(int field) { return field < 0 ? QString("-") : QString::fromLatin1(csvFields()[size_t(field)].key); }

// Collects records until next() returns false. Records that carry a problem are collected too,
// which the tests of bad quotes rely on. The reader works through a pointer to the buffer, so the
// buffer is declared first and outlives it.
std::vector<CsvRecord> readAllRecords(const QByteArray& bytes, char separator) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  CsvReader reader(&buffer, separator);
  std::vector<CsvRecord> records;
  CsvRecord r;
  while (reader.next(&r)) records.push_back(r);
  return records;
}

// A data directory with one payer (number 1, no recipients) and the code tables.
struct CsvDir {
  // Declared first because members are initialised in order: the initialiser of file needs its
  // path, and the constructor body runs after both.
  ScratchDir scratch;
  // Throws where a test would use ASSERT, since a fatal assertion cannot be used in a constructor.
  // The exception fails the test before it can run on missing tables.
  CsvDir() {
    if (!ensureCodeTables().ok()) throw std::runtime_error("no code tables");
    writePayers(G().fileParent, G().fileChild, {{"Alpha", 0}});
  }
  QString file = scratch.path() + "people.csv";
  // Opening with WriteOnly empties the file, so a second write replaces the first. The QFile
  // closes when it goes out of scope, and the bytes are on disk before an import opens the path.
  void write(const QByteArray& bytes) const {
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  // Sets just the paths and the payer. Encoding, header, mapping, update and dryRun keep their
  // defaults, and a test that needs another value changes its own copy.
  CsvImportRequest request() const {
    CsvImportRequest r;
    r.file = file;
    r.payer = 1;
    r.payerFile = G().fileParent;
    r.recipientFile = G().fileChild;
    return r;
  }
  // Reads the files afresh at each call, so the result is what is stored now. at(1) throws if
  // payer 1 is gone.
  std::vector<Employee> recipients() const { return readAll(G().fileParent, G().fileChild).at(1).recipients; }
};

}  // namespace

TEST(CsvFields, ColumnNamesInEnglishAndFrenchAreGuessed) {
  // Case and accents do not hinder a match, and a box is found by its number whatever text
  // follows: "CASE 22 - Impôt retenu" gives box22 and "box 7" gives box07. A near miss must give
  // nothing: "Employee number" is a field, but "Payer number" and "Box 99" are not.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"SIN", "sin"},           {"NAS", "sin"},           {"Social Insurance Number", "sin"},
      {"Numéro d'assurance sociale", "sin"},              {"Surname", "surname"},
      {"Nom", "surname"},       {"Nom de famille", "surname"}, {"Last Name", "surname"},
      {"Prénom", "given"},      {"First name", "given"},  {"Given name", "given"},
      {"Box 14", "box14"},      {"Case 14", "box14"},     {"box 7", "box07"},
      {"CASE 22 - Impôt retenu", "box22"},                {"Code postal", "postal"},
      {"Postal Code", "postal"}, {"Ville", "city"},       {"Province", "province"},
      {"Pays", "country"},      {"Langue", "language"},   {"Employee number", "number"},
      {"Adresse", "address1"},  {"Address 2", "address2"}, {"Print slip", "print"},
      {"SURNAME_1", "surname"}, {"Payer number", "-"},    {"Department", "-"},
      {"Box 99", "-"},          {"", "-"},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(key(guessCsvField(QString::fromUtf8(name))), expected) << name;
  // A field is guessed for its first column only.
  const std::vector<int> m = guessCsvMapping({"Nom", "Prénom", "Surname", "NAS"});
  // "Nom" has already taken surname when the third column, "Surname", is reached. That column
  // keeps an empty place in the text, so sin still stands for the fourth column.
  EXPECT_EQ(mappingText(m), "surname,given,,sin");
}

TEST(CsvReader, QuotesSeparatorsAndLineBreaksInsideFields) {
  const QByteArray text =
      "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
      "\n"
      "\"two\nlines\",x;y,\"\"\r\n"
      "bad\"quote,z\n"
      "after,bad\n"
      "\"never closed,\n";
  const auto records = readAllRecords(text, ',');
  // The two faulty records are among the five. The assertion is fatal because the lines below
  // index the vector.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].line, 1);
  EXPECT_EQ(records[0].fields, (std::vector<QByteArray>{"a", "b,c", "say \"hi\""}));
  EXPECT_EQ(records[1].line, 3) << "a blank line is no record, but counts";
  EXPECT_EQ(records[1].fields, (std::vector<QByteArray>{"two\nlines", "x;y", ""}));
  EXPECT_EQ(records[2].line, 5);
  EXPECT_FALSE(records[2].problem.isEmpty()) << "a quote inside a bare field";
  EXPECT_EQ(records[3].line, 6) << "reading takes up again after a bad record";
  EXPECT_EQ(records[3].fields, (std::vector<QByteArray>{"after", "bad"}));
  EXPECT_EQ(records[4].line, 7);
  EXPECT_FALSE(records[4].problem.isEmpty()) << "an open quote at the end of the file";

  const auto bareReturns = readAllRecords("a\rb\rc\n", ',');
  ASSERT_EQ(bareReturns.size(), 3u);
  for (const CsvRecord& r : bareReturns) EXPECT_EQ(r.line, 1) << "a bare carriage return ends a record, not a line";

  const auto tabs = readAllRecords("a b\t c \t\"d\te\"\n", '\t');
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].fields, (std::vector<QByteArray>{"a b", " c ", "d\te"})) << "blanks are kept, tabs separate";
}

TEST(CsvWriter, WhatItQuotesReadsBackTheSame) {
  const QStringList awkward = {"plain", "with, comma", "semi;colon", "tab\there", "\"quoted\"", "two\nlines",
                               " padded ", "", QString::fromUtf8("Côté")};
  EXPECT_EQ(csvQuoted("plain"), "plain");
  // Three quotes stand at each end: one encloses the field, and the other two are the doubled
  // quote of the text.
  EXPECT_EQ(csvQuoted("\"quoted\""), "\"\"\"quoted\"\"\"");
  // A blank inside a field is no reason to quote it, and a line ends in carriage return and line
  // feed.
  EXPECT_EQ(csvLine({"a", "b c"}), "a,b c\r\n");
  const auto records = readAllRecords(csvLine(awkward), ',');
  // One of the values holds a line break, so a count of two here would mean that it was written
  // without quotes.
  ASSERT_EQ(records.size(), 1u);
  QStringList back;
  for (const QByteArray& f : records[0].fields) back << QString::fromUtf8(f);
  EXPECT_EQ(back, awkward);
}

TEST(CsvReader, EncodingAndSeparatorAreFoundFromTheFile) {
  struct Case {
    QByteArray head;
    CsvEncoding encoding;
    bool bom;
    char separator;
  };
  // C3 A9 is a valid UTF-8 pair, while E9 followed by "n" is not, which leaves Windows-1252 for
  // the third head. Plain ASCII counts as UTF-8. The last head has two semicolons and two commas,
  // but both semicolons are inside quotes and must not count as separators.
  const std::vector<Case> cases = {
      {"Nom;Pr\xC3\xA9nom;NAS\n", CsvEncoding::Utf8, false, ';'},
      {"\xEF\xBB\xBFSurname,Given,SIN\n", CsvEncoding::Utf8, true, ','},
      {"Nom\tPr\xE9nom\tNAS\n", CsvEncoding::Cp1252, false, '\t'},
      {"\"a;b;c\",d,e\n", CsvEncoding::Utf8, false, ','},
  };
  for (const Case& c : cases) {
    const CsvShape s = detectCsvShape(c.head);
    EXPECT_EQ(s.encoding, c.encoding) << c.head.constData();
    EXPECT_EQ(s.bom, c.bom);
    EXPECT_EQ(s.separator, c.separator) << c.head.constData();
  }
}

TEST(CsvImport, BothEncodingsAndABomGiveTheSameNames) {
  const QString name = QString::fromUtf8("Côté");
  const QString header = QString::fromUtf8("Nom;Prénom;Ville\n");
  const QString row = name + QString::fromUtf8(";Zoé;Montréal\n");
  // The header has an accent as well, so a wrong encoding would already spoil the match of
  // "Prénom". A byte order mark left in place would become part of "Nom" and lose the surname
  // column.
  const std::vector<std::pair<const char*, QByteArray>> files = {
      {"UTF-8", (header + row).toUtf8()},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + (header + row).toUtf8()},
      {"Windows-1252", cp1252::encode(header + row)},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    // A new directory for each file: with a shared one the second import would find the recipient
    // of the first, and the count of one would not hold.
    CsvDir d;
    d.write(bytes);
    const TransferSummary s = importCsv(d.request());
    EXPECT_TRUE(s.complete()) << summaryLines(s, TransferKind::Csv).join('\n');
    const auto stored = d.recipients();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].SURNAME_1.str(), name);
    EXPECT_EQ(stored[0].GIVEN_1.str(), QString::fromUtf8("Zoé"));
    EXPECT_EQ(stored[0].CITY.str(), QString::fromUtf8("Montréal"));
    // The file has no column for the full name. The import composes it as surname, comma, blank,
    // given name.
    EXPECT_EQ(stored[0].NAME_01.str(), name + QString::fromUtf8(", Zoé"));
  }
  // Bytes that are not UTF-8 in a file said to be UTF-8 refuse their row.
  CsvDir d;
  d.write(cp1252::encode(header + row));
  CsvImportRequest r = d.request();
  // Names the encoding outright instead of leaving it to be detected, as the loop above did for
  // the same bytes.
  r.encoding = CsvEncoding::Utf8;
  const TransferSummary s = importCsv(r);
  EXPECT_EQ(s.recipientsStored, 0);
  // The bad byte is in the header too, so the import may leave out the one row or fail as a whole.
  // The sum accepts either, but not both and not neither.
  ASSERT_EQ(s.leftOut.size() + size_t(s.failed()), 1u);
}

// Puts all the rows in one file, so it also shows that a refused row does not stop those after it.
// The expected line of each row is worked out here and looked up among the notes.
TEST(CsvImport, EachRefusalNamesTheLineTheColumnAndTheReason) {
  struct Case {
    const char* row;
    const char* reason;  // a part of the reason; empty: the row is stored
  };
  // The order matters. The first three rows are the stored ones and are indexed as 0 to 2 below,
  // and the SIN of the first must be stored before the last row can repeat it.
  const std::vector<Case> cases = {
      {"Roe,Ann,130692544,BC,,100.00,,", ""},
      {"Roe,Ann,,bc,,\"1,234.56\",,", ""},
      {"Roe,Ann,,QC,,\"12,5\",,", ""},
      {",Ann,,BC,,,,", "no surname"},
      {"Roe,Ann,123456789,BC,,,,", "fails its check"},
      {"Roe,Ann,12345,BC,,,,", "not a SIN of nine digits"},
      {"Roe,Ann,,XX,,,,", "not a province or state code"},
      {"Roe,Ann,,ZZ,CAN,,,", "Mismatched province and country"},
      {"Roe,Ann,,BC,USA,,,", "the province BC is in CAN"},
      {"Roe,Ann,,ZZ,QQQ,,,", "not a country code"},
      {"Roe,Ann,,BC,,-5.00,,", "negative"},
      {"Roe,Ann,,BC,,100000.00,,", "at most 99,999.99"},
      {"Roe,Ann,,BC,,12a,,", "not an amount"},
      {"Roe,Ann,,BC,,,150,", "repayment rate"},
      {"Roe,Ann,,BC,,,,x", "not a language"},
      {"Roe,\"An\nn\",,BC,,,,", "line break"},
      {"A very long surname that does not fit,Ann,,BC,,,,", "at most 30"},
      {"Roe,\xE6\x9D\x8E,,BC,,,,", "Windows-1252"},
      {"Roe,Ann,130692544,BC,,1.00,,", "on line 2 of this file"},
  };
  CsvDir d;
  QByteArray text = "Surname,Given name,SIN,Province,Country,Box 17,Box 07,Language\n";
  for (const Case& c : cases) text += QByteArray(c.row) + "\n";
  d.write(text);
  const TransferSummary s = importCsv(d.request());
  std::map<QString, QString> refused;
  for (const TransferNote& n : s.leftOut) refused[n.what] = n.why;
  int64_t line = 2, stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const QString what = QString("Line %1").arg(line);
    if (QByteArray(c.reason).isEmpty()) {
      EXPECT_EQ(refused.count(what), 0u) << refused[what];
      ++stored;
    } else {
      // Fatal, because refused[what] on the next line would otherwise add an empty reason for a
      // line that has no note.
      ASSERT_EQ(refused.count(what), 1u);
      EXPECT_TRUE(refused[what].contains(QString::fromUtf8(c.reason))) << refused[what];
    }
    line += QByteArray(c.row).count('\n') + 1;
  }
  EXPECT_EQ(s.recipientsStored, stored);
  const auto all = readAll(G().fileParent, G().fileChild).at(1);
  EXPECT_EQ(all.recipients.size(), size_t(stored)) << "nothing of a refused row is stored";
  EXPECT_EQ(all.payer.NUMBERONFILE, stored);
  // Amounts are held in hundredths, so 1,234.56 is 123456. Here the comma groups thousands, while
  // in "12,5" below it marks the decimals and gives 1250.
  EXPECT_EQ(all.recipients[1].T4E_17_EMPLOYMENTBENEFITS.scaled, 123456);
  EXPECT_EQ(all.recipients[2].T4E_17_EMPLOYMENTBENEFITS.scaled, 1250) << "a decimal comma";
  // The row leaves the country empty, and it is filled in from the province QC.
  EXPECT_EQ(all.recipients[2].COUNTRY_CODE.str(), "CAN");
  EXPECT_EQ(all.recipients[0].T4E_14_TOTALBENEFITSPAID.scaled, 10000) << "box 14 derived";
  // There is no print column in the file either. The flag follows from the amount of 100.00 in box
  // 17.
  EXPECT_EQ(all.recipients[0].PRINT_T4E, 1);
}

TEST(CsvImport, ASinThePayerHoldsIsADuplicateUnlessAskedToUpdate) {
  CsvDir d;
  d.write("SIN,Surname,Box 17\n130692544,Roe,10.00\n");
  EXPECT_EQ(importCsv(d.request()).recipientsStored, 1);
  // The SIN is now written with blanks and must still match the stored 130692544. With update left
  // off, the match is a duplicate and the stored recipient stays as it was.
  d.write("SIN,Surname,Box 17\n130 692 544,Roe,0\n046454286,New,5.00\n");
  TransferSummary s = importCsv(d.request());
  EXPECT_EQ(s.recipientsStored, 0) << "046454286 fails its check";
  ASSERT_EQ(s.leftOut.size(), 2u);
  EXPECT_TRUE(s.leftOut[0].why.contains("duplicate")) << s.leftOut[0].why;

  // An update needs no surname column, since the SIN finds the recipient. A new recipient without
  // a surname is refused, as the test above shows.
  d.write("SIN,Box 17\n130 692 544,0\n");
  CsvImportRequest r = d.request();
  r.dryRun = true;
  r.update = true;
  s = importCsv(r);
  // A dry run counts what it would have done. The print flag, still 1 from the first import of
  // 10.00, shows that the stored record was not touched.
  EXPECT_EQ(s.recipientsUpdated, 1);
  EXPECT_EQ(d.recipients()[0].PRINT_T4E, 1) << "a dry run stores nothing";
  r.dryRun = false;
  s = importCsv(r);
  EXPECT_TRUE(s.complete()) << summaryLines(s, TransferKind::Csv).join('\n');
  const StoredPayer p = readAll(G().fileParent, G().fileChild).at(1);
  ASSERT_EQ(p.recipients.size(), 1u);
  EXPECT_EQ(p.recipients[0].SURNAME_1.str(), "Roe") << "the columns not in the file stay";
  EXPECT_EQ(p.recipients[0].T4E_17_EMPLOYMENTBENEFITS.scaled, 0);
  // Box 17 at zero leaves nothing to print, so the flag falls to 0 and the slip counter of the
  // payer with it. The recipient is still on file, which keeps the other counter at 1.
  EXPECT_EQ(p.recipients[0].PRINT_T4E, 0);
  EXPECT_EQ(p.payer.NUMBERONFILE, 1);
  EXPECT_EQ(p.payer.NUMBERSLIPST4E, 0) << "the slip counter follows the update";
}

TEST(CsvImport, AFileWithoutNamesNeedsItsColumnsAndAMappingCanBeSaved) {
  CsvDir d;
  d.write("Roe;Ann;12,00\n");
  CsvImportRequest r = d.request();
  // Without a header there are no names to guess from, and the request has no mapping yet, so the
  // import fails as a whole instead of refusing the row.
  r.header = false;
  TransferSummary s = importCsv(r);
  EXPECT_TRUE(s.failed());
  std::vector<int> mapping;
  QString unknown;
  ASSERT_TRUE(parseMappingText("surname,given,box17", &mapping, &unknown));
  EXPECT_FALSE(parseMappingText("surname,nickname", &mapping, &unknown));
  EXPECT_EQ(unknown, "nickname");
  // Parsed again because the failed call was given the same vector, and its content after a
  // failure is not relied on.
  ASSERT_TRUE(parseMappingText("surname,given,box17", &mapping, &unknown));
  ASSERT_TRUE(saveCsvMapping("Payroll (2012)", mapping));
  EXPECT_FALSE(saveCsvMapping("bad=name", mapping));
  EXPECT_TRUE(csvMappingNames().contains("Payroll (2012)"));
  std::vector<int> loaded;
  ASSERT_TRUE(loadCsvMapping("Payroll (2012)", &loaded));
  r.mapping = loaded;
  s = importCsv(r);
  EXPECT_TRUE(s.complete()) << summaryLines(s, TransferKind::Csv).join('\n');
  // The loaded mapping puts the third column in box 17. The semicolon separates the fields, so the
  // comma in "12,00" marks the decimals and the amount is 1200 hundredths.
  EXPECT_EQ(d.recipients().at(0).T4E_17_EMPLOYMENTBENEFITS.scaled, 1200);
}

namespace {

// Runs its test once for each engine in T4E_BOTH_ENGINES. The scratch directory is a member, so it
// exists before SetUp and lasts until the test is over.
class CsvRoundTrip : public ::testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureCodeTables().ok());
    // Skipping in SetUp keeps the test body from running, so a machine without the server reports
    // a skip and its reason, not a failure.
    if (!useEngine(GetParam())) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
  }
  ScratchDir scratch;
};

// Spreads the difficult values over the index: 0 has quotes, a comma, an accent and the one SIN, 1
// has a semicolon, 2 has an address in the United States, and odd ones are French. The surnames
// differ, which the comparison by full name needs. The leading blank in ADDR_02 must survive the
// trip.
Employee awkwardRecipient(int i) {
  Employee e;
  e.SURNAME_1 = i == 0 ? QString::fromUtf8("O'Brien-Côté, \"Jr\"") : QString("Roe %1").arg(i);
  e.GIVEN_1 = i == 1 ? "Ann; Marie" : "Bob";
  e.INITIAL_1 = "Q";
  e.ADDR_01 = "12, Main St";
  e.ADDR_02 = " Suite 4";
  e.CITY = QString::fromUtf8("Trois-Rivières");
  e.PROV = i == 2 ? "WA" : "QC";
  e.PCODE = i == 2 ? "98101" : "G9A 5H7";
  e.SIN_1 = i == 0 ? 130692544 : 0;
  e.USER_ID = QString("E%1").arg(i);
  e.LANGUAGEISFRENCH = i % 2;
  e.T4E_07_REPAYMENTRATE = 30;
  e.T4E_15_REGULARBENEFITS.scaled = 1234567;
  // Five hundredths, 0.05, would show a lost leading zero. Box 22 below is at the other end with
  // 999,999.99.
  e.T4E_17_EMPLOYMENTBENEFITS.scaled = 5;
  e.T4E_22_INCOMETAX.scaled = 99999999;
  e.T4E_26_OVERPAYMENTREPAID.scaled = 12000;
  return e;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CsvRoundTrip, T4E_BOTH_ENGINES);

TEST_P(CsvRoundTrip, AnExportImportsBackIntoAnEmptyPayerToTheSameFields) {
  const GlobalValues g = G();
  {
    // The block closes the store and its session before the export and the import open the same
    // files by path.
    Session s;
    RecipientStore store(s, g.fileParent, g.fileChild);
    ASSERT_TRUE(store.open().ok());
    // Inserted in this order, Source becomes payer 1 and Target payer 2, the numbers used by the
    // export and import requests below.
    for (const char* name : {"Source", "Target"}) {
      store.payers().clear();
      store.payers()->SLIPNAME_01 = name;
      ASSERT_TRUE(store.payers().insert().ok());
    }
    CodeTable table(s);
    ASSERT_TRUE(table.open().ok());
    CodeLookups codes(table);
    for (int i = 0; i < 4; ++i) {
      // Made as the import makes them, so the derived fields are the form's.
      Employee e = awkwardRecipient(i);
      e.PAYERAUTOINC = 1;
      const auto p = table.byCode(GlobalValues::pdlProvState, e.PROV.str());
      ASSERT_TRUE(p);
      e.PDL_PROV = p->AUTOINC;
      const auto& country = codes.countryOf(e.PROV.str());
      e.COUNTRY_CODE = country.country->ABBREVIATION.str();
      e.PDL_COUNTRY = country.country->AUTOINC;
      // The name and the boxes come before the flag, because slipFlag() reads a record whose
      // amounts are already complete.
      composeFullName(e);
      deriveBoxes(e);
      e.PRINT_T4E = slipFlag(e);
      ASSERT_TRUE(store.insert(e).ok());
    }
  }
  const QString csv = scratch.path() + "out.csv";
  SaveFile out(csv);
  ASSERT_TRUE(out.openForWriting());
  CsvExportRequest request{g.fileParent, g.fileChild, {1}, false};
  int64_t rows = 0;
  ASSERT_TRUE(exportRecipientsCsv(request, out, &rows).ok());
  // The import opens the path itself, so the file must be committed first.
  ASSERT_TRUE(out.commit());
  EXPECT_EQ(rows, 4);

  CsvImportRequest r;
  r.file = csv;
  r.payer = 2;
  r.payerFile = g.fileParent;
  r.recipientFile = g.fileChild;
  const TransferSummary s = importCsv(r);
  EXPECT_TRUE(s.complete()) << summaryLines(s, TransferKind::Csv).join('\n');
  // Stricter than complete(): a note about a value changed on the way would fail the test even
  // with all four rows stored.
  EXPECT_TRUE(s.notes.empty()) << summaryLines(s, TransferKind::Csv).join('\n');

  const auto all = readAll(g.fileParent, g.fileChild);
  const auto& from = all.at(1).recipients;
  const auto& to = all.at(2).recipients;
  ASSERT_EQ(to.size(), from.size());
  EXPECT_EQ(all.at(2).payer.NUMBERONFILE, 4);
  EXPECT_EQ(all.at(2).payer.NUMBERSLIPST4E, all.at(1).payer.NUMBERSLIPST4E);
  // The recipients have new numbers under the second payer, so they are paired by full name.
  std::map<QString, Employee> byName;
  for (const Employee& e : to) byName[e.NAME_01.str()] = e;
  const RecordLayout& l = employeeLayout();
  for (const Employee& e : from) {
    ASSERT_EQ(byName.count(e.NAME_01.str()), 1u) << e.NAME_01.str();
    const Employee& back = byName[e.NAME_01.str()];
    for (const FieldDesc& f : l.fields) {
      // The two numbers are the only fields allowed to differ. The loop walks the layout, so a
      // field added there is compared as well, and fails here by name if the export or the import
      // drops it.
      if (f.column() == "AUTOINC" || f.column() == "PAYERAUTOINC") continue;
      if (f.isText()) EXPECT_EQ(field::getText(f, &back), field::getText(f, &e)) << f.name;
      else EXPECT_EQ(field::getInt(f, &back), field::getInt(f, &e)) << f.name;
    }
  }
}
