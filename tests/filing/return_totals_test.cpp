/*
 * Checks the summary record kept for one payer while its slips are added. StartPayerSummary fills
 * the header, AddSlipToSummary adds one slip at a time to the count and the box totals, and
 * EndPayerSummary fills in the last fields. The record is 532 bytes long, of which returnPart
 * gives the first 432. A slip that would push a total or the count past its digits is reported as
 * a problem and leaves the record as it was.
 */
#include <gtest/gtest.h>

#include "filing/return_records.h"
#include "filing/return_totals.h"
#include "test_support.h"

using namespace t4e;
using namespace t4e::filing;

namespace {

// CONTACTDEFAULT 0 makes the payer's own contact name and phone go into the summary. The
// four-letter country CANA is there to be cut to CAN.
Payer payer() {
  Payer p;
  p.AUTOINC = 3;
  p.USER_ID = "ACME01";
  p.SLIPNAME_01 = "Acme Works";
  p.SLIPNAME_02 = "Eastern Plant";
  p.FILERNAME_03 = "Attn: Payroll";
  p.SLIPADDR_01 = "1 Factory Rd";
  p.SLIPCITY = "Hamilton";
  p.SLIPPROV = "ON";
  p.SLIPCOUNTRY_CODE = "CANA";
  p.SLIPPCODE = "L8N 3T4";
  p.YEAR = "2012";
  p.BUSNUMPD7A.set(1234567820001);
  p.CONTACTDEFAULT = 0;
  p.CONTACTNAME = "Rosa Alvarez";
  p.CONTACTPHONE.set(9055550100);
  return p;
}

// Amounts are in cents. Box 22 is a tenth of box 14 by integer division, so a box 14 of 1 gives no
// tax and 10 gives 1.
Employee filed(int64_t box14, int64_t box21, int64_t box24) {
  Employee e;
  e.NAME_01 = "Smith, Ann";
  e.PRINT_T4E = 1;
  e.T4E_14_TOTALBENEFITSPAID.set(box14);
  e.T4E_21_TUITIONNONTAXABLE.set(box21);
  e.T4E_24_NONRESIDENTTAX.set(box24);
  e.T4E_22_INCOMETAX.set(box14 / 10);
  return e;
}

// Passes the recipient along with the slip built from it, because the box 24 total is taken from
// the recipient. An empty result means the slip was added.
std::optional<FiledAmountProblem> add(SummaryRecord& sums, const Employee& e, const Payer& p) {
  return AddSlipToSummary(sums, buildSlipRecord(e, p, "1"), e);
}

}  // namespace

TEST(ReturnTotals, StartFillsTheHeaderFromThePayer) {
  SummaryRecord sums;
  StartPayerSummary(sums, payer(), nullptr);
  const QByteArray b = sums.bytes();
  ASSERT_EQ(b.size(), 532);
  // 391 followed by the payer's number in its RP form, the same conversion as on the slips.
  EXPECT_EQ(b.left(18), "391123456782RP0001");
  EXPECT_EQ(sums.field(Sums::SLIPNAME_02), QByteArray("Eastern Plant").leftJustified(30, ' '));
  EXPECT_EQ(sums.field(Sums::FILERNAME_03), QByteArray("Attn: Payroll").leftJustified(30, ' '));
  EXPECT_EQ(sums.field(Sums::SLIPCITY), QByteArray("Hamilton").leftJustified(28, ' '));
  EXPECT_EQ(sums.field(Sums::SLIPCOUNTRY_CODE), "CAN");
  EXPECT_EQ(sums.field(Sums::SLIPPCODE), "L8N3T4    ");
  EXPECT_EQ(sums.field(Sums::ACCTGNAME), QByteArray("Rosa Alvarez").leftJustified(22, ' '));
  EXPECT_EQ(sums.field(Sums::ACCTGPHONE), "9055550100");
  EXPECT_EQ(sums.field(Sums::YEAR), "2012");
  EXPECT_EQ(sums.field(Sums::NUMBERSLIPS), "       ");  // blank until a slip is added
  EXPECT_EQ(sums.field(Sums::REPORTCODE), "0");
  // These summary fillers hold zeros, while the blank stretch at the end of the record holds
  // spaces.
  EXPECT_EQ(sums.field(Sums::FILLER_01) + sums.field(Sums::FILLER_02), QByteArray(26, '0'));
  EXPECT_EQ(sums.field(Sums::FILLER_03), QByteArray(39, '0'));
  EXPECT_EQ(sums.field(Sums::T4E_14_TOTALBENEFITSPAID), QByteArray(13, ' '));
  EXPECT_EQ(b.mid(424), QByteArray(108, ' '));

  // The postal-code rule applies whatever the country; a 5-digit code stays.
  Payer us = payer();
  us.SLIPCOUNTRY_CODE = "USA";
  us.SLIPPCODE = "902 10";
  // Starting again on a used record replaces the header fields, so one record can serve several
  // cases.
  StartPayerSummary(sums, us, nullptr);
  EXPECT_EQ(sums.field(Sums::SLIPPCODE), "90210     ");
  us.SLIPPCODE = "14201";
  StartPayerSummary(sums, us, nullptr);
  EXPECT_EQ(sums.field(Sums::SLIPPCODE), "14201     ");
  us.BUSNUMPD7A.set(0);
  StartPayerSummary(sums, us, nullptr);
  EXPECT_EQ(sums.field(Sums::REMITTANCENUMBER), "000000000RP0000");
}

