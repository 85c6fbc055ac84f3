#pragma once
#include <cstdint>
#include <functional>

#include "records/storage.h"

// The parts of the main frame's start that are no window's business.
namespace t4e {

// The data directory and its file paths (written back to the setting), the
// defaults of province and country, branding, previews and green bar, and the
// interface in English whatever language was chosen last.
void startGlobals();

// The one-operator rule: with exactly one record in the open `Users` file, that
// operator becomes current (G:User); with none or several G:User stays 0.
// Returns G:User.
int32_t chooseSoleOperator(File<User>& users);

// Start-up work of the layers above the shell, handed in by the program's set-up
// (app/app_setup.h): the main frame's start runs each step, in the order added,
// once the operators' file is open, and stops at the first that fails.
void addStartupStep(std::function<Status()> step);
Status runStartupSteps();

}  // namespace t4e
