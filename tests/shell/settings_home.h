#pragma once
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "test_support.h"

// A scratch working directory and a scratch $XDG_CONFIG_HOME: the test's
// "Vemba.ini" is its own and the real home is never touched.
class SettingsHome : public ScratchDir {
 public:
  SettingsHome() : hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
                   previousConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
  }
  ~SettingsHome() {
    if (hadConfig_) qputenv("XDG_CONFIG_HOME", previousConfig_);
    else qunsetenv("XDG_CONFIG_HOME");
  }

  QString configDir() const { return config_.path(); }
  QString sharedFile() const { return config_.path() + "/Vemba.ini"; }

  void writeShared(const QByteArray& content) const { writeFileBytes(sharedFile(), content); }
  QByteArray readShared() const { return fileBytes(sharedFile()); }

 private:
  QTemporaryDir config_;
  bool hadConfig_;
  QByteArray previousConfig_;
};
