#pragma once
#include <vector>

#include "records/layout.h"
#include "records/storage.h"

// The order of a key as the storage layer reads it, for key values held in memory:
// the selection's search for the next tagged row compares a few fetched records
// with the highlighted one instead of reading every row in between. Only keys
// whose texts the file orders by character codes can be compared here; a text that
// belongs to a case-insensitive key is ordered by the file's own comparison, and a
// search in such an order reads the rows instead.
namespace t4e {

bool ordersByCharacterCodes(const RecordLayout& layout, int key);

// <0, 0, >0 as a is before, equal to or after b in the key's order (a key for
// which ordersByCharacterCodes() holds): numbers by value, texts by character codes.
int compareKeyValues(const RecordLayout& layout, int key, const std::vector<KeyValue>& a,
                     const std::vector<KeyValue>& b);

}  // namespace t4e
