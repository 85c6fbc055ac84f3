/*
 * Stores window factories by procedure name and runs one when create() is called, so no window
 * exists before a command asks for it.
 */
#include "shell/ui/commands.h"

namespace t4e::ui {

CommandRegistry::CommandRegistry() = default;

void CommandRegistry::add(const QString& procedure, WindowFactory factory) {
  factories_.insert(procedure, std::move(factory));
  emit changed();
}

void CommandRegistry::remove(const QString& procedure) {
  if (factories_.remove(procedure)) emit changed();
}

bool CommandRegistry::has(const QString& procedure) const { return factories_.contains(procedure); }

ProcedureWindow* CommandRegistry::create(const QString& procedure) const {
  auto it = factories_.find(procedure);
  // nullptr has two sources: no factory under this name, or a factory that returned no window;
  // has() tells them apart.
  return it == factories_.end() ? nullptr : (*it)();
}

CommandRegistry& commands() {
  // Never destroyed: windows may still ask for it while the program ends.
  static CommandRegistry* registry = new CommandRegistry;
  return *registry;
}

}  // namespace t4e::ui
