#pragma once
#include <QString>
#include <QStringList>

#include "records/records.h"

// The name-and-address lines of the selection windows' information panes.
namespace t4e {

inline constexpr int kRecipientLineWidth = 40;
inline constexpr int kPayerLineWidth = 35;

// Five lines of 40: the non-blank name and address lines in order, then the city
// on the next line, followed by two blanks, the province, two blanks and the postal
// code unless the province is "ZZ".
QStringList recipientFactLines(const Employee& e);

// Five lines of 35 built the same way from the payer's slip address; for a province
// "ZZ" the country name goes on the line after the last one used, or after two
// blanks at the end of the fifth line when all five are in use.
QStringList payerAddressLines(const Payer& p, const QString& countryName);

}  // namespace t4e
