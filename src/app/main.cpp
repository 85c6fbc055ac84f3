#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "app/app_setup.h"
#include "app/command_line.h"
#include "records/storage.h"
#include "shell/output_rule.h"
#include "shell/shared_files.h"
#include "shell/working_directory.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/status_report.h"

// Entry point of the desktop program: the working directory, the windows and runs
// of the menu commands, the file layer's message boxes, then the main frame until
// it closes.
int main(int argc, char** argv) {
  if (t4e::app::answeredFromCommandLine(argc, argv)) return 0;
  // The data, the returns and the slips are private: what is created is the owner's only.
  t4e::usePrivateModes();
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
