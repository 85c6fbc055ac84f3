/*
 * Lists a recipient's positive other-information amounts, in cents, as pairs of box number and
 * amount.
 */
#include "maintenance/other_information.h"

namespace t4e {

std::vector<OtherInformation> otherInformation(const Employee& e) {
  // The order here is the order of the result, and decides which box loses out when the pairs are
  // full.
  const OtherInformation boxes[] = {
      {18, e.T4E_18_TAXEXEMPTBENEFITS.scaled},   {24, e.T4E_24_NONRESIDENTTAX.scaled},
      {26, e.T4E_26_OVERPAYMENTREPAID.scaled},   {27, e.T4E_27_REVERSAL_INCOMETAX.scaled},
      {30, e.T4E_30_TOTALREPAYMENT.scaled},      {33, e.T4E_33_CONSOLIDATEDREVENUE.scaled},
      {36, e.T4E_36_QUEPARENTAL.scaled},
  };
  std::vector<OtherInformation> out;
  for (const OtherInformation& b : boxes)
    if (b.cents > 0 && int(out.size()) < kOtherInformationPairs) out.push_back(b);
  return out;
}

}  // namespace t4e
