#pragma once
#include <vector>

#include "records/layout.h"
#include "records/storage.h"

// The order of a key as the storage layer reads it, for key values held in memory:
// the selection's search for the next tagged row compares a few fetched records
// with the highlighted one instead of reading every row in between.
namespace t4e {

// <0, 0, >0 as a is before, equal to or after b in the key's order. A text field
// that belongs to any case-insensitive key of the file compares case-folded (the
// file stores that column with the case-insensitive comparison), any other text
// by character codes; numbers by value.
int compareKeyValues(const RecordLayout& layout, int key, const std::vector<KeyValue>& a,
                     const std::vector<KeyValue>& b);

}  // namespace t4e
