#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "maintenance/identifiers.h"
#include "records/records.h"
#include "shell/globals.h"

// The rules of a payer's record: the new-record defaults, what OK on the payer
// form decides, the current payer and the texts the lists and the status bar show.
namespace t4e {

// A new payer: the record defaults, then the province and country of the settings
// (G:DEFAULTPROV, G:DefaultProvPDL, G:DefaultCountry, G:DefaultCountryPDL). The
// data type stays blank: no type is chosen until the operator picks one.
Payer newPayer(const GlobalValues& g);

// The remittance number's test: the check digit of its nine-digit root.
inline bool payerNumberPasses(const Payer& p) { return businessNumberPasses(p.BUSNUMPD7A.scaled); }

// What OK on the payer form decides once every entry has been accepted: the
// address rule, then the country code refresh (always: `countryCode` and
// `countryPdl` are the code table's entry for PDL_SLIPCOUNTRY, "CAN" and 4 when
// it has none). The payer may be saved when the address passed.
AddressVerdict completePayer(Payer& p, const QString& countryCode, int32_t countryPdl, int language);

// Internet filing: filing method 3 and above.
bool filesByInternet(const Payer& p);

// The "Data Type" column: "Amended" for "2", "Cancelled" for "3", "Original"
// for anything else (blank included).
QString payerDataTypeText(const QString& dataType);

// The five lines of a name and address block of the lists: the name and address
// lines that are not blank, then the city on the next line, with the province and
// postal code appended unless the province is "ZZ". *cityLine receives the index
// of the city's line.
QStringList nameAndAddressLines(const QList<const TextBase*>& lines, const QString& city,
                                const QString& province, const QString& postalCode, int* cityLine);

// The five lines of the name and address block. `countryDescription` is the code
// table's description of PDL_SLIPCOUNTRY; it is shown only for province "ZZ",
// on its own line or appended to line 5 when every line is taken.
QStringList payerAddressBlock(const Payer& p, const QString& countryDescription);

// The current payer: G:CurrentPayer and G:CurrentPayerName.
void makeCurrentPayer(const Payer& p);
void clearCurrentPayer();

// Status bar texts: zone 3 "Payer = " and the name; zone 2 the return type of
// the payer ("Type = Original", "Type = AMENDED", "Type = CANCELLED"). In the
// interface language in force when they are asked for.
QString payerStatusText(const QString& name);
QString payerTypeStatusText(const QString& dataType);

}  // namespace t4e
