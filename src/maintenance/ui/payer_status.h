#pragma once
#include "records/records.h"

// The current payer as the main frame's status bar shows it.
namespace t4e::ui {

// Makes the payer current and rewrites zone 3 ("Payer = " and its name) and zone 2
// (its return type).
void makePayerCurrent(const Payer& p);
// Clears the current payer after a delete: zone 3 shows "Payer = " alone, zone 2
// the type of the payer just deleted.
void clearPayerCurrent(const Payer& deleted);
// Zone 2 while the payer form is open: "Payer = " and the name on the form.
void showPayerOnForm(const Payer& p);

}  // namespace t4e::ui
