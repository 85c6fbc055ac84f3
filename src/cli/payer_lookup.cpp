#include "cli/payer_lookup.h"

#include "records/file_walk.h"

namespace t4e::cli {

Status payersWithIdentifier(File<Payer>& payers, const QString& id, std::vector<Payer>* found) {
  payers.setOrder(payers.layout().keyIndex("PYR:KeyUser"), {KeyValue(id)});
  FileWalk walk(payers);
  while (walk.next()) found->push_back(payers.rec);
  return walk.status();
}

QString identifierProblem(const QString& id, size_t found) {
  if (found == 0) return "no payer has the identifier " + id;
  if (found > 1)
    return QString("%1 payers have the identifier %2; give each payer its own identifier first").arg(found).arg(id);
  return {};
}

}  // namespace t4e::cli
