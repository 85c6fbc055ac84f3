#pragma once
#include <QString>

#include "records/records.h"

// The texts of a payer that the control reports print, in the report's language
// (0 English, 1 French).
namespace t4e::report {

// The page-header payer text: the identifier, " - " and the first slip name; the
// name alone when the identifier is blank.
QString payerHeading(const Payer& p);
// "Tax year - 2012" (French "Année d'imposition - 2012").
QString taxYearText(const Payer& p, int language);
// "Data Type - Original", "- Amended" or "- Cancelled" for PYR:DATAORGAMCXL "2"
// and "3" (any other value is original).
QString dataTypeHeading(const Payer& p, int language);
// The data type alone: "Original" (both languages), "Amended", "Cancelled".
QString dataTypeWord(const Payer& p, int language);

// The filing method read as a number; a text that is no number counts as 0.
int filingMethodNumber(const Payer& p);
// "Internet" above 2, else "Paper" (French "Papier").
QString filingStatusText(const Payer& p, int language);
// "No" (French "Non") for an odd method, else "Yes" (French "Oui").
QString filingDoneText(const Payer& p, int language);

}  // namespace t4e::report
