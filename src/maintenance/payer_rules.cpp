/*
 * Fills, judges and describes payer records: the defaults of a new one, the verdict on its
 * address, and the texts shown for it. nameAndAddressLines lays out the five-line block, and
 * payerAddressBlock adds the country to it. The current payer lives in the shared globals, where
 * its number and name are set or cleared together in one update.
 */
#include "maintenance/payer_rules.h"

#include <QCoreApplication>

namespace t4e {

Payer newPayer(const GlobalValues& g) {
  Payer p;
  payerLayout().prime(&p);
  p.YEAR = g.currentTaxYear;
  p.SLIPPROV = g.defaultProv;
  p.PDL_SLIPPROV = g.defaultProvPDL;
  p.SLIPCOUNTRY_CODE = g.defaultCountry;
  p.PDL_SLIPCOUNTRY = g.defaultCountryPDL;
  return p;
}

AddressVerdict completePayer(Payer& p, const QString& countryCode, int32_t countryPdl, int language) {
  // Judged before the refresh below, so the verdict rests on the country code the record came in
  // with, not on `countryCode`.
  const AddressVerdict v = checkAddress(p.SLIPPROV.str(), p.SLIPCOUNTRY_CODE.str(), language);
  p.SLIPCOUNTRY_CODE = countryCode;
  p.PDL_SLIPCOUNTRY = countryPdl;
  return v;
}

bool filesByInternet(const Payer& p) {
  const QString m = p.FILINGMETHOD.str();
  return m.size() == 1 && m[0] >= '3' && m[0] <= '9';
}

QString payerDataTypeText(const QString& dataType) {
  if (dataType == "2") return QCoreApplication::translate("PayerRules", "Amended");
  if (dataType == "3") return QCoreApplication::translate("PayerRules", "Cancelled");
  return QStringLiteral("Original");
}

QStringList nameAndAddressLines(const QList<const TextBase*>& lines, const QString& city,
                                const QString& province, const QString& postalCode, int* cityLine) {
  QStringList out(5);
  // Blank lines close up: with two of four filled, n ends at 2 and the city goes to out[2]. More
  // than four filled lines would push the city past the fifth.
  int n = 0;
  for (const TextBase* t : lines)
    if (!t->isBlank()) out[n++] = t->str();
  if (!city.isEmpty()) out[n] = city;
  if (province != QLatin1String("ZZ")) {
    QString line = out[n];
    while (line.endsWith(' ')) line.chop(1);
    out[n] = line + "  " + province + "  " + postalCode;
  }
  if (cityLine) *cityLine = n;
  return out;
}

QStringList payerAddressBlock(const Payer& p, const QString& countryDescription) {
  int n = 0;
  QStringList lines = nameAndAddressLines({&p.SLIPNAME_01, &p.SLIPNAME_02, &p.SLIPADDR_01, &p.SLIPADDR_02},
                                          p.SLIPCITY.str(), p.SLIPPROV.str(), p.SLIPPCODE.str(), &n);
  if (p.SLIPPROV.str() != QLatin1String("ZZ")) return lines;
  // n is the city's line. At 2 the country takes lines[3]; at 4 there is no lines[5], so it joins
  // the city's line.
  if (n < 4) lines[n + 1] = countryDescription;
  else lines[4] += "  " + countryDescription;
  return lines;
}

void makeCurrentPayer(const Payer& p) {
  globals().update([&](GlobalValues& g) {
    g.currentPayer = p.AUTOINC;
    g.currentPayerName = p.SLIPNAME_01.str();
  });
}

void clearCurrentPayer() {
  globals().update([](GlobalValues& g) {
    g.currentPayer = 0;
    g.currentPayerName.clear();
  });
}

QString payerStatusText(const QString& name) { return QCoreApplication::translate("PayerRules", "Payer = ") + name; }

QString payerTypeStatusText(const QString& dataType) {
  if (dataType == "2") return QCoreApplication::translate("PayerRules", "Type = AMENDED");
  if (dataType == "3") return QCoreApplication::translate("PayerRules", "Type = CANCELLED");
  return QStringLiteral("Type = Original");
}

}  // namespace t4e
