#pragma once
#include <QString>
#include <vector>

#include "records/records.h"
#include "records/storage.h"

// The payers a batch command is given by identifier (PYR:KeyUser).
namespace t4e::cli {

// The payers with the identifier `id`, in payer-number order, into *found. A record
// of the identifier that cannot be read gives the file layer's message, never "not
// found".
Status payersWithIdentifier(File<Payer>& payers, const QString& id, std::vector<Payer>* found);

// Why `found` payers of the identifier are not exactly one; empty when they are.
QString identifierProblem(const QString& id, size_t found);

// Why the data directory has no payer file to add recipients to, for the imports
// into one payer; empty when it has one. A server location is asked (not reached,
// not set up, no rights), never the file system; a folder whose recipient file is
// still there has lost its payers.
QString payerFileProblem(const QString& dataPath, const QString& payerFile, const QString& recipientFile);

}  // namespace t4e::cli
