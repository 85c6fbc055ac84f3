#pragma once
#include <QString>

#include "records/records.h"
#include "records/storage.h"

// The payers a batch command is given by their identifiers (PYR:USER_ID).
namespace t4e::cli {

// The one payer with the identifier. False when none has it, when several have
// it, or when the payer file cannot be read; `why` then holds the reason.
bool payerByIdentifier(Session& session, const QString& id, Payer* payer, QString* why);

}  // namespace t4e::cli
