// The main frame's start runs the start-up work the program's set-up hands in.
#include <QFileInfo>
#include <QTest>
#include <memory>

#include "records/records.h"
#include "shell/startup.h"
#include "shell/ui/main_frame.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {
// A step added once, after the program's own, that fails while `failing` is set.
bool failing = false;
const bool stepAdded = (addStartupStep([] {
  Status st;
  if (failing) {
    st.message = msg::CreationError;
    st.file = "Lookup.TPS";
    st.errorText = "disk full";
  }
  return st;
}), true);
}  // namespace

class StartupStepsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() { scratch_ = std::make_unique<UiScratch>(); }
  void cleanup() {
    failing = false;
    scratch_.reset();
  }

  // The code tables of the maintenance layer reach a new working directory as the
  // frame starts: the app's set-up put their making among the steps.
  void startMakesTheCodeTables() {
    QVERIFY(!QFileInfo::exists(kEnglishLookup));
    MainFrame frame;
    QVERIFY(frame.initialise());
    QVERIFY(QFileInfo::exists(kEnglishLookup));
    QVERIFY(QFileInfo::exists(kFrenchLookup));
  }

  // A step that fails stops the start, and its message names the file and reason.
  void aFailingStepStopsTheStartWithItsMessage() {
    failing = true;
    MessageBoxAnswers answers({QMessageBox::Ok});
    MainFrame frame;
    QVERIFY(!frame.initialise());
    QTRY_COMPARE(answers.count(), 1);
    QVERIFY2(answers.last().text.contains("Lookup.TPS"), qPrintable(answers.last().text));
  }

 private:
  std::unique_ptr<UiScratch> scratch_;
};

QTEST_MAIN(StartupStepsTest)
#include "startup_steps_uitest.moc"
