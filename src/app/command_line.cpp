/*
 * Scans the arguments for the help and version options and writes the answer to standard output,
 * which lets main end with 0 before it creates the application object. An argument it does not
 * know is passed over without complaint, because the toolkit takes options of its own later.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace t4e::app {
namespace {

const char kHelp[] =
    "Usage: t4e [OPTION]...\n"
    "The desktop program that prepares the T4E information return (Statement of\n"
    "Employment Insurance and Other Benefits) for the 2012 tax year: payers and\n"
    "their recipients, slips and control reports, and the XML return filed over\n"
    "the Internet.\n"
    "\n"
    "  -h, --help     print this help and end\n"
    "      --version  print the version and end\n"
    "\n"
    "The toolkit's own options are taken as well (-platform NAME, -style NAME...).\n"
    "The working directory is $T4E_WORKDIR, else $XDG_DATA_HOME/t4e\n"
    "(~/.local/share/t4e). The batch companion is t4e-cli.\n";

}  // namespace

bool answeredFromCommandLine(int argc, char** argv) {
  // Starts at 1 to pass over the program's name. The first match ends the scan: `--version -h`
  // prints the version alone.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kHelp, stdout);
      return true;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::fputs("t4e " T4E_VERSION "\n", stdout);
      return true;
    }
  }
  return false;
}

}  // namespace t4e::app
