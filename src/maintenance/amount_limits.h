#pragma once
#include <QString>
#include <cstdint>

// Amounts typed into a box or an entry: an amount that does not fit the digits of
// its field is refused with a message naming the largest amount the field holds.
// It is never cut to fit, rounded or wrapped.
namespace t4e {

// The largest amount a decimal of `digits` digits with `places` decimals holds,
// as shown to the operator: decimal(7,2) gives "99,999.99".
QString largestAmountText(int digits, int places);

struct AmountEntry {
  bool ok = false;
  int64_t scaled = 0;  // the amount times 10^places, when ok
  // When refused: the caption and text of the message (a "|" breaks the line),
  // in the interface language.
  QString caption;
  QString text;
};

// Reads the text typed into an entry of a decimal(digits, places) field. `what`
// names the field in the message ("Box 15", "Remittances"). Blank reads as 0;
// commas and blanks are ignored; decimals beyond `places` are refused unless
// they are zeros.
AmountEntry readAmount(const QString& typed, int digits, int places, const QString& what);

// How the messages name a slip box and the payer's remittances, in the
// interface language.
QString boxLabel(const QString& number);
QString remittancesLabel();

// The message for an amount that came out too large for its field (a derived
// box whose parts add up to more than it holds).
AmountEntry amountTooLarge(int digits, int places, const QString& what);

}  // namespace t4e
