/*
 * Prepares the globals and language, picks the operator when there is no choice to make, and keeps
 * a mutex-guarded list of steps that run in the order they were added.
 */
#include "shell/startup.h"
#include "records/file_walk.h"

#include <mutex>
#include <vector>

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
  // With no user, several users or a failed read, the result stays 0, and that 0 also replaces any
  // earlier G:User.
  if (users.count() == 1) {
    users.setOrder(users.layout().primaryKey());
    users.seekFirst();
    if (Status s; readStep(users, &s) == ReadStep::Row) user = users->AUTOINC;
  }
  globals().update([&](GlobalValues& g) { g.user = user; });
  return user;
}

namespace {
struct StartupSteps {
  std::mutex lock;
  std::vector<std::function<Status()>> steps;
};
StartupSteps& startupSteps() {
  static StartupSteps s;
  return s;
}
}  // namespace

void addStartupStep(std::function<Status()> step) {
  StartupSteps& s = startupSteps();
  std::lock_guard<std::mutex> guard(s.lock);
  s.steps.push_back(std::move(step));
}

Status runStartupSteps() {
  std::vector<std::function<Status()>> steps;
  {
    StartupSteps& s = startupSteps();
    std::lock_guard<std::mutex> guard(s.lock);
    // Copied so that the lock is free while steps run; a step may add another without deadlock,
    // but it waits for the next run.
    steps = s.steps;
  }
  for (const auto& step : steps) {
    const Status st = step();
    if (!st.ok()) return st;
  }
  return Status{};
}

}  // namespace t4e
