#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "records/records.h"

// What the audit's totals page computes for one payer.
namespace t4e::reports {

struct AuditTotals {
  int64_t slips = 0;       // recipients that get a slip
  int64_t usa = 0;         // of those, with the country code "USA"
  int64_t box14 = 0, box15 = 0, box17 = 0, box20 = 0, box22 = 0, box26 = 0;

  // Counts one recipient that gets a slip.
  void add(const Employee& e);
  // Income tax deducted less the remittances: income tax is the only amount a T4E
  // payer remits; the benefit boxes are information.
  int64_t balance(const Payer& p) const { return box22 - p.REMITTANCE_T4.scaled; }
};

// The balance line: "Difference" without box; above 1.99 "BALANCE DUE", box 86;
// below -1.99 "REFUND DUE", box 84.
struct BalanceLine {
  QString label;
  QString box;
};
BalanceLine balanceLine(int64_t cents, int language);

// The six lines of the name and address block, up to 50 characters each: the two
// names, the two address lines, the city line and the last line ("ZZ": the city and
// postal code on one line, the country name on the next), blank lines moved to
// the end.
QStringList auditAddressLines(const Payer& p, const QString& countryName);

}  // namespace t4e::reports
