/*
 * Finds payers by identifier and words the reasons when the lookup or the payer file falls short.
 */
#include "cli/payer_lookup.h"

#include "records/data_directory.h"
#include "records/file_messages.h"
#include "records/file_walk.h"
#include "records/pg_location.h"
#include "transfer/transfer_dirs.h"

namespace t4e::cli {

Status payersWithIdentifier(File<Payer>& payers, const QString& id, std::vector<Payer>* found) {
  payers.setOrder(payers.layout().keyIndex("PYR:KeyUser"), {KeyValue(id)});
  FileWalk walk(payers);
  while (walk.next()) found->push_back(payers.rec);
  // The loop ends the same way after the last match and on a failed read; only the status tells
  // them apart, and after a failure *found may hold just part of the matches.
  return walk.status();
}

QString identifierProblem(const QString& id, size_t found) {
  if (found == 0) return "no payer has the identifier " + id;
  if (found > 1)
    return QString("%1 payers have the identifier %2; give each payer its own identifier first").arg(found).arg(id);
  return {};
}

QString payerFileProblem(const QString& dataPath, const QString& payerFile, const QString& recipientFile) {
  if (dataFileExists(payerFile)) return {};
  // Probing comes before the texts below so that a server that cannot be used is reported with its
  // own reason, not as a directory without payers.
  if (isServerLocation(payerFile))
    if (const Status s = probeDataFile(payerFile, payerLayout()); !s.ok()) return plainMessageText(s);
  if (dataFileExists(recipientFile))
    return "the payer file " + payerFile + " is missing beside the recipient file " + recipientFile +
           "; restore the payer file or choose another data directory";
  return "the data directory " + dataPath + " holds no payers";
}

}  // namespace t4e::cli
