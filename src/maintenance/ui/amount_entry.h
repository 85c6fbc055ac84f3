#pragma once
#include <QLineEdit>
#include <functional>

#include "maintenance/amount_limits.h"
#include "maintenance/ui/form_fields.h"
#include "records/field_types.h"
#include "shell/formats.h"

// An entry of a money amount bound to a decimal field. An amount beyond the
// field's digits is refused with a message naming the largest amount the field
// holds; the typed text stays for the operator to correct, and the field keeps
// its value. Nothing is ever cut to fit.
namespace t4e::ui {

// Tells the operator why an amount was refused.
void tellAmountRefused(const AmountEntry& refusal, QWidget* parent);

// How the entry shows its amount: blank at zero, and with separators or not.
struct AmountLook {
  bool blankWhenZero = false;
};

// `what` names the field in the message ("Box 15"). `after` runs once the value is
// stored (derived boxes); it may refuse in turn.
template <class R, int D, int P>
FormEntry amountEntry(QLineEdit* e, R* record, Decimal<D, P> R::*member, const QString& what,
                      AmountLook look = {}, std::function<bool()> after = nullptr) {
  e->setAlignment(Qt::AlignRight);
  return {e,
          [e, member, look](const void* r) {
            const auto& d = static_cast<const R*>(r)->*member;
            e->setText(formatAmount(d.scaled, P, {false, look.blankWhenZero}));
            e->setModified(false);
          },
          [e, record, member, what, look, after] {
            const AmountEntry a = readAmount(e->text(), D, P, what);
            if (!a.ok) {
              tellAmountRefused(a, e->window());
              return false;
            }
            auto& field = record->*member;
            const int64_t before = field.scaled;
            field.set(a.scaled);
            if (!after || after()) {
              // The entry shows what is stored: a cleared amount reads "0.00".
              if (e->isModified() || e->text() != formatAmount(a.scaled, P, {false, look.blankWhenZero})) {
                e->setText(formatAmount(a.scaled, P, {false, look.blankWhenZero}));
                e->setModified(false);
              }
              return true;
            }
            field.set(before);  // the derived box refused it: the record stays as it was
            return false;
          }};
}

}  // namespace t4e::ui
