/*
 * Builds the five address lines of a recipient or payer; fillAddress does the shared layout, and
 * payers outside the country get the country name added afterwards.
 */
#include "selection/info_panes.h"

namespace t4e {
namespace {

constexpr int kLines = 5;
constexpr const char* kOutside = "ZZ";

// Returns the index of the city line.
int fillAddress(QStringList& lines, const QStringList& nameAndAddress, const QString& city,
                const QString& prov, const QString& pcode, int width) {
  lines = QStringList(kLines, QString());
  int at = 0;
  // Blank values leave no gap. Callers pass four values, so the index ends at 4 at most, which
  // still leaves a line for the city.
  for (const QString& v : nameAndAddress)
    if (!v.trimmed().isEmpty()) lines[at++] = v.left(width);
  if (!city.trimmed().isEmpty()) lines[at] = city.left(width);
  // City "Ottawa" with "ON" and "K1A 0B1" gives "Ottawa  ON  K1A 0B1".
  if (prov != QLatin1String(kOutside))
    lines[at] = (lines[at].trimmed() + "  " + prov + "  " + pcode).left(width);
  return at;
}

}  // namespace

QStringList recipientFactLines(const Employee& e) {
  QStringList lines;
  fillAddress(lines, {e.NAME_01.str(), e.NAME_02.str(), e.ADDR_01.str(), e.ADDR_02.str()},
              e.CITY.str(), e.PROV.str(), e.PCODE.str(), kRecipientLineWidth);
  return lines;
}

QStringList payerAddressLines(const Payer& p, const QString& countryName) {
  QStringList lines;
  fillAddress(lines, {p.SLIPNAME_01.str(), p.SLIPNAME_02.str(), p.SLIPADDR_01.str(), p.SLIPADDR_02.str()},
              p.SLIPCITY.str(), p.SLIPPROV.str(), p.SLIPPCODE.str(), kPayerLineWidth);
  if (p.SLIPPROV.str() != QLatin1String(kOutside)) return lines;
  int last = kLines - 1;
  while (last >= 0 && lines[last].trimmed().isEmpty()) --last;
  if (last + 1 < kLines) lines[last + 1] = countryName.left(kPayerLineWidth);
  else lines[last] = (lines[last].trimmed() + "  " + countryName).left(kPayerLineWidth);
  return lines;
}

}  // namespace t4e
