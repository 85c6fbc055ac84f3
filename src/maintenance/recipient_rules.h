#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "maintenance/identifiers.h"
#include "records/records.h"
#include "shell/globals.h"

// The rules of a recipient's record that the form, the import and the demo data
// all follow: the full name, the derived boxes, the repayment-rate range, the
// slip flag, the limit on the seven boxes, and what completing the form checks.
namespace t4e {

// The amount boxes of the slip, in box order, with the field that holds each.
struct SlipBox {
  const char* number;  // "14"
  const char* field;   // "T4E_14_TOTALBENEFITSPAID"
};
const std::vector<SlipBox>& slipAmountBoxes();
// The field of an amount box ("15"), or nullptr for a box that is not one.
const FieldDesc* slipBoxField(const QString& number);
int64_t boxAmount(const Employee& e, const QString& number);  // scaled, 2 decimals

// NAME_01 = surname, ", ", given name, " ", initial; blank when that is shorter
// than two characters once trailing blanks are gone. NAME_02 becomes blank.
void composeFullName(Employee& e);

// Box 14 = 15 + 17 + 18 + 33 + 36 and box 30 = 26 + 27. When a sum does not fit
// its box, the box is left as it was and the result names it ("14" or "30").
std::optional<QString> deriveBoxes(Employee& e);

// Box 07, a whole percentage.
inline bool repaymentRateAccepted(int64_t rate) { return rate >= 0 && rate <= 100; }

// The slip flag: 1 when any of boxes 14, 15, 17, 18, 20, 21, 22, 23, 26 is above
// zero. Boxes 07, 24, 27, 30, 33 and 36 do not count by themselves.
uint8_t slipFlag(const Employee& e);

// Boxes 18, 24, 26, 27, 30, 33 and 36: at most six of them may hold an amount
// above zero. The seven fields, for marking them.
inline constexpr int kLimitedBoxesAllowed = 6;
QStringList limitedBoxFields();
int limitedBoxesFilled(const Employee& e);

// A new recipient of `payer`: the record defaults, then the province and country
// of the settings (G:DEFAULTPROV, G:DefaultProvPDL, G:DefaultCountry,
// G:DefaultCountryPDL). AUTOINC stays 0: the file numbers it on insert.
Employee newRecipient(int32_t payer, const GlobalValues& g);

// What OK on the recipient form decides once every entry has been accepted.
struct RecipientVerdict {
  bool maySave = true;
  AddressVerdict address;      // failed: marks and the message (with the hand beep)
  bool tooManyLimited = false; // failed: the seven boxes marked, focus to box 18
  QString limitCaption, limitText;
};
// Runs the completion steps on the record: the address rule, the six-of-seven
// limit (only when the address passed), the slip flag and the country code
// (always). `countryCode` and `countryPdl` are the code-table refresh of the
// record's PDL_COUNTRY ("CAN" and 4 when the code table has no such entry).
RecipientVerdict completeRecipient(Employee& e, const QString& countryCode, int32_t countryPdl,
                                   int language);

// The five identity lines of the list for the highlighted recipient: name lines and
// address lines that are not blank, then the city, province and postal code
// (nothing added for province "ZZ").
QStringList recipientIdentityLines(const Employee& e);

}  // namespace t4e
