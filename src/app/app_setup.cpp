#include "app/app_setup.h"

#include "maintenance/code_table_builder.h"
#include "shell/startup.h"
#include "shell/ui/commands.h"

namespace t4e::app {

void setUp() {
  static const bool done = [] {
    ui::registerWindows(ui::commands());
    // The code tables supplied with the program reach the working directory on
    // first start; every province and country entry reads them.
    addStartupStep(&ensureCodeTables);
    return true;
  }();
  (void)done;
}

}  // namespace t4e::app
