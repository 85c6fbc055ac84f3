// Reports measure and paint text, which needs the toolkit's font database: every
// core test program has a (windowless) application object before its tests run.
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
struct GuiApplication : testing::Environment {
  void SetUp() override {
    if (QCoreApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "t4e-test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
};
[[maybe_unused]] testing::Environment* const guiApplication =
    testing::AddGlobalTestEnvironment(new GuiApplication);
}  // namespace
