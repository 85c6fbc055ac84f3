/*
 * Collects one operator's tagged payer numbers for a job; numbers read before a read error stay in
 * the list beside the failed status.
 */
#include "selection/selection_readers.h"

namespace t4e {

TaggedPayerNumbers taggedPayerNumbers(Session& session, int32_t user, int16_t job) {
  TaggedPayerNumbers list;
  TaggedPayers tags(session, user, job);
  list.status = tags.open();
  if (!list.status.ok()) return list;
  while (tags.next()) list.numbers.push_back(tags.row().PAYERAUTOINC);
  list.status = tags.error();
  return list;
}

}  // namespace t4e
