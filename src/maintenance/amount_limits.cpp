/*
 * Reads amounts typed by the operator and words the refusals. DecimalBase does the parsing and the
 * check against the field; when it refuses a number, readAmount looks at the text again to find
 * out which message fits. The refusals go through one helper that leaves ok false and scaled at 0.
 */
#include "maintenance/amount_limits.h"

#include <QCoreApplication>

#include "records/field_types.h"
#include "shell/formats.h"

namespace t4e {

namespace {
AmountEntry refused(const QString& text) {
  AmountEntry e;
  e.caption = QCoreApplication::translate("AmountLimits", "Amount not accepted");
  e.text = text;
  return e;
}
}  // namespace

QString boxLabel(const QString& number) { return QCoreApplication::translate("AmountLimits", "Box %1").arg(number); }

QString remittancesLabel() { return QCoreApplication::translate("AmountLimits", "Remittances"); }

QString largestAmountText(int digits, int places) {
  // For 7 digits and 2 places, 10000000 - 1 = 9999999 is shown as 99,999.99.
  return formatAmount(powerOf10(digits) - 1, places);
}

AmountEntry amountTooLarge(int digits, int places, const QString& what) {
  return refused(QCoreApplication::translate("AmountLimits", "%1 holds at most %2.|Enter an amount that fits; nothing was changed.")
                     .arg(what, largestAmountText(digits, places)));
}

AmountEntry readAmount(const QString& typed, int digits, int places, const QString& what) {
  DecimalBase d;
  switch (d.assignText(typed, digits, places)) {
    case FieldResult::Ok: {
      AmountEntry e;
      e.ok = true;
      e.scaled = d.scaled;
      return e;
    }
    case FieldResult::NotANumber:
      return refused(QCoreApplication::translate("AmountLimits", "%1 takes an amount in digits, such as %2.")
                         .arg(what, formatAmount(123456, places)));
    default: break;
  }
  // Too large, or decimals beyond the field's: tell which.
  const QString t = QString(typed).remove(' ').remove(',');
  // Zeros at the end do not count as decimals. With 7 digits and 2 places, "123456.7800" keeps
  // "78" and falls through to the size message, while "12.345" keeps three decimals and is refused
  // for them.
  const qsizetype point = t.indexOf('.');
  if (point >= 0) {
    QString frac = t.mid(point + 1);
    while (frac.endsWith('0')) frac.chop(1);
    if (frac.size() > places)
      return refused(places == 0 ? QCoreApplication::translate("AmountLimits", "%1 takes a whole number, without decimals.").arg(what)
                                 : QCoreApplication::translate("AmountLimits", "%1 takes at most %2 decimals.").arg(what).arg(places));
  }
  return amountTooLarge(digits, places, what);
}

}  // namespace t4e
