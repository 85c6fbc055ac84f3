/*
 * Keeps the current payer and the status bar in step. The functions change the current payer first
 * and then give each zone a lambda that makes its text. The lambdas own copies of the strings, so
 * they can run again after the caller's Payer is gone.
 */
#include "maintenance/ui/payer_status.h"

#include "maintenance/payer_rules.h"
#include "shell/ui/main_frame.h"

namespace t4e::ui {

namespace {
// The zone's text is made again in the new language at a switch.
void setZone(StatusZone zone, std::function<QString()> text) {
  // Without a main frame the text is dropped, but the caller has already changed the current
  // payer.
  if (MainFrame* f = MainFrame::instance()) f->setStatusText(zone, std::move(text));
}
}  // namespace

void makePayerCurrent(const Payer& p) {
  makeCurrentPayer(p);
  setZone(StatusZone::Place, [name = p.SLIPNAME_01.str()] { return payerStatusText(name); });
  setZone(StatusZone::Payer, [type = p.DATAORGAMCXL.str()] { return payerTypeStatusText(type); });
}

void clearPayerCurrent(const Payer& deleted) {
  clearCurrentPayer();
  setZone(StatusZone::Place, [] { return payerStatusText(QString()); });
  setZone(StatusZone::Payer, [type = deleted.DATAORGAMCXL.str()] { return payerTypeStatusText(type); });
}

void showPayerOnForm(const Payer& p) {
  makeCurrentPayer(p);
  setZone(StatusZone::Payer, [name = p.SLIPNAME_01.str()] { return payerStatusText(name); });
}

}  // namespace t4e::ui
