#pragma once
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

// The display forms of numbers the operator reads everywhere: on forms, lists,
// reports and slips. One place for each form, so they never drift apart.
namespace t4e {

// Social insurance number "###-###-###", blank when zero. A number that does not
// fit the pattern (negative, or more than nine digits) is shown as its digits.
QString formatSin(int64_t sin);
// Digits with or without the hyphens of the display form; blank reads as 0.
// Empty when the text is not a SIN of at most nine digits.
std::optional<int32_t> parseSin(const QString& text);

// Business number "12345 6782 RP0001" (root of nine digits, "RP", reference of
// four), blank when zero.
QString formatBusinessNumber(int64_t bn);
// The display form, the 13 digits alone, or the return's 15 characters
// "123456782RP0001" (blanks ignored, "rp" in any case); blank reads as 0.
std::optional<int64_t> parseBusinessNumber(const QString& text);
// The nine-digit root the check digit is tested on.
int64_t businessNumberRoot(int64_t bn);

// Telephone "(###) ###-####", area code first, blank when zero.
QString formatTelephone(int64_t phone);
// The display form or the ten digits; blank reads as 0.
std::optional<int64_t> parseTelephone(const QString& text);

// Quebec identifier "1234567890 RS 0001", blank when zero.
QString formatQuebecIdentifier(int64_t id);

// A whole number, blank when zero (extensions, transmitter numbers, counts).
QString formatWholeBlankZero(int64_t n);

// A count with its thousands set apart by a blank: "35 000".
QString formatCount(int64_t n);

// A money amount held as a scaled integer with `places` decimals.
struct AmountStyle {
  bool separators = true;     // "1,234.56"
  bool blankWhenZero = false; // nothing at all for 0.00
};
QString formatAmount(int64_t scaled, int places = 2, AmountStyle style = {});

// The report date of page headers: the day without leading zero, the month
// abbreviation of the language (0 English, 1 French), the four-digit year.
QString FnReportDate(const QDate& date, int language);
// Today, in the interface language.
QString FnReportDate();

}  // namespace t4e
