/*
 * Checks how transmitter and slip records are built as fixed-width text of 432 bytes each, mostly
 * by comparing single fields with the exact characters filed. Two fixtures supply a filled
 * transmitter and recipient, and each test changes just the members it is about. Code numbers
 * become abbreviations through a small in-memory table, so both found and missing codes can be
 * tried. The last test covers the step that looks for negative amounts in a recipient, and the
 * message that names the payer, recipient and box.
 */
#include <gtest/gtest.h>

#include <map>

#include "filing/filed_amount_problem.h"
#include "maintenance/other_information.h"
#include "filing/return_records.h"
#include "test_support.h"

using namespace t4e;
using namespace t4e::filing;

namespace {

// Stands in for the code table. A number without a row gives nullopt, which is what makes the
// builder fall back to its default codes.
struct Codes : CodeLookup {
  std::map<int32_t, QString> rows;
  std::optional<QString> abbreviation(int32_t n) const override {
    auto it = rows.find(n);
    if (it == rows.end()) return std::nullopt;
    return it->second;
  }
};

// PDL_PROV and PDL_COUNTRY are keys into the code table, so they mean nothing until a test gives
// its Codes the rows 183 and 4.
Transmitter transmitter() {
  Transmitter t;
  t.AUTOINC = 1;
  t.NAME01 = "Northern Payroll";
  t.ADDR01 = "100 Main Street";
  t.CITY = "Vancouver";
  t.POSTCODE = "V6B 1A1";
  t.TECHNAME = "Pat Doe";
  t.TECHPHONE.set(6045551234);
  t.TECHEMAIL = "pat@example.ca";
  t.LANGUAGEISFRENCH = "1";
  t.FEDMMNUMBER = 12345;
  t.FEDDATATYPE = "1";
  t.FEDTRANSMITTERTYPE = "3";
  t.PDL_PROV = 183;
  t.PDL_COUNTRY = 4;
  return t;
}

Employee recipient() {
  Employee e;
  e.SURNAME_1 = "Abercrombie-Fitzgerald Smythe";  // 29 characters, 20 filed
  e.GIVEN_1 = "Maximiliana Rose";               // 16 characters, 12 filed
  e.INITIAL_1 = "Q";
  e.CITY = "Burnaby";
  e.PROV = "BC";
  e.COUNTRY_CODE = "CANX";
  e.PCODE = "V5H 2B2";
  // Eight digits, so the filed nine-digit field has to gain a leading zero: 046454286.
  e.SIN_1 = 46454286;
  e.USER_ID = "000000";
  e.PRINT_T4E = 1;
  e.T4E_07_REPAYMENTRATE = 30;
  // Nine nines fill the slip's nine-digit amount field completely.
  e.T4E_14_TOTALBENEFITSPAID.set(999999999);
  e.T4E_15_REGULARBENEFITS.set(1000);
  e.T4E_22_INCOMETAX.set(50);
  return e;
}

}  // namespace

TEST(TransmitterRecord, CarriesTheTransmitterWithCodesFromTheCodeTable) {
  Codes codes;
  codes.rows = {{183, "BC"}, {4, "CAN"}, {1, "USA"}, {60, "ZZZZ"}};
  const Transmitter full = transmitter();
  const TransmitterRecord r = buildTransmitterRecord(&full, codes);
  const QByteArray b = r.bytes();
  ASSERT_EQ(b.size(), 432);
  // Reads as 915, report type O, MM with the number 12345 padded to 012345, transmitter type 3,
  // and a summary count still at 000000.
  EXPECT_EQ(b.left(19), "915OMM0123453000000");
  EXPECT_EQ(r.field(Rct::NAME01), QByteArray("Northern Payroll").leftJustified(30, ' '));
  EXPECT_EQ(r.field(Rct::PROV), "BC");
  EXPECT_EQ(r.field(Rct::COUNTRY_CODE), "CAN");
  EXPECT_EQ(r.field(Rct::POSTCODE), "V6B1A1    ");
  EXPECT_EQ(r.field(Rct::TECHPHONE), "6045551234");
  EXPECT_EQ(r.field(Rct::LANGCODE), "F");
  EXPECT_EQ(r.field(Rct::FILLER), QByteArray(157, ' '));

  // The count is written into a record that is already built, replacing the six zeros seen above.
  TransmitterRecord counted = r;
  setSummaryCount(counted, 3);
  EXPECT_EQ(counted.field(Rct::SUMMARYCOUNT), "000003");

  // Codes cut to their widths; a code number the table lacks gives ZZ and CAN.
  Transmitter t = transmitter();
  t.PDL_PROV = 60;
  t.PDL_COUNTRY = 60;
  t.LANGUAGEISFRENCH = "0";
  const TransmitterRecord cut = buildTransmitterRecord(&t, codes);
  // ZZZZ cut to two letters looks just like the fallback ZZ. The country below tells the cases
  // apart: a found row gives ZZZ, a missing one CAN.
  EXPECT_EQ(cut.field(Rct::PROV), "ZZ");
  EXPECT_EQ(cut.field(Rct::COUNTRY_CODE), "ZZZ");
  EXPECT_EQ(cut.field(Rct::LANGCODE), "E");
  t.PDL_PROV = 999;
  t.PDL_COUNTRY = 998;
  const TransmitterRecord unknown = buildTransmitterRecord(&t, codes);
  EXPECT_EQ(unknown.field(Rct::PROV) + unknown.field(Rct::COUNTRY_CODE), "ZZCAN");

  // No transmitter record: blank fields, ZZ and CAN.
  const TransmitterRecord none = buildTransmitterRecord(nullptr, codes);
  // With no transmitter the number is filed as zeros, but the transmitter type is a blank, not a
  // 0.
  EXPECT_EQ(none.bytes().left(19), "915OMM000000 000000");
  EXPECT_EQ(none.field(Rct::NAME01), QByteArray(30, ' '));
  EXPECT_EQ(none.field(Rct::PROV) + none.field(Rct::COUNTRY_CODE), "ZZCAN");
  EXPECT_EQ(none.field(Rct::LANGCODE), "E");
}

