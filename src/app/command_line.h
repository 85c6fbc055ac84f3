#pragma once

namespace t4e::app {

// --help and --version of the desktop program: printed before any window or display
// is needed. True when one of them was given and answered.
bool answeredFromCommandLine(int argc, char** argv);

}  // namespace t4e::app
