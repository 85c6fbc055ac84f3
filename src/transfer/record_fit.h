#pragma once
#include <QString>
#include <optional>

#include "records/layout.h"

// Whether a record read from a file that this run did not write fits its layout
// as the forms would have stored it: every text within its width, in the
// Windows-1252 repertoire and free of control characters; every decimal within
// its digits; every flag 0 or 1 and every checked value within its range. A record
// that does not fit is left out whole: it is never stored truncated or wrapped.
namespace t4e {

// Empty when the record fits, else why not, naming the field.
std::optional<QString> recordMisfit(const RecordLayout& layout, const void* record);

}  // namespace t4e
