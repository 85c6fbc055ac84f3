#include "shell/startup.h"
#include "records/file_walk.h"

#include "shell/globals.h"
#include "shell/language.h"
#include "shell/settings.h"

namespace t4e {

void startGlobals() {
  startUpGlobals();
  applyLanguage(0);
}

int32_t chooseSoleOperator(File<User>& users) {
  int32_t user = 0;
  if (users.count() == 1) {
    users.setOrder(users.layout().primaryKey());
    users.seekFirst();
    if (Status s; readStep(users, &s) == ReadStep::Row) user = users->AUTOINC;
  }
  globals().update([&](GlobalValues& g) { g.user = user; });
  return user;
}

}  // namespace t4e
