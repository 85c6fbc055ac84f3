#pragma once
#include <QString>
#include <memory>

#include "records/storage.h"
#include "selection/operator_run_lock.h"

// The operator a batch command works for (G:User, whose tags it builds).
namespace t4e::cli {

// A whole number without sign.
bool readWhole(const QString& text, int64_t* n);

// G:User: the operator given by number, or the only one on file. False when there
// is none such; `why` then holds the reason.
bool chooseOperator(Session& session, const QString& given, QString* why);

// The run lock of G:User, held while the returned value lives: a command that uses
// the operator's tag rows or print queue holds it to its end. A run that finds it
// taken waits a few seconds for it; null when another run still holds it then;
// `why` then holds the reason.
std::shared_ptr<OperatorRunLock::Held> lockOperatorRuns(QString* why);

// Both steps of a run of the operator's: G:User chosen as chooseOperator does, then
// its run lock taken. Null when either fails; `why` then holds the reason.
std::shared_ptr<OperatorRunLock::Held> startOperatorRun(Session& session, const QString& given, QString* why);

}  // namespace t4e::cli
