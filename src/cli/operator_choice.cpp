/*
 * Sets the operator of a command run, from a given number or from the only operator on file, and
 * returns a reason when neither works.
 */
#include "cli/operator_choice.h"

#include "records/file_messages.h"
#include "records/records.h"
#include "shell/globals.h"
#include "shell/startup.h"

namespace t4e::cli {

QString chooseOperator(Session& session, const QString& given) {
  File<User> users(session, kUsersFile);
  const Status s = users.open();
  if (!s.ok()) return fileMessage(s, 0).text;
  if (given.isEmpty()) {
    if (chooseSoleOperator(users) != 0) return {};
    return QString("no operator is current: give --operator N, the number of one of the %1 operators on file")
        .arg(users.count());
  }
  bool ok = false;
  const qlonglong n = given.toLongLong(&ok);
  // The range is tested before the cast: 4294967297 would otherwise narrow to 1 and pick that
  // operator. A leading plus would parse as a number, so it is refused by its text.
  if (!ok || given.startsWith('+') || n <= 0 || n > INT32_MAX || !users.fetchByAutoNumber(int32_t(n)).ok())
    return "there is no operator number " + given;
  globals().update([&](GlobalValues& g) { g.user = int32_t(n); });
  return {};
}

}  // namespace t4e::cli
