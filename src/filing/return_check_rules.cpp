// The rules of the check before filing, one row each: what the CRA's intake
// rejects (errors) and what is probably a mistake (warnings). A new rule is one
// row of kRules and, when no test below fits, one small test.
#include <QRegularExpression>
#include <algorithm>

#include "filing/return_check.h"
#include "filing/return_check_facts.h"
#include "maintenance/identifiers.h"
#include "records/file_messages.h"
#include "shell/formats.h"

namespace t4e::filing {

namespace {
// A code's characters, at most four, 16 bits each.
uint64_t packed(QStringView code) {
  // A fifth character would push the first one out of the 64 bits, and two different codes could
  // then share a key, so longer codes share kNoCode instead.
  if (code.size() > 4) return kNoCode;
  uint64_t key = 0;
  for (QChar c : code) key = key << 16 | c.unicode();
  return key;
}
// Packs a literal at compile time in the layout codeKey gives, so the two kinds of key can be
// compared: "CAN" becomes 0x00430041004E. There is no length check and no change to capitals, so
// pass at most four ASCII characters, in capitals.
constexpr uint64_t packedAscii(const char* code) {
  uint64_t key = 0;
  for (; *code; ++code) key = key << 16 | uint64_t(*code);
  return key;
}
constexpr uint64_t kCanada = packedAscii("CAN"), kUnitedStates = packedAscii("USA");
}  // namespace

// Trims, capitalizes and packs in one pass, so " on " and "ON" both give 0x004F004E. A blank text
// gives 0, not kNoCode, and is therefore found only in a table that has a blank abbreviation
// itself. codesOf builds the table keys with this same function, which is what makes the two sides
// match.
uint64_t codeKey(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.size() > 4) return kNoCode;  // capitals never make a text shorter
  uint64_t key = 0;
  for (QChar c : t) {
    char16_t u = c.unicode();
    // Outside ASCII a capital can take more than one character ("ß" becomes "SS"), so the key
    // begun here is dropped and the whole text is capitalized first; packed then checks the length
    // again.
    if (u >= 0x80) return packed(t.toString().toUpper());
    if (u >= 'a' && u <= 'z') u = char16_t(u - 'a' + 'A');
    key = key << 16 | u;
  }
  return key;
}

// The binary search needs the keys in ascending order, as codesOf leaves them. codesOf also drops
// kNoCode, so a code too long to pack is not found here and counts as unknown.
bool CheckCodes::has(const std::vector<uint64_t>& codes, uint64_t key) {
  return std::binary_search(codes.begin(), codes.end(), key);
}

// Compares the characters and not the pointers: the tag asked for and the tag in the list may be
// separate arrays with the same text.
bool hasEmptyElement(const std::vector<const char*>& elements, const char* tag) {
  for (const char* e : elements)
    if (qstrcmp(e, tag) == 0) return true;
  return false;
}

