/*
 * Settles which operator is current from the records on file, and builds an operator's contact
 * block and the blank record for a new one.
 */
#include "maintenance/operator_rules.h"
#include "records/file_walk.h"

#include "shell/formats.h"
#include "shell/globals.h"

namespace t4e {

int32_t applyOperatorClosingRules(File<User>& users) {
  users.setOrder(users.layout().primaryKey());
  if (users.count() == 1) {
    users.seekFirst();
    if (Status s; readStep(users, &s) == ReadStep::Row) {
      const int32_t only = users->AUTOINC;
      globals().update([only](GlobalValues& g) { g.user = only; });
    }
  }
  // Read after the block above, so a sole operator just made current is the one looked up; 0 means
  // none and skips the fetch.
  const int32_t current = G().user;
  if (current != 0 && !users.fetchByAutoNumber(current).ok()) {
    globals().update([](GlobalValues& g) { g.user = 0; });
    return 0;
  }
  return current;
}

OperatorContact operatorContact(const User& u) {
  QString name = u.CONTACTGIVENNAME.str() + ' ' + u.CONTACTSURNAME.str();
  return {name.left(35), formatTelephone(u.CONTACTPHONE.scaled), u.CERTIFYTITLE.str()};
}

void primeOperator(File<User>& users) {
  users.prime();       // tax office, telephones 0, every text blank
  users->AUTOINC = 0;  // the next record number, given on insert
}

}  // namespace t4e
