/*
 * Compares key values in memory, field by field in key order, for keys without case-folded texts.
 */
#include "selection/key_order.h"

namespace t4e {

bool ordersByCharacterCodes(const RecordLayout& layout, int key) {
  for (int field : layout.keys[key].fields)
    if (layout.foldsCase(field)) return false;
  return true;
}

int compareKeyValues(const RecordLayout& layout, int key, const std::vector<KeyValue>& a,
                     const std::vector<KeyValue>& b) {
  const std::vector<int>& fields = layout.keys[key].fields;
  // Stops at the shortest list, so a partial key equals any key that begins with it.
  for (size_t i = 0; i < fields.size() && i < a.size() && i < b.size(); ++i) {
    int c;
    if (layout.fields[fields[i]].isText()) {
      c = a[i].toString().compare(b[i].toString());
    } else {
      // Compared rather than subtracted, since a difference could overflow.
      const qlonglong x = a[i].toLongLong(), y = b[i].toLongLong();
      c = x < y ? -1 : (x > y ? 1 : 0);
    }
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace t4e