TEST(TransmitterRecord, ReportTypeCodes) {
  struct Case { const char* data; const char* transmitter; const char* slip; };
  // The two functions differ for "3" (A for the transmitter, C for the slip) and for an empty or
  // unknown type, where the transmitter falls back to O and the slip code is a blank.
  const Case cases[] = {{"1", "O", "O"}, {"2", "A", "A"}, {"3", "A", "C"}, {"", "O", " "}, {"9", "O", " "}};
  for (const Case& c : cases) {
    EXPECT_EQ(transmitterReportType(c.data), c.transmitter) << c.data;
    EXPECT_EQ(slipReportCode(c.data), c.slip) << c.data;
  }
}

TEST(SlipRecord, CarriesTheRecipientInTheSlipWidths) {
  Payer p;
  // The last four digits become the account after RP and the digits before them the business
  // number: 1234567820001 is filed as 123456782RP0001.
  p.BUSNUMPD7A.set(1234567820001);
  const SlipRecord r = buildSlipRecord(recipient(), p, "2");
  ASSERT_EQ(r.bytes().size(), 432);
  EXPECT_EQ(r.field(Slip::RCTTYPE), "190");
  EXPECT_EQ(r.field(Slip::SURNAME_1), "Abercrombie-Fitzgera");
  EXPECT_EQ(r.field(Slip::SURNAME_1).size(), 20);
  EXPECT_EQ(r.field(Slip::GIVEN_1), "Maximiliana ");
  EXPECT_EQ(r.field(Slip::COUNTRY_CODE), "CAN");
  // The recipient's country is CANX here, and the blank is still taken out of the postal code.
  EXPECT_EQ(r.field(Slip::PCODE), "V5H2B2    ");
  EXPECT_EQ(r.field(Slip::SIN_1), "046454286");
  // USER_ID is text although it looks like a number: it keeps its zeros and is padded with blanks
  // on the right.
  EXPECT_EQ(r.field(Slip::USER_ID), QByteArray("000000").leftJustified(20, ' '));
  EXPECT_EQ(r.field(Slip::REMITTANCENUMBER), "123456782RP0001");
  EXPECT_EQ(r.field(Slip::REPORTCODE), "A");
  EXPECT_EQ(r.field(Slip::T4E_07_REPAYMENTRATE), "030");
  EXPECT_EQ(r.field(Slip::T4E_14_TOTALBENEFITSPAID), "999999999");
  EXPECT_EQ(r.field(Slip::T4E_15_REGULARBENEFITS), "000001000");
  // The fixture leaves box 17 unset, and an unset amount is filed as zeros, not blanks.
  EXPECT_EQ(r.field(Slip::T4E_17_EMPLOYMENTBENEFITS), "000000000");
  EXPECT_EQ(r.field(Slip::FILLER_01), QByteArray(9, ' '));
  EXPECT_EQ(r.field(Slip::AMENDMENTCODE), "00");
  EXPECT_EQ(r.bytes().mid(261, 66), QByteArray("00000000000").repeated(6));  // no other information
  EXPECT_EQ(r.field(Slip::FILLER), QByteArray(87, ' '));
  EXPECT_EQ(buildSlipRecord(recipient(), Payer(), "1").field(Slip::REMITTANCENUMBER), "000000000RP0000");
}

