/*
 * Gathers what one slip prints from the recipient and payer records. prepareSlip() copies the box
 * amounts in their scaled form and builds both addresses through addressLines(), which closes the
 * blank lines. The payer's six lines then pass through payerLines() to become five.
 */
#include "printing/slip_content.h"

#include "maintenance/code_table.h"

namespace t4e::printing {

namespace {

// Only trailing spaces go; leading ones stay.
QString clipped(const QString& s) {
  int n = int(s.size());
  while (n > 0 && s[n - 1].isSpace()) --n;
  return s.left(n);
}

}  // namespace

std::array<QString, 6> addressLines(const AddressParts& p) {
  std::array<QString, 6> l{clipped(p.name1), clipped(p.name2), clipped(p.addr1), clipped(p.addr2), {}, {}};
  const bool outside = clipped(p.province).compare(kOutsideCode, Qt::CaseInsensitive) == 0;
  if (!outside) {
    // The comma is there even when city and province are blank, so closeAddressGaps() does not
    // remove this line.
    l[4] = clipped(p.city) + ",  " + clipped(p.province);
    l[5] = clipped(p.postalCode);
  } else {
    l[4] = clipped(p.city) + ",  " + clipped(p.postalCode);
    l[5] = clipped(p.country);
  }
  closeAddressGaps(l);
  return l;
}

void closeAddressGaps(std::array<QString, 6>& l) {
  for (int blank = 4; blank >= 0; --blank) {
    if (!l[blank].trimmed().isEmpty()) continue;
    for (int i = blank; i < 5; ++i) l[i] = l[i + 1];
    l[5].clear();
  }
}

std::array<QString, 5> payerLines(const std::array<QString, 6>& l, const QString& province) {
  std::array<QString, 5> out{l[0], l[1], l[2], l[3], l[4]};
  // The lines must come with their gaps closed: a filled last line then means that all six are in
  // use.
  if (l[5].trimmed().isEmpty()) return out;
  if (clipped(province).compare(kOutsideCode, Qt::CaseInsensitive) != 0) {
    out[4] = clipped(l[4]) + "  " + l[5];
  } else {
    // Outside the country the postal code already stands beside the city, so the second name gives
    // way to the country.
    out = {l[0], l[2], l[3], l[4], l[5]};
  }
  return out;
}

SlipContent prepareSlip(const Employee& e, const Payer& p, const QString& recipientCountry, const QString& payerCountry) {
  SlipContent s;
  s.year = p.YEAR.str().trimmed();
  s.box07 = e.T4E_07_REPAYMENTRATE;
  s.box14 = e.T4E_14_TOTALBENEFITSPAID.scaled;
  s.box15 = e.T4E_15_REGULARBENEFITS.scaled;
  s.box17 = e.T4E_17_EMPLOYMENTBENEFITS.scaled;
  s.box20 = e.T4E_20_TUITIONTAXABLE.scaled;
  s.box21 = e.T4E_21_TUITIONNONTAXABLE.scaled;
  s.box22 = e.T4E_22_INCOMETAX.scaled;
  s.box23 = e.T4E_23_INCOMETAXQUE.scaled;
  s.sin = e.SIN_1;
  s.other = otherInformation(e);
  const auto recipient = addressLines({e.NAME_01.str(), e.NAME_02.str(), e.ADDR_01.str(), e.ADDR_02.str(),
                                       e.CITY.str(), e.PROV.str(), e.PCODE.str(), recipientCountry});
  for (int i = 0; i < 6; ++i) s.recipient[i] = recipient[i].left(kRecipientLineChars);
  // Looks at characters 42 to 45 of the name field itself, before any line is cut or moved up.
  s.smallFirstLine = !e.NAME_01.str().mid(41, 4).trimmed().isEmpty();
  const auto payer = payerLines(addressLines({p.SLIPNAME_01.str(), p.SLIPNAME_02.str(), p.SLIPADDR_01.str(),
                                              p.SLIPADDR_02.str(), p.SLIPCITY.str(), p.SLIPPROV.str(),
                                              p.SLIPPCODE.str(), payerCountry}),
                                 p.SLIPPROV.str());
  for (int i = 0; i < 5; ++i) s.payer[i] = payer[i].left(kPayerLineChars);
  s.french = e.LANGUAGEISFRENCH != 0;
  return s;
}

}  // namespace t4e::printing
