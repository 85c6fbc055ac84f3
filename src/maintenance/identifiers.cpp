#include "maintenance/identifiers.h"

#include "shell/formats.h"

namespace t4e {

bool sinOrBnPasses(int32_t n) {
  if (n == 0) return true;
  if (n < 100000000) return false;
  // Luhn: the digits in odd positions as they are, the digits in even positions
  // doubled with a two-digit product replaced by the sum of its digits.
  // The first nine digits (of a ten-digit number too), taken from the right: the
  // digits in even positions are the 2nd, 4th, 6th and 8th from the left.
  static constexpr int kDoubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  int32_t m = n >= 1000000000 ? n / 10 : n;
  int sum = 0;
  for (int position = 9; position >= 1; --position, m /= 10)
    sum += position % 2 == 0 ? kDoubled[m % 10] : m % 10;
  return sum % 10 == 0;
}

bool businessNumberPasses(int64_t bn) {
  const int64_t root = businessNumberRoot(bn);
  // A decimal(13,0) root never exceeds nine digits; a negative one fails.
  if (root < INT32_MIN || root > INT32_MAX) return false;
  return sinOrBnPasses(int32_t(root));
}

AddressVerdict checkAddress(const QString& province, const QString& countryCode, int language) {
  // Compared as blank-padded text: trailing blanks do not count.
  QString country = countryCode;
  while (country.endsWith(' ')) country.chop(1);
  if (province != "ZZ" || (country != "CAN" && country != "USA")) return {};
  if (language == 1)
    return {false, QStringLiteral("ERREUR - Correction requise"),
            QStringLiteral("Le province n'existe pas dans ce pays.")};
  return {false, QStringLiteral("ERROR requiring correction"),
          QStringLiteral("Mismatched province and country")};
}

}  // namespace t4e