namespace {

// ---------------------------------------------------------------- shared tests

// The boxes of a recipient, with the field each is stored in.
struct Box {
  // Kept as text for the messages; totalTooLarge turns it into a number to match the box of an
  // overflow.
  const char* number;
  const char* field;
  // Exactly one of the two member pointers is set in each row, because the boxes are stored in two
  // decimal widths. A row for a narrow box passes nullptr here and its member in the next place.
  const Decimal<9, 2> Employee::*wide = nullptr;
  const Decimal<7, 2> Employee::*narrow = nullptr;
  // Reads the narrow member whenever wide is null, so a row with neither set would dereference a
  // null member pointer. The result is in cents: 12.34 is 1234.
  int64_t cents(const Employee& e) const { return wide ? (e.*wide).scaled : (e.*narrow).scaled; }
};
// The order matters to amountNegative, which reports the first negative box it meets. Box 07 is a
// rate and not an amount, so it is absent here and has its own test, repaymentRate. A box left out
// of this table is ignored by largestBox and allBoxesZero too.
const Box kBoxes[] = {
    {"14", "EMP:T4E_14_TOTALBENEFITSPAID", &Employee::T4E_14_TOTALBENEFITSPAID},
    {"15", "EMP:T4E_15_REGULARBENEFITS", nullptr, &Employee::T4E_15_REGULARBENEFITS},
    {"17", "EMP:T4E_17_EMPLOYMENTBENEFITS", nullptr, &Employee::T4E_17_EMPLOYMENTBENEFITS},
    {"18", "EMP:T4E_18_TAXEXEMPTBENEFITS", nullptr, &Employee::T4E_18_TAXEXEMPTBENEFITS},
    {"20", "EMP:T4E_20_TUITIONTAXABLE", nullptr, &Employee::T4E_20_TUITIONTAXABLE},
    {"21", "EMP:T4E_21_TUITIONNONTAXABLE", nullptr, &Employee::T4E_21_TUITIONNONTAXABLE},
    {"22", "EMP:T4E_22_INCOMETAX", &Employee::T4E_22_INCOMETAX},
    {"23", "EMP:T4E_23_INCOMETAXQUE", nullptr, &Employee::T4E_23_INCOMETAXQUE},
    {"24", "EMP:T4E_24_NONRESIDENTTAX", nullptr, &Employee::T4E_24_NONRESIDENTTAX},
    {"26", "EMP:T4E_26_OVERPAYMENTREPAID", &Employee::T4E_26_OVERPAYMENTREPAID},
    {"27", "EMP:T4E_27_REVERSAL_INCOMETAX", &Employee::T4E_27_REVERSAL_INCOMETAX},
    {"30", "EMP:T4E_30_TOTALREPAYMENT", &Employee::T4E_30_TOTALREPAYMENT},
    {"33", "EMP:T4E_33_CONSOLIDATEDREVENUE", &Employee::T4E_33_CONSOLIDATEDREVENUE},
    {"36", "EMP:T4E_36_QUEPARENTAL", &Employee::T4E_36_QUEPARENTAL},
};

}  // namespace

// Starting from zero keeps the result from going below zero, even when each box is negative. With
// boxes of 500.00 and 80.00 it gives 50000. checkReturn adds these up per payer, and takes the
// second walk over the recipients only when the sum has more digits than a summary total holds.
int64_t largestBox(const Employee& e) {
  int64_t most = 0;
  for (const Box& b : kBoxes) most = std::max(most, b.cents(e));
  return most;
}

