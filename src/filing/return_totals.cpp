/*
 * Keeps a payer's running totals in the summary record itself: each addition reads the present
 * numbers from its fields and writes the new ones back. StartPayerSummary() comes first,
 * AddSlipToSummary() follows for each filed slip, and EndPayerSummary() completes the record
 * before returnPart() cuts out the work file's share. Amounts are taken from the built slip,
 * except box 24, which is read from the recipient.
 */
#include "filing/return_totals.h"

#include "filing/return_records.h"

namespace t4e::filing {

namespace {

// In cents, 13 digits reach 99,999,999,999.99.
constexpr int kTotalDigits = 13;
constexpr int kSlipCountDigits = 7;

// The slip boxes totalled from the slip record, with their box numbers.
struct Totalled {
  int box;
  Slip slip;
  Sums sums;
};
// Both loops of AddSlipToSummary() walk this table, so a row added here is checked and stored
// alike. The order decides which box is reported when several totals are too large; the box number
// serves only that report.
constexpr Totalled kTotalled[] = {
    {14, Slip::T4E_14_TOTALBENEFITSPAID, Sums::T4E_14_TOTALBENEFITSPAID},
    {15, Slip::T4E_15_REGULARBENEFITS, Sums::T4E_15_REGULARBENEFITS},
    {17, Slip::T4E_17_EMPLOYMENTBENEFITS, Sums::T4E_17_EMPLOYMENTBENEFITS},
    {20, Slip::T4E_20_TUITIONTAXABLE, Sums::T4E_20_TUITIONTAXABLE},
    {22, Slip::T4E_22_INCOMETAX, Sums::T4E_22_INCOMETAX},
    {23, Slip::T4E_23_INCOMETAXQUE, Sums::T4E_23_INCOMETAXQUE},
    {21, Slip::T4E_21_TUITIONNONTAXABLE, Sums::T4E_21_TUITIONNONTAXABLE},
};

// The limit of 22 characters includes the blank between the names, so a long surname loses its
// end.
QString operatorContactName(const User& u) {
  return (u.CONTACTGIVENNAME.str() + ' ' + u.CONTACTSURNAME.str()).left(22);
}

}  // namespace

void StartPayerSummary(SummaryRecord& sums, const Payer& p, const User* operatorRecord) {
  // Without this reset the previous payer's totals and slip count would carry over, because
  // additions start from what the record holds.
  sums = SummaryRecord();
  sums.setText(Sums::SLIPNAME_01, p.SLIPNAME_01.str());
  sums.setText(Sums::SLIPNAME_02, p.SLIPNAME_02.str());
  sums.setText(Sums::FILERNAME_03, p.FILERNAME_03.str());
  sums.setText(Sums::SLIPADDR_01, p.SLIPADDR_01.str());
  sums.setText(Sums::SLIPADDR_02, p.SLIPADDR_02.str());
  sums.setText(Sums::SLIPCITY, p.SLIPCITY.str());
  sums.setText(Sums::SLIPPROV, p.SLIPPROV.str());
  sums.setText(Sums::SLIPCOUNTRY_CODE, p.SLIPCOUNTRY_CODE.str().left(3));
  sums.setText(Sums::SLIPPCODE, withoutBlankFourth(p.SLIPPCODE.str()));
  sums.setText(Sums::YEAR, p.YEAR.str());
  sums.setBytes(Sums::RCTTYPE, "391");
  sums.setBytes(Sums::REMITTANCENUMBER, remittanceNumber(p.BUSNUMPD7A.scaled));
  // Any value but 0 selects the operator. If that record is missing, the name is left blank and
  // the phone zero; the payer's own contact is not used instead.
  if (p.CONTACTDEFAULT == 0) {
    sums.setText(Sums::ACCTGNAME, p.CONTACTNAME.str());
    sums.setDigits(Sums::ACCTGPHONE, p.CONTACTPHONE.scaled);
  } else {
    sums.setText(Sums::ACCTGNAME, operatorRecord ? operatorContactName(*operatorRecord) : QString());
    sums.setDigits(Sums::ACCTGPHONE, operatorRecord ? operatorRecord->CONTACTPHONE.scaled : 0);
  }
  sums.setBytes(Sums::REPORTCODE, "0");
  sums.setZeros(Sums::FILLER_01);
  sums.setZeros(Sums::FILLER_02);
  sums.setZeros(Sums::FILLER_03);
}

std::optional<FiledAmountProblem> AddSlipToSummary(SummaryRecord& sums, const SlipRecord& slip,
                                                   const Employee& recipient) {
  // Work out every new value first, so a total that does not fit adds nothing.
  int64_t next[std::size(kTotalled)];
  for (size_t i = 0; i < std::size(kTotalled); ++i) {
    // For example, 9,999,999,999,950 plus 100 is 10,000,000,000,050, which has 14 digits: the
    // function returns with that box number and the record is unchanged.
    next[i] = sums.number(kTotalled[i].sums) + slip.number(kTotalled[i].slip);
    if (!fitsDigits(next[i], kTotalDigits))
      return FiledAmountProblem{FiledAmountProblem::TotalTooLarge, kTotalled[i].box, 0, {},
                                describeRecipient(recipient)};
  }
  const int64_t box24 = sums.number(Sums::T4E_24_NONRESIDENTTAX) + recipient.T4E_24_NONRESIDENTTAX.scaled;
  if (!fitsDigits(box24, kTotalDigits))
    return FiledAmountProblem{FiledAmountProblem::TotalTooLarge, 24, 0, {}, describeRecipient(recipient)};
  const int64_t slips = sums.number(Sums::NUMBERSLIPS) + 1;
  if (!fitsDigits(slips, kSlipCountDigits))
    return FiledAmountProblem{FiledAmountProblem::TooManySlips, 0, 0, {}, describeRecipient(recipient)};

  // Reached only when every total and the count fit, so the record never holds a slip that is
  // partly added.
  for (size_t i = 0; i < std::size(kTotalled); ++i) sums.setDigits(kTotalled[i].sums, next[i]);
  sums.setDigits(Sums::T4E_24_NONRESIDENTTAX, box24);
  sums.setDigits(Sums::NUMBERSLIPS, slips);
  return std::nullopt;
}

void EndPayerSummary(SummaryRecord& sums, const Payer& p) {
  // Leaves the totals alone, as they are already up to date after each added slip.
  sums.setText(Sums::VEMBAPAYERUSER_ID, p.USER_ID.str());
  sums.setBytes(Sums::VEMBARCTDISKNUMBER, "001");
}

QByteArray returnPart(const SummaryRecord& sums) { return sums.bytes().left(kReturnRecordLength); }

}  // namespace t4e::filing
