#pragma once
// The part of a read in key order that both engines write alike: the conditions
// that put it at a file's position within its range and the order it reads in.
// Each engine names its columns and hands out its own placeholders.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "records/layout.h"
#include "records/storage.h"

namespace t4e {

// Where a file stands in key order (the engines pass what the file holds).
struct KeyPosition {
  const std::vector<KeyValue>& values;  // key values of the record at the position
  int64_t rowId;                        // and its row id, when valid
  bool valid;      // false: at the start (forward) or end (backward) given by values
  bool inclusive;  // not valid: before the first record >= values, else after the last <=
};

class KeyOrderSql {
 public:
  // The placeholder for one value to bind, asked for in the order of the
  // parameters: the field the value is of, or -1 for a row id or a plain number.
  using Placeholder = std::function<QString(int field, const KeyValue& value)>;

  // Over one key of the layout, within a range (the values of its first
  // components). fieldColumns: each field's column as the key compares it; rowId:
  // the row's identity, which orders records of equal keys.
  KeyOrderSql(const RecordLayout& l, int key, const std::vector<KeyValue>& range,
              const QStringList& fieldColumns, QString rowId, Placeholder mark);

  // Equality on the key's first components, one per value.
  QStringList equal(const std::vector<KeyValue>& values) const;
  // The conditions of reading on from a position within the range, in the
  // direction given; false when nothing lies that way.
  bool readOn(const KeyPosition& at, bool forward, QStringList* where) const;
  // The conditions of the records of the range before `start`; false when the
  // start is no further than the range itself (nothing is counted before it).
  bool before(const std::vector<KeyValue>& start, QStringList* where) const;
  // The ORDER BY list of a read in the direction given.
  QString order(bool forward) const;
  // The statement of the marks of the range (KeyMarks): the places are counted
  // over the key's index alone, then the marked records give their row id and
  // the key's values, as valueColumns (per field) hold them.
  QString marks(const QString& table, const QStringList& valueColumns, int64_t step) const;

 private:
  // One row-value comparison of the components [from, upto) of `values`, and of
  // of the row id after them when there is one; empty when there is nothing.
  QString compare(size_t from, size_t upto, const std::vector<KeyValue>& values,
                  const int64_t* rowId, const char* op) const;

  const std::vector<KeyValue>& range_;
  std::vector<int> fields_;  // the key's fields, in key order
  QStringList columns_;      // their columns
  QString rowId_;
  Placeholder mark_;
};

// " WHERE a AND b", or nothing when there are no conditions.
QString whereClause(const QStringList& conditions);

}  // namespace t4e