namespace {

// A code as the tables hold it: without blanks around it, in capitals. A code
// stored that way already is shared, not copied (the check reads many).
QString code(QStringView text) {
  // The view is not a string of its own, so this overload makes a new text on either path; the
  // QString overload below avoids that for codes already in their final form.
  const QStringView t = text.trimmed();
  for (QChar c : t)
    if (c.isLower()) return t.toString().toUpper();
  return t.toString();
}
QString code(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  // Blanks were cut off, so the stored text cannot be handed back as it is; the overload for views
  // builds the shorter one.
  if (t.size() != text.size()) return code(t);
  for (QChar c : t)
    if (c.isLower()) return text.toUpper();
  // Returning the QString itself shares its data by reference count, without copying the
  // characters.
  return text;
}
// Gives the country as the messages show it, cut to the same first three characters that
// countryKey judges: "CANADA" is shown, and looked up, as "CAN". Change the two together, or a
// message could name another code than the one tested.
QString countryOf(const QString& stored) { return stored.size() > 3 ? code(QStringView(stored).left(3)) : code(stored); }
uint64_t countryKey(const QString& stored) { return codeKey(QStringView(stored).left(3)); }

// ASCII letters only, where QChar::isLetter would also take accented ones.
bool isLetter(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// QChar::isDigit would also take the digits of other scripts, so the range is spelled out.
bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

// Letter, digit, letter, digit, letter, digit, with or without a blank in the middle.
bool canadianPostalCode(const QString& typed) {
  const QStringView c = QStringView(typed).trimmed();
  // The length is tested first because at(3) must not be called on a shorter text. A
  // seven-character code with something else in the middle, such as "K1A-0B1", leaves this false
  // and then fails the length test for six.
  const bool blank = c.size() == 7 && c.at(3) == ' ';
  if (c.size() != (blank ? 7 : 6)) return false;
  // Here i counts the six signs and at is the place in the text; they part at the blank. In "K1A
  // 0B1" the fourth sign (i = 3) moves at from 3 to 4, so it reads "0" and not the blank.
  for (int i = 0, at = 0; i < 6; ++i, ++at) {
    if (blank && i == 3) ++at;
    // Even signs must be letters and odd ones digits; small letters pass as well.
    if (i % 2 == 0 ? !isLetter(c.at(at)) : !isDigit(c.at(at))) return false;
  }
  return true;
}

// Five digits, or nine (written 12345-6789 or without the hyphen).
bool zipCode(const QString& typed) {
  const QStringView c = QStringView(typed).trimmed();
  // Only a ten-character text may have the hyphen. "12345-678" has nine characters, so it passes
  // the length test below but fails in the loop, where its hyphen is not a digit.
  const bool hyphen = c.size() == 10 && c.at(5) == '-';
  if (c.size() != 5 && c.size() != 9 && !hyphen) return false;
  for (qsizetype i = 0; i < c.size(); ++i)
    if (!(hyphen && i == 5) && !isDigit(c.at(i))) return false;
  return true;
}

// A ten-digit North American telephone number: the area code does not start with 0 or 1.
bool telephone(int64_t n) { return n >= 2000000000 && n <= 9999999999; }

// Judges only addresses in Canada and the United States, each against its own list; with another
// country any province passes. An unknown country is left to countryProblem, so one wrong country
// code does not also bring a finding about the province. The values follow the places in
// kProvince: %1 the province, %2 the country.
bool provinceProblem(const QString& prov, const QString& country, const CheckCodes& codes, Verdict* v) {
  const uint64_t c = countryKey(country);
  const bool bad = (c == kCanada && !CheckCodes::has(codes.provinces, codeKey(prov))) ||
                   (c == kUnitedStates && !CheckCodes::has(codes.states, codeKey(prov)));
  if (bad) v->args = {code(prov), countryOf(country)};
  return bad;
}

// Looks up the same three-character key as the other address tests. The verdict is filled only
// when the code is not in the table, since judge reads it only for a broken rule.
bool countryProblem(const QString& country, const CheckCodes& codes, Verdict* v) {
  if (CheckCodes::has(codes.countries, countryKey(country))) return false;
  v->args = {countryOf(country)};
  return true;
}

// As with provinces, a country other than these two puts no condition on the postal code. The
// message shows the code as typed, without capitals added, so that the operator recognizes it.
bool postalProblem(const QString& postal, const QString& country, Verdict* v) {
  const uint64_t c = countryKey(country);
  const bool bad = (c == kCanada && !canadianPostalCode(postal)) || (c == kUnitedStates && !zipCode(postal));
  if (bad) v->args = {postal.trimmed(), countryOf(country)};
  return bad;
}

// ---------------------------------------------------------------- the transmitter

bool noTransmitter(const TransmitterFacts& t, Verdict*) { return !t.present; }

// When there is no transmitter this and the other transmitter tests report nothing: noTransmitter
// already says it, and findings about the fields of a blank record would only repeat it. Numbers
// from 1 to 999999 pass; 0 and 1000000 are reported.
bool transmitterNumber(const TransmitterFacts& t, Verdict* v) {
  if (!t.present || (t.record.FEDMMNUMBER > 0 && t.record.FEDMMNUMBER <= 999999)) return false;
  v->args = {QString::number(t.record.FEDMMNUMBER)};
  return true;
}

// The tag is a template argument so that each tag gives a function of its own, which a table row
// can hold as a plain function pointer.
template <const char* tag>
bool transmitterElementEmpty(const TransmitterFacts& t, Verdict*) {
  return t.present && hasEmptyElement(t.emptyElements, tag);
}

bool transmitterPhone(const TransmitterFacts& t, Verdict* v) {
  if (!t.present || telephone(t.record.TECHPHONE.scaled)) return false;
  v->args = {formatTelephone(t.record.TECHPHONE.scaled)};
  return true;
}

bool transmitterEmail(const TransmitterFacts& t, Verdict* v) {
  static const QRegularExpression address(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)");
  if (!t.present) return false;
  const QString e = t.record.TECHEMAIL.str().trimmed();
  if (address.match(e).hasMatch()) return false;
  v->args = {e};
  return true;
}

// payerReturnType repeats this list of the three types to tell whether the transmitter's type
// means something; a change to one list must be made in the other.
bool returnTypeCode(const TransmitterFacts& t, Verdict* v) {
  const QString type = t.record.FEDDATATYPE.str().trimmed();
  if (!t.present || type == "1" || type == "2" || type == "3") return false;
  v->args = {type};
  return true;
}

// ---------------------------------------------------------------- a payer

template <const char* tag>
bool payerElementEmpty(const PayerFacts& p, Verdict*) {
  // No test for presence is needed as for the transmitter: checkReturn builds these facts only
  // after it has fetched the payer.
  return hasEmptyElement(p.emptyElements, tag);
}

// Judges the number the summary record would carry, which may be the operator's, and not a field
// of the payer record. The finding still names the payer's field.
bool payerPhone(const PayerFacts& p, Verdict* v) {
  if (telephone(p.contactPhone)) return false;
  v->args = {formatTelephone(p.contactPhone)};
  return true;
}

// Zero is reported here alone; businessNumberInvalid lets it pass, so that a blank number gives
// one finding and not two.
bool businessNumberMissing(const PayerFacts& p, Verdict*) { return p.payer.BUSNUMPD7A.scaled == 0; }

// Nine digits whose check digit holds, "RP", and a reference number other than 0000.
bool businessNumberInvalid(const PayerFacts& p, Verdict* v) {
  const int64_t bn = p.payer.BUSNUMPD7A.scaled;
  // The last four digits are the reference number: 1234567890001 leaves 1 after the division,
  // while 1234567890000 leaves 0 and is reported whatever its check digit says. The test for a
  // positive number comes first, so a negative one is reported without reaching the check digit.
  if (bn == 0 || (bn > 0 && businessNumberPasses(bn) && bn % 10000 != 0)) return false;
  v->args = {formatBusinessNumber(bn)};
  return true;
}

bool taxYear(const PayerFacts& p, Verdict* v) {
  const QString year = p.payer.YEAR.str().trimmed();
  // Equal years are not enough: if both are blank they match, yet the tx_yr element would be
  // empty, and that must still be reported.
  if (!hasEmptyElement(p.emptyElements, "tx_yr") && year == p.taxYear) return false;
  v->args = {year, p.taxYear};
  return true;
}

// The comparison is of trimmed texts: a payer of type "2" under a transmitter of type "1" is
// reported with both values. The filing run leaves such a payer out of the return without a
// message of its own, so this finding is where the operator learns of it.
bool payerReturnType(const PayerFacts& p, Verdict* v) {
  const QString mine = p.payer.DATAORGAMCXL.str().trimmed();
  const QString theirs = p.transmitter.record.FEDDATATYPE.str().trimmed();
  // A transmitter's type of no meaning is the transmitter's own finding.
  if (!p.transmitter.present || mine == theirs || (theirs != "1" && theirs != "2" && theirs != "3")) return false;
  v->args = {mine, theirs};
  return true;
}

bool payerProvince(const PayerFacts& p, Verdict* v) {
  return provinceProblem(p.payer.SLIPPROV.str(), p.payer.SLIPCOUNTRY_CODE.str(), p.codes, v);
}
bool payerCountry(const PayerFacts& p, Verdict* v) { return countryProblem(p.payer.SLIPCOUNTRY_CODE.str(), p.codes, v); }
bool payerPostalCode(const PayerFacts& p, Verdict* v) {
  return postalProblem(p.payer.SLIPPCODE.str(), p.payer.SLIPCOUNTRY_CODE.str(), v);
}

// Uses the recipients counted in the walk, not the counter stored in the payer record;
// slipCounterDiffers compares the two.
bool noSlipRecipient(const PayerFacts& p, Verdict*) { return p.slips == 0; }

// The overflow is set only when checkReturn found that the totals might not fit and took the
// second walk, so for most payers this ends at once.
bool totalTooLarge(const PayerFacts& p, Verdict* v) {
  if (!p.overflow) return false;
  v->args = {QString::number(p.overflow->box).rightJustified(2, '0'), p.overflow->recipient};
  // The rule's row has no field, so the test must name one: the recipient field of the box that
  // overflowed. Box "14" is matched as the number 14.
  for (const Box& b : kBoxes)
    if (p.overflow->box == QByteArray(b.number).toInt()) v->field = b.field;
  // Comes after the loop so that it replaces whatever field was found there: too many slips is
  // about the payer's count and not about a box.
  if (p.overflow->kind == FiledAmountProblem::TooManySlips) v->field = "PYR:NUMBERSLIPST4E";
  return true;
}

// RevCanMakeFile makes the same comparison and refuses the payer with SlipCountDiffers. A counter
// of 12 with 11 slips found gives the values "12" and "11".
bool slipCounterDiffers(const PayerFacts& p, Verdict* v) {
  if (p.payer.NUMBERSLIPST4E == p.slips) return false;
  v->args = {QString::number(p.payer.NUMBERSLIPST4E), QString::number(p.slips)};
  return true;
}

// ---------------------------------------------------------------- a recipient

bool surname(const RecipientFacts& r, Verdict*) { return hasEmptyElement(r.emptyElements, "snm"); }

bool sinInvalid(const RecipientFacts& r, Verdict* v) {
  // A zero SIN passes here because sinZero reports it, with a lower severity.
  if (r.recipient.SIN_1 == 0 || sinOrBnPasses(r.recipient.SIN_1)) return false;
  v->args = {formatSin(r.recipient.SIN_1)};
  return true;
}

bool sinZero(const RecipientFacts& r, Verdict*) { return r.recipient.SIN_1 == 0; }

// The first recipient with a SIN gets no finding; the second and later ones do, since the facts
// look only at recipients already read. Zero is not counted as a repeat.
bool sinTwice(const RecipientFacts& r, Verdict* v) {
  if (!r.sinSeenBefore) return false;
  v->args = {formatSin(r.recipient.SIN_1)};
  return true;
}

bool province(const RecipientFacts& r, Verdict* v) {
  return provinceProblem(r.recipient.PROV.str(), r.recipient.COUNTRY_CODE.str(), r.codes, v);
}
bool country(const RecipientFacts& r, Verdict* v) { return countryProblem(r.recipient.COUNTRY_CODE.str(), r.codes, v); }
bool postalCode(const RecipientFacts& r, Verdict* v) {
  return postalProblem(r.recipient.PCODE.str(), r.recipient.COUNTRY_CODE.str(), v);
}

// Gives at most one finding per recipient, for the first negative box in the order of kBoxes: with
// -5.00 in box 15 and -1.00 in box 22, only box 15 is named. The row has no field, so the verdict
// supplies the one to correct.
bool amountNegative(const RecipientFacts& r, Verdict* v) {
  for (const Box& b : kBoxes) {
    const int64_t cents = b.cents(r.recipient);
    if (cents < 0) {
      v->args = {QString::fromLatin1(b.number), formatAmount(cents)};
      v->field = b.field;
      return true;
    }
  }
  return false;
}

bool repaymentRate(const RecipientFacts& r, Verdict* v) {
  // A rate of exactly 100 passes; 101 is reported.
  if (r.recipient.T4E_07_REPAYMENTRATE <= 100) return false;
  v->args = {QString::number(r.recipient.T4E_07_REPAYMENTRATE)};
  return true;
}

// A negative box counts as not zero, so a slip holding only a negative amount is left to
// amountNegative.
bool allBoxesZero(const RecipientFacts& r, Verdict*) {
  for (const Box& b : kBoxes)
    if (b.cents(r.recipient) != 0) return false;
  return true;
}

bool box14BelowParts(const RecipientFacts& r, Verdict* v) {
  const Employee& e = r.recipient;
  // Added in whole cents, so there is no rounding. With 1,000.00 in box 14, 800.00 in box 15 and
  // 300.00 in box 17, 100000 is below 110000 and the rule is broken. Equal amounts pass, and so
  // does a larger box 14.
  const int64_t parts = e.T4E_15_REGULARBENEFITS.scaled + e.T4E_17_EMPLOYMENTBENEFITS.scaled;
  if (e.T4E_14_TOTALBENEFITSPAID.scaled >= parts) return false;
  v->args = {formatAmount(e.T4E_14_TOTALBENEFITSPAID.scaled), formatAmount(parts)};
  return true;
}

// Named arrays, because a string literal cannot be a template argument. The texts must match the
// element tags listed as empty, or the rules that use them would find nothing.
constexpr char kL1Nm[] = "l1_nm", kCntcNm[] = "cntc_nm", kTrnmtrTcd[] = "trnmtr_tcd";

// The address rules say the same of a payer's address and of a recipient's.
constexpr const char* kProvince[2] = {
    "The province or state \"%1\" is not a code of the country %2.",
    "La province ou l'État « %1 » n'est pas un code du pays %2."};
// English first, then French, as in the columns of the table. countryProblem gives one value, so
// there is only a %1 here.
constexpr const char* kCountry[2] = {
    "The country code \"%1\" is not in the code table.",
    "Le code de pays « %1 » n'est pas dans la table des codes."};
constexpr const char* kPostalCode[2] = {
    "The postal code \"%1\" is not one of the country %2 (A9A 9A9 in Canada, 5 or 9 digits in the United States).",
    "Le code postal « %1 » n'est pas un code du pays %2 (A9A 9A9 au Canada, 5 ou 9 chiffres aux États-Unis)."};

using R = CheckRule;
// Short names that keep the rows of the table readable. An error and a warning differ in how
// CheckOutcome counts them; judge runs the tests of both alike.
constexpr Severity E = Severity::Error, W = Severity::Warning;
// The scope must agree with the test column a row fills: judge skips a row whose test for that
// scope is null, so a mismatch would silence the rule.
constexpr CheckScope T = CheckScope::Transmitter, P = CheckScope::Payer, S = CheckScope::Recipient;

// clang-format off
const std::vector<CheckRuleRow> kRules = {
  {R::NoTransmitter, E, T, "TRA:NAME01", noTransmitter, nullptr, nullptr,
   "There is no transmitter: enter it with Internet > Transmitter.",
   "Il n'y a pas de transmetteur : saisissez-le par Internet > Transmetteur."},
  {R::TransmitterNumber, E, T, "TRA:FEDMMNUMBER", transmitterNumber, nullptr, nullptr,
   "The transmitter number (MM and six digits) is missing or not six digits: %1.",
   "Le numéro du transmetteur (MM et six chiffres) manque ou n'a pas six chiffres : %1."},
  {R::TransmitterName, E, T, "TRA:NAME01", transmitterElementEmpty<kL1Nm>, nullptr, nullptr,
   "The transmitter's name is blank; the return requires it.",
   "Le nom du transmetteur est en blanc; la déclaration l'exige."},
  {R::TransmitterType, E, T, "TRA:FEDTRANSMITTERTYPE", transmitterElementEmpty<kTrnmtrTcd>, nullptr, nullptr,
   "The transmitter type is blank; the return requires it.",
   "Le genre de transmetteur est en blanc; la déclaration l'exige."},
  {R::TransmitterContact, E, T, "TRA:TECHNAME", transmitterElementEmpty<kCntcNm>, nullptr, nullptr,
   "The transmitter's technical contact is blank; the return requires it.",
   "La personne-ressource technique du transmetteur est en blanc; la déclaration l'exige."},
  {R::TransmitterPhone, E, T, "TRA:TECHPHONE", transmitterPhone, nullptr, nullptr,
   "The technical contact's telephone \"%1\" is not a ten-digit number with its area code.",
   "Le téléphone de la personne-ressource technique « %1 » n'est pas un numéro de dix chiffres avec l'indicatif régional."},
  {R::TransmitterEmail, E, T, "TRA:TECHEMAIL", transmitterEmail, nullptr, nullptr,
   "The technical contact's e-mail address \"%1\" is missing or not an address.",
   "Le courriel de la personne-ressource technique « %1 » manque ou n'est pas une adresse."},
  {R::ReturnTypeCode, E, T, "TRA:FEDDATATYPE", returnTypeCode, nullptr, nullptr,
   "The transmitter's data type \"%1\" is not Original, Amended or Cancelled: the slips would carry no report code.",
   "Le type de données du transmetteur « %1 » n'est ni Original, ni Modifié, ni Annulé : les feuillets n'auraient aucun code de rapport."},

  {R::PayerName, E, P, "PYR:SLIPNAME_01", nullptr, payerElementEmpty<kL1Nm>, nullptr,
   "The payer's name is blank; the return requires it.",
   "Le nom du payeur est en blanc; la déclaration l'exige."},
  {R::PayerContact, E, P, "PYR:CONTACTNAME", nullptr, payerElementEmpty<kCntcNm>, nullptr,
   "The contact of the summary is blank (the payer's contact, or the operator's name when the payer uses the default).",
   "La personne-ressource du sommaire est en blanc (celle du payeur, ou le nom de l'opérateur lorsque le payeur prend celle par défaut)."},
  {R::PayerPhone, E, P, "PYR:CONTACTPHONE", nullptr, payerPhone, nullptr,
   "The contact's telephone \"%1\" is not a ten-digit number with its area code.",
   "Le téléphone de la personne-ressource « %1 » n'est pas un numéro de dix chiffres avec l'indicatif régional."},
  {R::BusinessNumberMissing, E, P, "PYR:BUSNUMPD7A", nullptr, businessNumberMissing, nullptr,
   "The business number is missing; the return requires it.",
   "Le numéro d'entreprise manque; la déclaration l'exige."},
  {R::BusinessNumberInvalid, E, P, "PYR:BUSNUMPD7A", nullptr, businessNumberInvalid, nullptr,
   "The business number %1 is not nine digits that pass the check digit, RP and a reference number other than 0000.",
   "Le numéro d'entreprise %1 n'est pas neuf chiffres qui passent le chiffre de contrôle, RP et un numéro de référence autre que 0000."},
  {R::TaxYear, E, P, "PYR:YEAR", nullptr, taxYear, nullptr,
   "The tax year \"%1\" is not %2, the year of this return.",
   "L'année d'imposition « %1 » n'est pas %2, l'année de cette déclaration."},
  {R::PayerReturnType, E, P, "PYR:DATAORGAMCXL", nullptr, payerReturnType, nullptr,
   "The payer's data type \"%1\" is not the transmitter's \"%2\": the filing run would pass the payer over.",
   "Le type de données du payeur « %1 » n'est pas celui du transmetteur « %2 » : la production passerait ce payeur."},
  {R::PayerProvince, E, P, "PYR:SLIPPROV", nullptr, payerProvince, nullptr,
   kProvince[0], kProvince[1]},
  {R::PayerCountry, E, P, "PYR:SLIPCOUNTRY_CODE", nullptr, payerCountry, nullptr,
   kCountry[0], kCountry[1]},
  {R::PayerPostalCode, E, P, "PYR:SLIPPCODE", nullptr, payerPostalCode, nullptr,
   kPostalCode[0], kPostalCode[1]},
  {R::NoSlipRecipient, E, P, "PYR:NUMBERSLIPST4E", nullptr, noSlipRecipient, nullptr,
   "The payer has no recipient with a slip: its return would be empty.",
   "Le payeur n'a aucun bénéficiaire avec un feuillet : sa déclaration serait vide."},
  {R::TotalTooLarge, E, P, nullptr, nullptr, totalTooLarge, nullptr,
   "The total of box %1 would exceed what the summary holds (at recipient %2).",
   "Le total de la case %1 dépasserait ce que le sommaire peut porter (au bénéficiaire %2)."},
  {R::SlipCounterDiffers, W, P, "PYR:NUMBERSLIPST4E", nullptr, slipCounterDiffers, nullptr,
   "The payer's counter says %1 T4E slips, but %2 recipients have one; the filing run refuses the payer until the totals view counts them again.",
   "Le compteur du payeur indique %1 feuillets T4E, mais %2 bénéficiaires en ont un; la production refuse ce payeur tant que la vue des totaux ne les a pas recomptés."},

  {R::Surname, E, S, "EMP:SURNAME_1", nullptr, nullptr, surname,
   "The surname is blank; the return requires it.",
   "Le nom de famille est en blanc; la déclaration l'exige."},
  {R::SinInvalid, E, S, "EMP:SIN_1", nullptr, nullptr, sinInvalid,
   "The social insurance number %1 fails its check digit.",
   "Le numéro d'assurance sociale %1 ne passe pas le chiffre de contrôle."},
  {R::SinZero, W, S, "EMP:SIN_1", nullptr, nullptr, sinZero,
   "The social insurance number is 000 000 000: allowed only when the recipient's number is not known.",
   "Le numéro d'assurance sociale est 000 000 000 : permis seulement lorsque le numéro du bénéficiaire est inconnu."},
  {R::SinTwice, W, S, "EMP:SIN_1", nullptr, nullptr, sinTwice,
   "The social insurance number %1 is that of another recipient of this payer.",
   "Le numéro d'assurance sociale %1 est celui d'un autre bénéficiaire de ce payeur."},
  {R::Province, E, S, "EMP:PROV", nullptr, nullptr, province,
   kProvince[0], kProvince[1]},
  {R::Country, E, S, "EMP:COUNTRY_CODE", nullptr, nullptr, country,
   kCountry[0], kCountry[1]},
  {R::PostalCode, E, S, "EMP:PCODE", nullptr, nullptr, postalCode,
   kPostalCode[0], kPostalCode[1]},
  {R::AmountNegative, E, S, nullptr, nullptr, nullptr, amountNegative,
   "Box %1 holds %2: the return cannot carry an amount below zero.",
   "La case %1 contient %2 : la déclaration ne peut porter un montant négatif."},
  {R::RepaymentRate, E, S, "EMP:T4E_07_REPAYMENTRATE", nullptr, nullptr, repaymentRate,
   "Box 07, the repayment rate, holds %1; it goes from 0 to 100.",
   "La case 07, le taux de remboursement, contient %1; il va de 0 à 100."},
  {R::AllBoxesZero, W, S, "EMP:T4E_14_TOTALBENEFITSPAID", nullptr, nullptr, allBoxesZero,
   "The recipient gets a slip whose boxes are all zero.",
   "Le bénéficiaire reçoit un feuillet dont toutes les cases sont à zéro."},
  {R::Box14BelowParts, W, S, "EMP:T4E_14_TOTALBENEFITSPAID", nullptr, nullptr, box14BelowParts,
   "Box 14 holds %1, less than boxes 15 and 17 together (%2), which it includes.",
   "La case 14 contient %1, moins que les cases 15 et 17 ensemble (%2), qu'elle comprend."},
};
// clang-format on

}  // namespace

// The table is filled when the program starts, so it must not be asked for while other global
// objects are being built. rulesOf keeps pointers to these rows, which stay good because the
// vector is constant. Within a scope, the order of the rows is the order of the findings about one
// record.
const std::vector<CheckRuleRow>& checkRules() { return kRules; }

const CheckRuleRow& checkRule(CheckRule rule) {
  for (const CheckRuleRow& r : kRules)
    if (r.rule == rule) return r;
  // Reached only by a rule without a row; the first row keeps the reference valid. Such a rule
  // would show the severity and text of NoTransmitter, so each new CheckRule value needs its row.
  return kRules.front();
}

QString Finding::message(int language) const {
  const CheckRuleRow& row = checkRule(rule);
  // Read as UTF-8 because the French texts have accented letters and guillemets.
  QString text = QString::fromUtf8(isFrench(language) ? row.french : row.english);
  // In one go, so that a value holding "%2" is never taken for a place.
  switch (args.size()) {
    case 0: return text;
    case 1: return text.arg(args[0]);
    // Two values is the most a rule here gives. The number of values a test sets must match the
    // places in its message, in both languages.
    default: return text.arg(args[0], args[1]);
  }
}

}  // namespace t4e::filing
