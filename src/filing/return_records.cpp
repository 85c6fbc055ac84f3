/*
 * Copies transmitter, payer and recipient data field by field into the "915" and "190" records,
 * converting codes, postal codes and the business number on the way. A slip is filled in two
 * steps, texts then amounts, which write separate fields of the same record. The transmitter
 * record starts with a summary count of zero, and setSummaryCount() overwrites it once the number
 * is known. Between calls only the last remittance number, kept per thread, and the constant
 * report codes survive.
 */
#include "filing/return_records.h"

#include <cstring>

#include "maintenance/other_information.h"

namespace t4e::filing {

QByteArray remittanceNumber(int64_t businessNumber) {
  // The last one asked for is kept: every slip record of a payer asks for the same.
  thread_local int64_t last = -1;
  // Empty until a first call has finished, so the test below checks it too. Without that, a first
  // call with -1 would match the initial value of last and return an empty array.
  thread_local QByteArray made;
  if (businessNumber == last && !made.isEmpty()) return made;
  const QByteArray digits = zeroFilled(businessNumber, 13);
  // The fill already puts the "R" at index 9, so only the "P" has to be written: 1234567890001
  // becomes "123456789RP0001". The two copies read 13 bytes of digits without checking its length.
  QByteArray out(15, 'R');  // one piece
  std::memcpy(out.data(), digits.constData(), 9);
  out[10] = 'P';
  std::memcpy(out.data() + 11, digits.constData() + 9, 4);
  last = businessNumber;
  made = out;
  return out;
}

QString withoutBlankFourth(const QString& postalCode) {
  // Padding and cutting to 10 comes first, so that at(3) is valid even for an empty code. A
  // three-character code comes out unchanged: the padding blank removed at index 3 is put back at
  // the end.
  QString code = postalCode.leftJustified(10, ' ', true);
  if (code.at(3) == ' ') {
    code.remove(3, 1);
    code.append(' ');
  }
  return code;
}

QByteArray transmitterReportType(const QString& fedDataType) {
  return (fedDataType == "2" || fedDataType == "3") ? "A" : "O";
}

QByteArray slipReportCode(const QString& fedDataType) {
  // Made once: every slip record asks.
  static const QByteArray original("O"), amended("A"), cancelled("C"), none(" ");
  if (fedDataType == "1") return original;
  if (fedDataType == "2") return amended;
  if (fedDataType == "3") return cancelled;
  return none;
}

TransmitterRecord buildTransmitterRecord(const Transmitter* tra, const CodeLookup& codes) {
  const Transmitter none;
  // A default record stands in for nullptr, so the field copies need no null test. The two code
  // lookups still test tra, so the default's record numbers are not looked up.
  const Transmitter& t = tra ? *tra : none;
  TransmitterRecord r;
  r.setBytes(Rct::RCTTYPE, "915");
  r.setBytes(Rct::FEDDATATYPE, transmitterReportType(t.FEDDATATYPE.str()));
  r.setBytes(Rct::TRANSMITTERALPHA, "MM");
  r.setDigits(Rct::TRANSMITTERNUMERIC, t.FEDMMNUMBER);
  r.setText(Rct::FEDTRANSMITTERTYPE, t.FEDTRANSMITTERTYPE.str());
  r.setDigits(Rct::SUMMARYCOUNT, 0);
  r.setText(Rct::NAME01, t.NAME01.str());
  r.setText(Rct::NAME02, t.NAME02.str());
  r.setText(Rct::ADDR01, t.ADDR01.str());
  r.setText(Rct::ADDR02, t.ADDR02.str());
  r.setText(Rct::CITY, t.CITY.str());
  const std::optional<QString> prov = tra ? codes.abbreviation(t.PDL_PROV) : std::nullopt;
  // The fallback also applies when a transmitter exists but its province number has no entry in
  // the code table; the country below works the same way.
  r.setText(Rct::PROV, prov ? prov->left(2) : QString("ZZ"));
  const std::optional<QString> country = tra ? codes.abbreviation(t.PDL_COUNTRY) : std::nullopt;
  r.setText(Rct::COUNTRY_CODE, country ? country->left(3) : QString("CAN"));
  r.setText(Rct::POSTCODE, withoutBlankFourth(t.POSTCODE.str()));
  r.setText(Rct::TECHNAME, t.TECHNAME.str());
  r.setDigits(Rct::TECHPHONE, t.TECHPHONE.scaled);
  // toInt() gives 0 for blank or non-numeric text, so anything but the number 1 means "E".
  r.setBytes(Rct::LANGCODE, t.LANGUAGEISFRENCH.str().trimmed().toInt() == 1 ? "F" : "E");
  r.setText(Rct::TECHEMAIL, t.TECHEMAIL.str());
  return r;
}

void setSummaryCount(TransmitterRecord& record, int count) { record.setDigits(Rct::SUMMARYCOUNT, count); }

SlipRecord buildSlipRecord(const Employee& e, const Payer& payer, const QString& fedDataType) {
  SlipRecord r;
  fillSlipRecord(r, e, payer, fedDataType);
  return r;
}

void fillSlipRecord(SlipRecord& r, const Employee& e, const Payer& payer, const QString& fedDataType) {
  fillSlipTexts(r, e, payer, fedDataType);
  fillSlipAmounts(r, e);
}

void fillSlipTexts(SlipRecord& r, const Employee& e, const Payer& payer, const QString& fedDataType) {
  r.setBytes(Slip::RCTTYPE, "190");
  r.setText(Slip::SURNAME_1, e.SURNAME_1.str());
  r.setText(Slip::GIVEN_1, e.GIVEN_1.str());
  r.setText(Slip::INITIAL_1, e.INITIAL_1.str());
  r.setText(Slip::ADDR_01, e.ADDR_01.str());
  r.setText(Slip::ADDR_02, e.ADDR_02.str());
  r.setText(Slip::CITY, e.CITY.str());
  r.setText(Slip::PROV, e.PROV.str());
  const QString country = e.COUNTRY_CODE.str().left(3);
  r.setText(Slip::COUNTRY_CODE, country);
  // Only a Canadian code with a blank in 4th place changes: it loses that blank,
  // as withoutBlankFourth() makes it (one byte a character, the rest blanks).
  const QString& postal = e.PCODE.str();
  r.setText(Slip::PCODE, postal);
  // Works on the field just written, so it must follow setText(). The size test has to precede
  // at(3), which is not valid on a shorter code. Codes of other countries keep their blank here,
  // unlike in withoutBlankFourth().
  if (country == "CAN" && postal.size() > 3 && postal.at(3) == ' ') r.dropCharacter(Slip::PCODE, 3);
  r.setDigits(Slip::SIN_1, e.SIN_1);
  r.setText(Slip::USER_ID, e.USER_ID.str());
  r.setBytes(Slip::REMITTANCENUMBER, remittanceNumber(payer.BUSNUMPD7A.scaled));
  r.setBytes(Slip::REPORTCODE, slipReportCode(fedDataType));
  r.setBytes(Slip::AMENDMENTCODE, "00");
}

void fillSlipAmounts(SlipRecord& r, const Employee& e) {
  r.setDigits(Slip::T4E_07_REPAYMENTRATE, e.T4E_07_REPAYMENTRATE);
  r.setDigits(Slip::T4E_14_TOTALBENEFITSPAID, e.T4E_14_TOTALBENEFITSPAID.scaled);
  r.setDigits(Slip::T4E_15_REGULARBENEFITS, e.T4E_15_REGULARBENEFITS.scaled);
  r.setDigits(Slip::T4E_17_EMPLOYMENTBENEFITS, e.T4E_17_EMPLOYMENTBENEFITS.scaled);
  r.setDigits(Slip::T4E_20_TUITIONTAXABLE, e.T4E_20_TUITIONTAXABLE.scaled);
  r.setDigits(Slip::T4E_21_TUITIONNONTAXABLE, e.T4E_21_TUITIONNONTAXABLE.scaled);
  r.setDigits(Slip::T4E_22_INCOMETAX, e.T4E_22_INCOMETAX.scaled);
  r.setDigits(Slip::T4E_23_INCOMETAXQUE, e.T4E_23_INCOMETAXQUE.scaled);
  const std::vector<OtherInformation> notes = otherInformation(e);
  for (int i = 0; i < kOtherInformationPairs; ++i) {
    // Relies on the enumerators alternating code, amount, code, amount: for i = 2 the code is
    // NOTECODE01 + 4 and its amount NOTEAMT01 + 4. Reordering them in Slip would send values to
    // the wrong fields.
    const Slip code = Slip(int(Slip::NOTECODE01) + 2 * i);
    const Slip amount = Slip(int(Slip::NOTEAMT01) + 2 * i);
    const bool used = i < int(notes.size());
    // Unused pairs are set to zero rather than skipped, since a reused record would otherwise keep
    // the previous recipient's values.
    r.setDigits(code, used ? notes[i].box : 0);
    r.setDigits(amount, used ? notes[i].cents : 0);
  }
}

}  // namespace t4e::filing
