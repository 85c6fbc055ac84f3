/*
 * Builds the table of window factories on the first call of commands() and answers lookups from
 * it. Some factories construct a window for the caller to show; the filing, slip and label ones
 * start a run instead and return nullptr, which leaves the caller nothing to show. Edits to the
 * table are announced through changed(), so listeners can bring their menu items up to date.
 */
#include "shell/ui/commands.h"

#include "filing/ui/revcan_filing_run.h"
#include "maintenance/ui/browse_operators.h"
#include "maintenance/ui/preferences.h"
#include "maintenance/ui/update_transmitter.h"
#include "maintenance/ui/employee_browse.h"
#include "maintenance/ui/payer_browse.h"
#include "printing/ui/mail_labels_run.h"
#include "printing/ui/print_t4e_slips.h"
#include "shell/ui/about_window.h"
#include "shell/ui/data_path_window.h"
#include "shell/ui/govt_guides.h"
#include "shell/ui/internet_gateways.h"

namespace t4e::ui {

namespace {
// W must have a constructor callable without arguments and derive from ProcedureWindow. Each run
// of the factory makes a fresh window.
template <class W>
WindowFactory make() {
  return [] { return new W; };
}

// One line per window a menu command opens.
void registerWindows(CommandRegistry& r) {
  r.add("GetDataPath", make<DataPathWindow>());
  r.add("GovtGuides", make<GovtGuides>());
  r.add("InternetGateways", make<InternetGateways>());
  r.add("About", make<AboutWindow>());
  r.add("BrowseOperators", make<BrowseOperators>());
  r.add("UpdateTransmitter", make<UpdateTransmitter>());
  r.add("Preferences", make<Preferences>());
  r.add("BrowsePayers", make<BrowsePayers>());
  r.add("BrowseT4Edata", make<BrowseT4Edata>());
  // A chain of windows of its own, from the file name to the reports.
  r.add("RevCanFilingRun", []() -> ProcedureWindow* {
    RevCanFilingRun::start();
    return nullptr;
  });
  r.add("PrintT4ESlips", []() -> ProcedureWindow* {
    PrintT4ESlips::start();
    return nullptr;
  });
  // The label runs: chains of windows of their own, from the selection to the labels.
  r.add("MailPayerLabels", []() -> ProcedureWindow* {
    MailLabelsRun::start(MailLabelsRun::Payers);
    return nullptr;
  });
  r.add("MailRecipientLabels", []() -> ProcedureWindow* {
    MailLabelsRun::start(MailLabelsRun::Recipients);
    return nullptr;
  });
}
}  // namespace

CommandRegistry::CommandRegistry() = default;

void CommandRegistry::add(const QString& procedure, WindowFactory factory) {
  factories_.insert(procedure, std::move(factory));
  emit changed();
}

void CommandRegistry::remove(const QString& procedure) {
  // An unknown name removes nothing, so listeners hear no signal.
  if (factories_.remove(procedure)) emit changed();
}

bool CommandRegistry::has(const QString& procedure) const { return factories_.contains(procedure); }

ProcedureWindow* CommandRegistry::create(const QString& procedure) const {
  auto it = factories_.find(procedure);
  return it == factories_.end() ? nullptr : (*it)();
}

CommandRegistry& commands() {
  // The lambda runs once, on the first call, and fills the table before anyone holds the registry;
  // the changed() signals of these first additions therefore reach no listener.
  static CommandRegistry* registry = [] {
    auto* r = new CommandRegistry;
    registerWindows(*r);
    return r;
  }();
  return *registry;
}

}  // namespace t4e::ui
