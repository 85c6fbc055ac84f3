#pragma once
#include <QString>
#include <cstdint>

#include "records/records.h"
#include "records/storage.h"

// The rules of the operators list that are no window's business.
namespace t4e {

// The closing rules of the list, on the open `Users` file: with exactly one
// operator on file it becomes current (G:User), whatever was current before;
// then a current operator that no longer exists leaves no current operator.
// Returns G:User.
int32_t applyOperatorClosingRules(File<User>& users);

// The summary-contact block of an operator: the contact's given name without
// trailing blanks, one blank and the surname; the telephone; the title.
struct OperatorContact {
  QString name;
  QString telephone;
  QString title;
};
OperatorContact operatorContact(const User& u);

// A new operator: every field blank or zero.
void primeOperator(File<User>& users);

}  // namespace t4e
