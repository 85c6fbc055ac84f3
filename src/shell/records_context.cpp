/*
 * Lets the records layer reach the shell through an interface: places and language go to and from
 * the globals, the stored data directory through the settings.
 */
#include "shell/records_context.h"

#include "records/records_context.h"
#include "shell/globals.h"
#include "shell/settings.h"

namespace t4e {
namespace {

class ShellContext : public RecordsContext {
 public:
  DataPlaces places() const override {
    const GlobalValues g = G();
    return {g.startDir, g.dataPath, g.fileParent, g.fileChild};
  }
  void setPlaces(const DataPlaces& p, bool forgetPayer) override {
    // The paths change in one update, together with the payer when it is to be forgotten.
    globals().update([&](GlobalValues& g) {
      g.startDir = p.startDir;
      g.dataPath = p.dataPath;
      g.fileParent = p.fileParent;
      g.fileChild = p.fileChild;
      if (forgetPayer) {
        g.currentPayer = 0;
        g.currentPayerName.clear();
      }
    });
  }
  QString storedDataPath() const override { return settingValue(Setting::DataPathSLX12); }
  bool storeDataPath(const QString& dir) override { return writeSetting(Setting::DataPathSLX12, dir); }
  int language() const override { return G().language; }
};

}  // namespace

void handRecordsTheShell() {
  // Static, because the records layer keeps the pointer after this function returns.
  static ShellContext context;
  setRecordsContext(&context);
}

}  // namespace t4e
