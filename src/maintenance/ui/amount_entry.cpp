/*
 * Shows a refused amount's own caption and text in an exclamation box that offers just OK.
 */
#include "maintenance/ui/amount_entry.h"

#include "shell/ui/message_box.h"

namespace t4e::ui {

void tellAmountRefused(const AmountEntry& refusal, QWidget* parent) {
  showMessage(refusal.caption, refusal.text, MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok,
              true, parent);
}

}  // namespace t4e::ui
