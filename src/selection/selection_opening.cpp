/*
 * Decides from the operator and current payer in the globals whether a selection window may open,
 * and tags the current payer in advance when the job lists it.
 */
#include "selection/selection_opening.h"

#include "maintenance/payer_rules.h"
#include "selection/listing.h"
#include "shell/globals.h"

namespace t4e {

SelectionCheck checkRecipientSelection() {
  const GlobalValues g = G();
  if (g.user == 0) return SelectionCheck::OperatorRequired;
  if (g.currentPayer == 0) return SelectionCheck::PayerRequired;
  return SelectionCheck::Ready;
}

SelectionCheck checkPayerSelection() {
  return G().user == 0 ? SelectionCheck::OperatorRequired : SelectionCheck::Ready;
}

PreTag preTagCurrentPayer(TagStore& store, int16_t job) {
  const int32_t current = G().currentPayer;
  if (current == 0) return PreTag::NoCurrentPayer;
  File<Payer> payers(store.session(), payerFileName);
  if (payers.open().ok() && payers.fetchByAutoNumber(current).ok()) {
    // The job's filter judges payers.rec, so it can run only after the fetch has filled that
    // record.
    if (!payerFilterFor(store.session(), job).accepts(payers.rec)) return PreTag::NotListed;
    store.SetTag(job, current, QString::number(current));
    return PreTag::Tagged;
  }
  clearCurrentPayer();
  return PreTag::PayerGone;
}

}  // namespace t4e
