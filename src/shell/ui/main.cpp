#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "records/storage.h"
#include "shell/output_rule.h"
#include "shell/working_directory.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/status_report.h"

// Entry point of the desktop program: the working directory, the file layer's
// message boxes, then the main frame until it closes.
int main(int argc, char** argv) {
  // The data, the returns and the slips are private: what is created is the owner's only.
  t4e::usePrivateModes();
  QApplication app(argc, argv);
  QApplication::setApplicationName("t4e");
  QApplication::setApplicationDisplayName("T4E");
  QApplication::setWindowIcon(QIcon(":/icons/t4e.svg"));

  QString problem;
  if (t4e::enterWorkingDirectory({}, &problem).isEmpty()) {
    QMessageBox::critical(nullptr, "T4E", "The program cannot start: " + problem + ".");
    return 1;
  }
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