TEST(SlipRecord, PostalCodeLosesItsBlankOnlyInCanada) {
  struct Case { const char* country; const char* code; const char* filed; };
  // The second and third fields of a row are the code as stored and as filed in ten characters.
  // Only the first row changes: "902 10" keeps its blank for USA.
  const Case cases[] = {{"CAN", "V5H 2B2", "V5H2B2    "},
                        {"USA", "902 10", "902 10    "},
                        {"CAN", "V5H2B2", "V5H2B2    "},
                        {"USA", "90210", "90210     "}};
  for (const Case& c : cases) {
    Employee e = recipient();
    e.COUNTRY_CODE = c.country;
    e.PCODE = c.code;
    EXPECT_EQ(buildSlipRecord(e, Payer(), "1").field(Slip::PCODE), c.filed) << c.code;
  }
}

TEST(SlipRecord, OtherInformationKeepsSixPositiveBoxesInOrder) {
  Employee e = recipient();
  // Sets all seven boxes that compete for the six places. Each braced list must hold pointers of
  // one type, so boxes with different field types cannot share a loop.
  auto setAll = [&](int64_t v) {
    for (auto* d : {&e.T4E_18_TAXEXEMPTBENEFITS, &e.T4E_24_NONRESIDENTTAX})
      d->set(v);
    for (auto* d : {&e.T4E_26_OVERPAYMENTREPAID, &e.T4E_27_REVERSAL_INCOMETAX, &e.T4E_30_TOTALREPAYMENT,
                    &e.T4E_33_CONSOLIDATEDREVENUE, &e.T4E_36_QUEPARENTAL})
      d->set(v);
  };
  setAll(100);
  // A different amount in one box shows that each amount stays beside its own box number.
  e.T4E_24_NONRESIDENTTAX.set(2500);
  SlipRecord r = buildSlipRecord(e, Payer(), "1");
  // Each place is a two-digit box number and a nine-digit amount, 11 characters, so six take 66.
  // Box 36 comes seventh and is left out.
  EXPECT_EQ(r.bytes().mid(261, 66), QByteArray("18000000100" "24000002500" "26000000100"
                                                "27000000100" "30000000100" "33000000100"));

  // A negative box 33 and a zero box 18 are not filed; box 36 moves up.
  e.T4E_18_TAXEXEMPTBENEFITS.set(0);
  e.T4E_33_CONSOLIDATEDREVENUE.set(-500);
  std::vector<int> boxes;
  for (const OtherInformation& o : otherInformation(e)) boxes.push_back(o.box);
  // The filter runs before the places are given out, so with 18 and 33 gone there is room for box
  // 36.
  EXPECT_EQ(boxes, std::vector<int>({24, 26, 27, 30, 36}));
  r = buildSlipRecord(e, Payer(), "1");
  // Five boxes remain, so 36 takes the fifth place and the sixth is filled with zeros.
  EXPECT_EQ(r.field(Slip::NOTECODE05), "36");
  EXPECT_EQ(r.field(Slip::NOTECODE06) + r.field(Slip::NOTEAMT06), "00000000000");
}

TEST(FiledAmounts, ANegativeFiledBoxIsFoundAndNamed) {
  Employee e = recipient();
  // 0 means that no filed box is negative.
  EXPECT_EQ(negativeFiledBox(e), 0);
  e.T4E_33_CONSOLIDATEDREVENUE.set(-100);  // other information: left out, not refused
  EXPECT_EQ(negativeFiledBox(e), 0);
  e.T4E_24_NONRESIDENTTAX.set(-1250);
  int64_t cents = 0;
  // The optional second argument receives the amount in cents. Box 24 can also be filed as other
  // information, but unlike box 33 a negative value in it is reported.
  EXPECT_EQ(negativeFiledBox(e, &cents), 24);
  EXPECT_EQ(cents, -1250);
  e.T4E_21_TUITIONNONTAXABLE.set(-1);
  // Boxes 21 and 24 are both negative now, and a single call names only box 21.
  EXPECT_EQ(negativeFiledBox(e), 21);

  Payer p;
  p.SLIPNAME_01 = "Acme Works";
  p.USER_ID = "ACME";
  e.NAME_01 = "Smythe, Max Q";
  e.USER_ID = "E7";
  // The amount is held in cents, so -1250 appears in the message as -12.50. The argument of text
  // picks the language, 0 for English and 1 for French.
  const FiledAmountProblem problem{FiledAmountProblem::NegativeAmount, 24, -1250, describePayer(p),
                                   describeRecipient(e)};
  EXPECT_EQ(problem.text(0),
            "Payer Acme Works (ACME), recipient Smythe, Max Q (E7): box 24 holds -12.50. The return "
            "cannot carry a negative amount.|No file was written. Correct the data and make the file again.");
  EXPECT_TRUE(problem.text(1).startsWith(QString::fromUtf8("Payeur Acme Works (ACME), bénéficiaire")));
}
