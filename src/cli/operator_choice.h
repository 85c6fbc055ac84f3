#pragma once
#include <QString>

#include "records/storage.h"

namespace t4e::cli {

// Makes G:User the operator numbered `given`, or the only one on file when none is
// given. Empty on success, else why not (in plain words).
QString chooseOperator(Session& session, const QString& given);

}  // namespace t4e::cli