TEST(ReturnTotals, DefaultContactIsTheOperator) {
  Payer p = payer();
  p.CONTACTDEFAULT = 1;
  User u;
  u.CONTACTGIVENNAME = "Bartholo";
  u.CONTACTSURNAME = "Worthingtonson";  // the field's 14 characters
  u.CONTACTPHONE.set(16045550000);  // 11 digits: the last ten are filed
  struct Case { const char* given; const char* name; };
  // The name is given name, blank, surname, cut to 22 characters: 8 + 1 + 14 is 23, so the last n
  // is lost. An empty given name still leaves the blank in front.
  const Case cases[] = {{"Bartholo", "Bartholo Worthingtonso"}, {"", " Worthingtonson"}, {"Al", "Al Worthingtonson"}};
  SummaryRecord sums;
  for (const Case& c : cases) {
    u.CONTACTGIVENNAME = c.given;
    StartPayerSummary(sums, p, &u);
    EXPECT_EQ(sums.field(Sums::ACCTGNAME), QByteArray(c.name).leftJustified(22, ' ')) << c.given;
    EXPECT_EQ(sums.field(Sums::ACCTGPHONE), "6045550000");
  }
  StartPayerSummary(sums, p, nullptr);  // the operator's record was not found
  // The payer's own contact, Rosa Alvarez, is not used as a substitute: the name stays blank and
  // the phone is zeros.
  EXPECT_EQ(sums.field(Sums::ACCTGNAME), QByteArray(22, ' '));
  EXPECT_EQ(sums.field(Sums::ACCTGPHONE), "0000000000");
}

TEST(ReturnTotals, AddsEveryFiledBoxExactlyAndBox24FromTheRecipient) {
  const Payer p = payer();
  SummaryRecord sums;
  StartPayerSummary(sums, p, nullptr);
  ASSERT_FALSE(add(sums, filed(999999999, 1, 1000), p));
  ASSERT_FALSE(add(sums, filed(1, 99999, 0), p));
  ASSERT_FALSE(add(sums, filed(10, 0, 5), p));
  EXPECT_EQ(sums.field(Sums::NUMBERSLIPS), "0000003");
  // 999999999 + 1 + 10 = 1000000010, one digit more than a slip amount can hold, carried in a
  // 13-digit total.
  EXPECT_EQ(sums.field(Sums::T4E_14_TOTALBENEFITSPAID), "0001000000010");
  EXPECT_EQ(sums.field(Sums::T4E_22_INCOMETAX), "0000100000000");  // 99999999 + 0 + 1
  EXPECT_EQ(sums.field(Sums::T4E_21_TUITIONNONTAXABLE), "0000000100000");
  EXPECT_EQ(sums.field(Sums::T4E_24_NONRESIDENTTAX), "0000000001005");
  // No slip had an amount in box 15, yet its total is now zeros. Before the first slip the totals
  // are blanks.
  EXPECT_EQ(sums.field(Sums::T4E_15_REGULARBENEFITS), "0000000000000");

  // These two fields lie outside the part that returnPart gives, so filling them does not alter
  // the filed bytes. The disk number is 001 although the payer's AUTOINC is 3.
  EndPayerSummary(sums, p);
  EXPECT_EQ(sums.field(Sums::VEMBAPAYERUSER_ID), "ACME01  ");
  EXPECT_EQ(sums.field(Sums::VEMBARCTDISKNUMBER), "001");
  EXPECT_EQ(returnPart(sums), sums.bytes().left(432));
  EXPECT_EQ(returnPart(sums).mid(424), QByteArray(8, ' '));
}

TEST(ReturnTotals, ATotalOrCountBeyondItsDigitsIsRefusedAndAddsNothing) {
  const Payer p = payer();
  SummaryRecord sums;
  StartPayerSummary(sums, p, nullptr);
  // Leaves room for 5 cents more. The slip's 10 cents would make 10000000000004, which needs 14
  // digits.
  sums.setDigits(Sums::T4E_22_INCOMETAX, 9999999999999 - 5);
  sums.setDigits(Sums::NUMBERSLIPS, 41);
  const SummaryRecord before = sums;
  const auto problem = add(sums, filed(100, 0, 0), p);  // box 22 gets 10 cents
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, FiledAmountProblem::TotalTooLarge);
  EXPECT_EQ(problem->box, 22);
  EXPECT_EQ(problem->recipient, "Smith, Ann");
  // Box 14's 100 cents and the count of 42 would both have fitted, but neither is written once box
  // 22 fails.
  EXPECT_EQ(sums.bytes(), before.bytes());

  StartPayerSummary(sums, p, nullptr);
  // The total is at its 13-digit limit, so a single cent in box 24 is too much.
  sums.setDigits(Sums::T4E_24_NONRESIDENTTAX, 9999999999999);
  EXPECT_EQ(add(sums, filed(0, 0, 1), p)->box, 24);

  StartPayerSummary(sums, p, nullptr);
  // The largest seven-digit count. The slip has no amounts, so only the count can be refused.
  sums.setDigits(Sums::NUMBERSLIPS, 9999999);
  EXPECT_EQ(add(sums, filed(0, 0, 0), p)->kind, FiledAmountProblem::TooManySlips);
}
