#pragma once
#include <QString>

#include "records/storage.h"

// The operator a batch command works for (G:User, whose tags it builds).
namespace t4e::cli {

// A whole number without sign.
bool readWhole(const QString& text, int64_t* n);

// G:User: the operator given by number, or the only one on file. False when there
// is none such; `why` then holds the reason.
bool chooseOperator(Session& session, const QString& given, QString* why);

}  // namespace t4e::cli
