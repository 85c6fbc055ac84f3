#include "maintenance/ui/payer_status.h"

#include "maintenance/payer_rules.h"
#include "shell/ui/main_frame.h"

namespace t4e::ui {

namespace {
void setZone(StatusZone zone, const QString& text) {
  if (MainFrame* f = MainFrame::instance()) f->setStatusText(zone, text);
}
}  // namespace

void makePayerCurrent(const Payer& p) {
  makeCurrentPayer(p);
  setZone(StatusZone::Place, payerStatusText(p.SLIPNAME_01.str()));
  setZone(StatusZone::Payer, payerTypeStatusText(p.DATAORGAMCXL.str()));
}

void clearPayerCurrent(const Payer& deleted) {
  clearCurrentPayer();
  setZone(StatusZone::Place, payerStatusText(QString()));
  setZone(StatusZone::Payer, payerTypeStatusText(deleted.DATAORGAMCXL.str()));
}

void showPayerOnForm(const Payer& p) {
  makeCurrentPayer(p);
  setZone(StatusZone::Payer, payerStatusText(p.SLIPNAME_01.str()));
}

}  // namespace t4e::ui
