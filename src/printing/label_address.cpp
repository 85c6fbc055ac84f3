/*
 * Builds the lines of a mailing label from a payer or a recipient and chooses the heights at which
 * they are shown. Both kinds of record go through addressLines, which cuts, trims and closes up
 * the lines. placeLabelLines counts the filled lines but shows the first ones by index, so it
 * relies on the gaps being closed already.
 */
#include "printing/label_address.h"

#include "maintenance/code_table.h"
#include "printing/slip_content.h"

namespace t4e::report {

namespace {

QString clipped(const QString& s) {
  QString out = s;
  while (!out.isEmpty() && out.back() == ' ') out.chop(1);
  return out;
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

LabelLines addressLines(const QString& name1, const QString& name2, const QString& addr1, const QString& addr2,
                        const QString& city, const QString& province, const QString& postalCode,
                        const QString& countryName) {
  LabelLines lines{name1, name2, addr1, addr2, {}, {}};
  if (province != QLatin1String(kOutsideCode)) {
    lines[4] = clipped(city) + ",  " + province;
    lines[5] = postalCode;
  } else {
    lines[4] = clipped(city) + "   " + postalCode;
    lines[5] = countryName;
  }
  // Trimmed after the cut, so a cut that falls just behind a blank leaves none at the end.
  for (QString& l : lines) l = clipped(l.left(kLabelLineLength));
  printing::closeAddressGaps(lines);
  return lines;
}

}  // namespace

LabelLines payerLabelLines(const Payer& p, const QString& countryName) {
  return addressLines(p.SLIPNAME_01.str(), p.SLIPNAME_02.str(), p.SLIPADDR_01.str(), p.SLIPADDR_02.str(),
                      p.SLIPCITY.str(), p.SLIPPROV.str(), p.SLIPPCODE.str(), countryName);
}

LabelLines recipientLabelLines(const Employee& e, const QString& countryName) {
  // The separate form without an initial avoids a double blank between the names. The surname's
  // trailing blanks in the other form are removed later by addressLines.
  const QString name = e.INITIAL_1.isBlank()
                           ? clipped(e.GIVEN_1.str()) + ' ' + clipped(e.SURNAME_1.str())
                           : clipped(e.GIVEN_1.str()) + ' ' + e.INITIAL_1.str() + ' ' + e.SURNAME_1.str();
  return addressLines(name, e.NAME_02.str(), e.ADDR_01.str(), e.ADDR_02.str(), e.CITY.str(), e.PROV.str(),
                      e.PCODE.str(), countryName);
}

LabelLines testLabelLines() {
  LabelLines lines;
  lines.fill(QString(kLabelLineLength, 'X'));
  return lines;
}

std::vector<PlacedLine> placeLabelLines(const LabelLines& lines) {
  int filled = 0;
  for (const QString& l : lines) filled += blank(l) ? 0 : 1;
  // Lines stand 150 apart, and each line fewer starts the block 75 lower, which keeps its middle
  // at 425. One or two filled lines take the default and sit at the top, from 50.
  switch (filled) {
    case 3: return {{0, 275}, {1, 425}, {2, 575}};
    case 4: return {{0, 200}, {1, 350}, {2, 500}, {3, 650}};
    case 5: return {{0, 125}, {1, 275}, {2, 425}, {3, 575}, {4, 725}};
    default: return {{0, 50}, {1, 200}, {2, 350}, {3, 500}, {4, 650}, {5, 800}};
  }
}

}  // namespace t4e::report
