/*
 * Runs the check-digit test and tells the operator when it fails: the message call returns false,
 * so the || shows it just for failing numbers.
 */
#include "maintenance/ui/identifier_messages.h"

#include <QApplication>

#include "maintenance/identifiers.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

bool FnInvalidNumberMsg(QWidget* parent) {
  QApplication::beep();
  QApplication::processEvents();
  showMessage(InvalidNumberText::caption(), InvalidNumberText::text(), MessageIcon::Exclamation,
              QMessageBox::Ok, QMessageBox::Ok, false, parent);
  return false;
}

bool FnValidSINorBN(int32_t n, QWidget* parent) {
  return sinOrBnPasses(n) || FnInvalidNumberMsg(parent);
}

}  // namespace t4e::ui
