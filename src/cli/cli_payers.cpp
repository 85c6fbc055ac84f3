/*
 * Finds a payer by identifier through the payer file's user key, collecting every match so that a
 * duplicate is refused instead of one being picked silently.
 */
#include "cli/cli_payers.h"

#include <vector>

#include "maintenance/payer_store.h"
#include "records/file_messages.h"

namespace t4e::cli {

bool payerByIdentifier(Session& session, const QString& id, Payer* payer, QString* why) {
  File<Payer> payers(session, payerFileName);
  Status read = payers.open();
  if (!read.ok()) {
    *why = batchText(read);
    return false;
  }
  payers.setOrder(payers.layout().keyIndex("PYR:KeyUser"), {KeyValue(id)});
  std::vector<Payer> found;
  while ((read = payers.next()).ok()) found.push_back(payers.rec);
  // The loop ends on any status that is not ok, and only end of file proves the list complete.
  // Without this test, a read error after the first of two duplicates would make that payer look
  // unique.
  if (!read.endOfFile()) {
    *why = batchText(read);
    return false;
  }
  if (found.empty()) {
    *why = "no payer has the identifier " + id;
    return false;
  }
  if (found.size() > 1) {
    *why = QString("%1 payers have the identifier %2; give each payer its own identifier first")
               .arg(found.size()).arg(id);
    return false;
  }
  *payer = found.front();
  return true;
}

}  // namespace t4e::cli
