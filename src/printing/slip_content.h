#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "maintenance/other_information.h"
#include "records/records.h"

// What one T4E slip shows, prepared from a recipient and its payer before the slip
// band prints: the other-information pairs, the recipient's six address lines with
// their gaps closed, the payer's five lines, and the size of the first line.
namespace t4e::printing {

inline constexpr int kRecipientLineChars = 45;
inline constexpr int kPayerLineChars = 50;

// Name and address lines as the slip prints them, before gaps are closed.
struct AddressParts {
  QString name1, name2, addr1, addr2, city, province, postalCode, country;
};

// The six lines: names, addresses, "city,  province" and the postal code, or for
// "ZZ" (outside Canada and the United States) "city,  postal code" and the
// country; then the gaps closed bottom up, each test once.
std::array<QString, 6> addressLines(const AddressParts& parts);

// Closes the gaps of six address lines bottom up, each test once: a blank line
// takes the lines below it, leaving a blank at the bottom. Slips and mailing labels
// close their lines so.
void closeAddressGaps(std::array<QString, 6>& lines);

// The payer's six lines brought to the five the slip prints: a sixth line joins
// the fifth after two spaces, or for "ZZ" the second name line is given up so the
// country shows.
std::array<QString, 5> payerLines(const std::array<QString, 6>& lines, const QString& province);

struct SlipContent {
  QString year;
  int box07 = 0;
  int64_t box14 = 0, box15 = 0, box17 = 0, box20 = 0, box21 = 0, box22 = 0, box23 = 0;
  int32_t sin = 0;
  std::vector<OtherInformation> other;  // at most six, in the order they print
  std::array<QString, 6> recipient;             // each at most 45 characters
  bool smallFirstLine = false;                  // 9 point: NAME_01 reaches beyond 41 characters
  std::array<QString, 5> payer;                 // each at most 50 characters
  bool french = false;                          // the notes in French
};

// `recipientCountry` and `payerCountry` are the country names of the code table
// (empty when not found).
SlipContent prepareSlip(const Employee& recipient, const Payer& payer, const QString& recipientCountry,
                        const QString& payerCountry);

}  // namespace t4e::printing
