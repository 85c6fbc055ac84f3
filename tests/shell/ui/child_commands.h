#pragma once
// The menu commands that open a child window of the frame (Browse > T4E
// Employees needs a current payer), for tests that open every one of them.
inline constexpr const char* kChildWindowCommands[] = {
    "browse.payers",   "browse.employees", "browse.operators", "internet.transmitter", "file.preferences",
    "file.datapath",   "help.guides",      "internet.gateway", "help.about"};
