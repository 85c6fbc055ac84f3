/*
 * Looks up country names by number, trying to open the table at most once and remembering blanks
 * too, so a missing number is not read again.
 */
#include "printing/country_names.h"

namespace t4e::report {

CountryNames::~CountryNames() {
  if (own_ && usable_) own_->close();
}

// The reference points into names_; use or copy it before the next look-up, whose insert may move
// it.
const QString& CountryNames::operator()(int32_t number) {
  auto it = names_.find(number);
  if (it != names_.end()) return *it;
  if (!tried_) {
    tried_ = true;
    usable_ = codes_->open().ok();
  }
  std::optional<Lookup> entry;
  if (usable_) entry = codes_->byNumber(number);
  return *names_.insert(number, entry ? entry->DESC.str() : QString());
}

}  // namespace t4e::report
