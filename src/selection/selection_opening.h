#pragma once
#include <cstdint>

#include "selection/tag_store.h"

// What happens before a selection window takes input: the checks that keep it
// from opening, and the pre-tagging of the current payer.
namespace t4e {

enum class SelectionCheck {
  Ready,
  OperatorRequired,  // G:User is 0
  PayerRequired,     // recipients only: G:CurrentPayer is 0
};
SelectionCheck checkRecipientSelection();
SelectionCheck checkPayerSelection();

enum class PreTag {
  NoCurrentPayer,
  Tagged,     // tagged with the payer number as its value
  NotListed,  // the job's list does not show the current payer: nothing is tagged
  PayerGone,  // the current payer no longer exists: G:CurrentPayer (and its name) cleared
};
// A pre-tag never selects what the job's list hides: the current payer is tagged
// only when the job's filter (listing.h) lists it.
PreTag preTagCurrentPayer(TagStore& store, int16_t job);

}  // namespace t4e
