#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstring>

#include "app/app_setup.h"
#include "records/storage.h"
#include "shell/working_directory.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/status_report.h"
#include "shell/shared_files.h"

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

// --help and --version answer before any window or display is needed.
bool answeredFromCommandLine(int argc, char** argv) {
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

}  // namespace

// Entry point of the desktop program: the working directory, the windows and runs
// of the menu commands, the file layer's message boxes, then the main frame until
// it closes.
int main(int argc, char** argv) {
  if (answeredFromCommandLine(argc, argv)) return 0;
  QApplication app(argc, argv);
  QApplication::setApplicationName("t4e");
  QApplication::setApplicationDisplayName("T4E");
  QApplication::setWindowIcon(QIcon(t4e::sharedFile("icons/t4e.svg")));

  QString problem;
  if (t4e::enterWorkingDirectory({}, &problem).isEmpty()) {
    QMessageBox::critical(nullptr, "T4E", "The program cannot start: " + problem + ".");
    return 1;
  }
  t4e::app::setUp();
  t4e::ui::WindowStorageReporter reporter;
  t4e::setStorageReporter(&reporter);
  int rc = 1;
  {
    t4e::ui::MainFrame frame;
    if (frame.initialise()) {
      frame.showWithSplash();
      rc = app.exec();
    }
  }
  t4e::setStorageReporter(nullptr);
  return rc;
}
