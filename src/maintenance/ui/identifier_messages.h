#pragma once
#include <cstdint>

class QWidget;

// The check-digit test as the forms and the special import use it: a failing
// number is told to the operator in the message "SIN and GST validation"
// (English only, whatever the interface language).
namespace t4e::ui {

// Sounds the exclamation beep, lets pending window events run and shows the
// message. Always false.
bool FnInvalidNumberMsg(QWidget* parent = nullptr);

// True when the number passes (0 passes silently); on every false result the
// message has been shown. Callers decide where the focus goes.
bool FnValidSINorBN(int32_t n, QWidget* parent = nullptr);

}  // namespace t4e::ui
