/*
 * Adds up one payer's audit figures from its recipients, one add call each, and turns the balance
 * and the address into the text that the totals page prints.
 */
#include "reports/audit_totals.h"

#include "maintenance/code_table.h"

namespace t4e::reports {

namespace {
constexpr int64_t kBalanceThreshold = 199;  // 1.99, in cents
constexpr int kAddressWidth = 50;
}  // namespace

// Does not look at PRINT_T4E: the caller has to leave out recipients without a slip before
// calling.
void AuditTotals::add(const Employee& e) {
  ++slips;
  if (e.COUNTRY_CODE.str() == "USA") ++usa;
  box14 += e.T4E_14_TOTALBENEFITSPAID.scaled;
  box15 += e.T4E_15_REGULARBENEFITS.scaled;
  box17 += e.T4E_17_EMPLOYMENTBENEFITS.scaled;
  box20 += e.T4E_20_TUITIONTAXABLE.scaled;
  box22 += e.T4E_22_INCOMETAX.scaled;
  box26 += e.T4E_26_OVERPAYMENTREPAID.scaled;
}

// Both limits are exclusive: 199 and -199 are still a difference, 200 is a balance due and -200 a
// refund.
BalanceLine balanceLine(int64_t cents, int language) {
  const bool fr = language == 1;
  if (cents > kBalanceThreshold) return {fr ? QString::fromUtf8("Solde à payer") : QStringLiteral("BALANCE DUE"), "86"};
  if (cents < -kBalanceThreshold)
    return {fr ? QString::fromUtf8("Paiement en trop") : QStringLiteral("REFUND DUE"), "84"};
  return {fr ? QString::fromUtf8("Différence") : QStringLiteral("Difference"), {}};
}

QStringList auditAddressLines(const Payer& p, const QString& countryName) {
  QStringList lines{p.SLIPNAME_01.str(), p.SLIPNAME_02.str(), p.SLIPADDR_01.str(), p.SLIPADDR_02.str()};
  const QString city = p.SLIPCITY.str().trimmed();
  if (p.SLIPPROV.str() != kOutsideCode) {
    lines << city + ",  " + p.SLIPPROV.str() << p.SLIPPCODE.str();
  } else {
    lines << city + "   " + p.SLIPPCODE.str() << countryName;
  }
  // With only the second address line empty, the last two lines move up to places four and five
  // and an empty sixth is added, so the caller gets six lines in each case.
  QStringList filled;
  for (const QString& l : lines)
    if (!l.trimmed().isEmpty()) filled << l.left(kAddressWidth);
  while (filled.size() < lines.size()) filled << QString();
  return filled;
}

}  // namespace t4e::reports
