/*
 * Keeps the two stocks in a table built on first use; labelStock() picks by index, so the entries
 * must stay in this order.
 */
#include "printing/label_stock.h"

namespace t4e::report {

const std::vector<LabelStock>& labelStocks() {
  static const std::vector<LabelStock> stocks{
      {1, QStringLiteral("Avery 05261 - 4\" x 1\""), 4000, 200, 2, {150, 500}, 500, 3000, {"Arial", 10}},
      {2, QStringLiteral("Avery 05260 - 2 5/8\" x 1\""), 2625, 125, 3, {200, 500}, 160, 2300, {"Arial", 9}},
  };
  return stocks;
}

const LabelStock& labelStock(int formType) { return labelStocks()[formType == 2 ? 1 : 0]; }

}  // namespace t4e::report
