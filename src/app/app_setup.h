#pragma once

// The composition root of the desktop program: what the program's main sets up
// before the main frame, the one place that knows every subsystem's windows.
namespace t4e::ui {

class CommandRegistry;

// Every window and run a menu command opens, into the registry (commands.cpp).
void registerWindows(CommandRegistry& registry);

}  // namespace t4e::ui

namespace t4e::app {

// The windows and runs of every menu command, and the start-up work of the layers
// above the shell that the main frame's start runs (the code tables). Once per
// process; a second call does nothing.
void setUp();

}  // namespace t4e::app
