#include "selection/key_order.h"

#include "records/cp1252.h"

namespace t4e {
namespace {

bool foldedColumn(const RecordLayout& l, int field) {
  if (!l.fields[field].isText()) return false;
  for (const KeyDesc& k : l.keys)
    if (k.caseInsensitive)
      for (int f : k.fields)
        if (f == field) return true;
  return false;
}

int compareText(const QString& a, const QString& b, bool folded) {
  if (!folded) {
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = cp1252::fold(a[i]).unicode(), y = cp1252::fold(b[i]).unicode();
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int compareKeyValues(const RecordLayout& layout, int key, const std::vector<KeyValue>& a,
                     const std::vector<KeyValue>& b) {
  const std::vector<int>& fields = layout.keys[key].fields;
  for (size_t i = 0; i < fields.size() && i < a.size() && i < b.size(); ++i) {
    const int fi = fields[i];
    int c;
    if (layout.fields[fi].isText()) {
      c = compareText(a[i].toString(), b[i].toString(), foldedColumn(layout, fi));
    } else {
      const qlonglong x = a[i].toLongLong(), y = b[i].toLongLong();
      c = x < y ? -1 : (x == y ? 0 : 1);
    }
    if (c != 0) return c;
  }
  return 0;
}

}  // namespace t4e
