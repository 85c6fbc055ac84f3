/*
 * Fills the command registry, pairing each command name with a factory that is called later. A
 * factory from make() creates a window and returns it; one from chain() starts a run and returns
 * null. Registering therefore opens nothing and starts nothing.
 */
#include "app/app_setup.h"

#include <functional>

#include "filing/ui/check_before_filing.h"
#include "filing/ui/revcan_filing_run.h"
#include "maintenance/ui/browse_operators.h"
#include "maintenance/ui/preferences.h"
#include "maintenance/ui/update_transmitter.h"
#include "maintenance/ui/employee_browse.h"
#include "maintenance/ui/payer_browse.h"
#include "printing/ui/listing_report_runs.h"
#include "printing/ui/mail_labels_run.h"
#include "printing/ui/print_t4e_slips.h"
#include "reports/ui/control_report_runs.h"
#include "shell/ui/about_window.h"
#include "shell/ui/commands.h"
#include "shell/ui/data_path_window.h"
#include "shell/ui/govt_guides.h"
#include "shell/ui/internet_gateways.h"
#include "transfer/ui/csv_import_window.h"
#include "transfer/ui/transfer_runs.h"

namespace t4e::ui {

namespace {
// Returns the factory, not a window: W is constructed anew at each call of the factory, which
// keeps no pointer to it, so the window belongs to whoever called.
template <class W>
WindowFactory make() {
  return [] { return new W; };
}
}  // namespace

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
  r.add("ImportCsvData", make<CsvImportWindow>());
  // The runs: each a chain of windows of its own (a selection, a printer, a
  // progress window, its output), started without a window in the frame.
  auto chain = [](std::function<void()> start) {
    // The start function is moved into the returned closure, because the parameter ends with this
    // call while the registry calls the factory later. Null comes back only after start() has
    // returned.
    return [start = std::move(start)]() -> ProcedureWindow* {
      start();
      return nullptr;
    };
  };
  r.add("RevCanFilingRun", chain([] { RevCanFilingRun::start(); }));
  r.add("CheckBeforeFiling", chain([] { CheckBeforeFiling::start(); }));
  r.add("PrintT4ESlips", chain([] { PrintT4ESlips::start(); }));
  // Both label commands share one run class; the argument alone tells payers from recipients.
  r.add("MailPayerLabels", chain([] { MailLabelsRun::start(MailLabelsRun::Payers); }));
  r.add("MailRecipientLabels", chain([] { MailLabelsRun::start(MailLabelsRun::Recipients); }));
  r.add("TransferWinData", chain([] { CopyPayerRun::start(); }));
  r.add("TransferOldWinData", chain([] { PriorImportRun::start(); }));
  r.add("ImportSpecialData", chain([] { SpecialImportRun::start(); }));
  // The report functions are passed by address, without a lambda around them. That compiles only
  // while each can be called with no arguments; a default argument would not be applied through
  // the pointer.
  r.add("RptPayerStatus", chain(&RptPayerStatus));
  r.add("RptEmployeeList", chain(&RptEmployeeList));
  r.add("RptRecon", chain(&RptRecon));
  r.add("RptAuditT4E", chain(&RptAuditT4E));
}

}  // namespace t4e::ui
