/*
 * Fills the product description from one copy of the globals, so each call reflects the branding
 * and tax year then in force.
 */
#include "shell/product.h"

#include <QCoreApplication>

#include "shell/globals.h"

namespace t4e {

ProductInfo productInfo() {
  const GlobalValues g = G();
  ProductInfo p;
  p.name = "T4E";
  p.title = QCoreApplication::translate("Product", "Statement of Employment Insurance and Other Benefits");
  p.maker = g.quorBranding ? "Quor" : "Vemba";
  p.taxYear = g.currentTaxYear;
  p.version = T4E_VERSION;
  return p;
}

}  // namespace t4e
