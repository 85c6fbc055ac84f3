/*
 * Settles which operator a batch command works for and takes that operator's run lock. The order
 * matters: the lock is taken for whatever G:User holds, so the operator must be chosen first, as
 * startOperatorRun does.
 */
#include "cli/cli_operator.h"

#include "records/file_messages.h"
#include "shell/globals.h"
#include "shell/startup.h"

namespace t4e::cli {

namespace {
// How long a batch run waits for another run of its operator to end.
constexpr int kRunLockWaitMs = 3000;
}  // namespace

bool readWhole(const QString& text, int64_t* n) {
  bool ok = false;
  *n = text.toLongLong(&ok);
  // The conversion itself accepts a sign, so "-5" is refused only here, with -5 already stored in
  // n; callers must test the result before they use the number.
  return ok && !text.startsWith('+') && !text.startsWith('-');
}

bool chooseOperator(Session& session, const QString& given, QString* why) {
  File<User> users(session, kUsersFile);
  const Status s = users.open();
  if (!s.ok()) {
    *why = batchText(s);
    return false;
  }
  // An operators file that cannot be read is not an empty one.
  const int64_t onFile = users.count();
  if (onFile < 0) {
    *why = batchText(countFailed(users));
    return false;
  }
  if (given.isEmpty()) {
    if (chooseSoleOperator(users) != 0) return true;
    *why = QString("no operator is current: give --operator N, the number of one of the %1 operators on file")
               .arg(onFile);
    return false;
  }
  int64_t n = 0;
  // The range is tested before the narrowing to int32_t, where 4294967297 would otherwise turn
  // into operator 1.
  const bool number = readWhole(given, &n) && n > 0 && n <= INT32_MAX;
  // The empty Status only fills the place when there was no usable number; the next test looks at
  // `number` first.
  const Status found = number ? users.fetchByAutoNumber(int32_t(n)) : Status();
  if (!number || found.notFound()) {
    *why = "there is no operator number " + given;
    return false;
  }
  if (!found.ok()) {
    *why = batchText(found);
    return false;
  }
  // Set only once the record has been read, so a refused number leaves G:User as it was.
  globals().update([&](GlobalValues& g) { g.user = int32_t(n); });
  return true;
}

std::shared_ptr<OperatorRunLock::Held> lockOperatorRuns(QString* why) {
  return OperatorRunLock::take(G().user, why, kRunLockWaitMs);
}

std::shared_ptr<OperatorRunLock::Held> startOperatorRun(Session& session, const QString& given, QString* why) {
  if (!chooseOperator(session, given, why)) return nullptr;
  return lockOperatorRuns(why);
}

}  // namespace t4e::cli
