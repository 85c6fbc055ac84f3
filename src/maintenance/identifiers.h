#pragma once
#include <QString>
#include <cstdint>

// The checks that guard identifiers and addresses going onto slips and into the
// return: the modulus-10 check digit shared by social insurance numbers and
// business-number roots, and the rule that a province code meaning "outside
// Canada and the United States" does not go with either country.
namespace t4e {

// The check-digit test, without telling anyone: 0 passes (the agreed value for a
// number not known); anything below 100 000 000 fails; a ten-digit number is
// judged on its first nine digits.
bool sinOrBnPasses(int32_t n);
// The business number (root and reference) judged on its nine-digit root.
bool businessNumberPasses(int64_t bn);

// The message shown whenever the test fails. English only, whatever the
// interface language.
struct InvalidNumberText {
  static QString caption() { return QStringLiteral("SIN and GST validation"); }
  static QString text() { return QStringLiteral("This number is not valid.|Use zero if you can't correct it."); }
};

// The address consistency rule, judged when a payer or recipient form is completed.
struct AddressVerdict {
  bool ok = true;
  // On failure: the province and country entries get the red mark, the focus
  // goes to the province entry, and this message (stop icon, OK) is shown.
  QString caption;
  QString text;
};
inline constexpr int kMismatchRed = 0xFF0000;  // RGB 255, 0, 0
// language: 0 English, 1 French (the interface language when the form is completed).
AddressVerdict checkAddress(const QString& province, const QString& countryCode, int language);

}  // namespace t4e
