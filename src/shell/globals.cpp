#include "shell/globals.h"

#include <mutex>

#include "shell/records_context.h"

namespace t4e {
namespace {
std::mutex& lock() {
  static std::mutex m;
  return m;
}
GlobalValues& values() {
  static GlobalValues v;
  return v;
}
// The records layer reads the data directory, the working directory and the
// language from these globals from the program's start on.
const bool recordsHaveTheShell = (handRecordsTheShell(), true);
}  // namespace

GlobalValues Globals::get() const {
  std::lock_guard<std::mutex> g(lock());
  return values();
}

void Globals::update(const std::function<void(GlobalValues&)>& change) {
  {
    std::lock_guard<std::mutex> g(lock());
    change(values());
  }
  emit notifier()->changed();
}

void Globals::reset() { update([](GlobalValues& v) { v = GlobalValues(); }); }

GlobalsNotifier* Globals::notifier() {
  static GlobalsNotifier* n = new GlobalsNotifier;
  return n;
}

Globals& globals() {
  static Globals g;
  return g;
}

}  // namespace t4e
