#pragma once
#include <QString>
#include <array>
#include <vector>

#include "printing/label_stock.h"
#include "records/records.h"

// The six address lines of a mailing label and where they sit on it.
namespace t4e::report {

using LabelLines = std::array<QString, kLabelLines>;

// Lines 1 to 4 are the two name and two address lines; line 5 the city with the
// province (",  " between them), line 6 the postal code; for an address outside
// Canada and the United States (province "ZZ") line 5 is the city, three blanks
// and the postal code, line 6 the country's name. Blank lines are then closed up
// as on the slips (closeAddressGaps, slip_content.h).
// `countryName` is the code table's name of the country (blank when not found).
LabelLines payerLabelLines(const Payer& p, const QString& countryName);
// As for a payer, but line 1 is the recipient's given name, initial and surname.
LabelLines recipientLabelLines(const Employee& e, const QString& countryName);

// Every line of a label in test mode: 50 "X" characters.
LabelLines testLabelLines();

struct PlacedLine {
  int line;  // 0-based index into the lines
  int y;     // top of the line inside the label
};
// The lines to show, by the number of non-blank lines: three at 275, 425, 575;
// four one place down (200 to 650); five at 125 to 725; otherwise all six at 50
// to 800.
std::vector<PlacedLine> placeLabelLines(const LabelLines& lines);

}  // namespace t4e::report
