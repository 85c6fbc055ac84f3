#include "records/key_order_sql.h"

#include <algorithm>

namespace t4e {

KeyOrderSql::KeyOrderSql(const RecordLayout& l, int key, const std::vector<KeyValue>& range,
                         const QStringList& fieldColumns, QString rowId, Placeholder mark)
    : range_(range), rowId_(std::move(rowId)), mark_(std::move(mark)) {
  for (int fi : l.keys[size_t(key)].fields) {
    fields_.push_back(fi);
    columns_ << fieldColumns[fi];
  }
}

QStringList KeyOrderSql::equal(const std::vector<KeyValue>& values) const {
  QStringList out;
  const size_t n = std::min(values.size(), fields_.size());
  for (size_t i = 0; i < n; ++i) out << columns_[int(i)] + " = " + mark_(fields_[i], values[i]);
  return out;
}

QString KeyOrderSql::compare(size_t from, size_t upto, const std::vector<KeyValue>& values,
                             const int64_t* rowId, const char* op) const {
  QStringList lhs, marks;
  for (size_t i = from; i < upto; ++i) {
    lhs << columns_[int(i)];
    marks << mark_(fields_[i], values[i]);
  }
  if (rowId) {
    lhs << rowId_;
    marks << mark_(-1, KeyValue(qlonglong(*rowId)));
  }
  if (lhs.isEmpty()) return {};
  return "(" + lhs.join(", ") + ") " + op + " (" + marks.join(", ") + ")";
}

// Equality on the range's components, then one row-value comparison over the
// components after them: the form both engines read as a range of the key's index.
bool KeyOrderSql::readOn(const KeyPosition& at, bool forward, QStringList* where) const {
  const size_t r = std::min(range_.size(), fields_.size());
  *where = equal(range_);
  QString from;
  if (at.valid) {
    from = compare(r, fields_.size(), at.values, &at.rowId, forward ? ">" : "<");
  } else {
    const size_t p = std::min(at.values.size(), fields_.size());
    if (p <= r) {
      // At the range's own start or end: all of it, or nothing.
      return at.inclusive ? forward : !forward;
    }
    // Before the first record >= start, or after the last record <= start.
    const char* op = at.inclusive ? (forward ? ">=" : "<") : (forward ? ">" : "<=");
    from = compare(r, p, at.values, nullptr, op);
  }
  if (!from.isEmpty()) *where << from;
  return true;
}

bool KeyOrderSql::before(const std::vector<KeyValue>& start, QStringList* where) const {
  const size_t r = std::min(range_.size(), fields_.size());
  const size_t p = std::min(start.size(), fields_.size());
  *where = equal(range_);
  if (p <= r) return false;
  *where << compare(r, p, start, nullptr, "<");
  return true;
}

QString KeyOrderSql::order(bool forward) const {
  QStringList out;
  for (const QString& c : columns_) out << c + (forward ? "" : " DESC");
  out << rowId_ + (forward ? "" : " DESC");
  return out.join(", ");
}

QString KeyOrderSql::marks(const QString& table, const QStringList& valueColumns, int64_t step) const {
  QStringList values{"t." + rowId_};
  for (int fi : fields_) values << "t." + valueColumns[fi];
  const QString places = "SELECT " + rowId_ + " AS mark_row, row_number() OVER (ORDER BY " + order(true) +
                         ") AS mark_place FROM " + table + whereClause(equal(range_));
  // The step is a parameter: lists of every length share one statement.
  const QString every = mark_(-1, KeyValue(qlonglong(step)));
  return "SELECT " + values.join(", ") + " FROM (" + places + ") m JOIN " + table + " t ON t." + rowId_ +
         " = m.mark_row WHERE m.mark_place % " + every + " = 0 ORDER BY m.mark_place";
}

QString whereClause(const QStringList& conditions) {
  return conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND ");
}

}  // namespace t4e
