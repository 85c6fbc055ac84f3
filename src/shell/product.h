#pragma once
#include <QString>

// What the splash and About windows say of the program.
namespace t4e {

struct ProductInfo {
  QString name;      // "T4E"
  QString title;     // what the return is
  QString maker;     // "Vemba", or the distributor with branding
  QString taxYear;   // G:CurrentTaxYear
  QString version;   // T4E_VERSION
};

// Read from the globals in force (branding, language).
ProductInfo productInfo();

}  // namespace t4e
