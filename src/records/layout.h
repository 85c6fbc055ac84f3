#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/field_types.h"
#include "records/status.h"

// Descriptor tables of the record layouts. Each file of the data model is a struct
// with typed members plus one RecordLayout; the storage schema, generic copy and
// clear, the history key and the %Field texts of messages all come from it.
namespace t4e {

enum class FieldType { UInt8, Int16, UInt16, Int32, Decimal, Text };

struct FieldDesc {
  const char* name;   // as written in the data model, "PYR:SLIPNAME_01"
  FieldType type;
  int width;          // characters of a text, digits of a decimal
  int places;         // decimals only
  size_t offset;      // of the member in the record struct
  const char* group;  // the group the field belongs to, or nullptr
  const char* label;  // the %Field text when it differs from name, or nullptr

  QString column() const;     // the name without its prefix: "SLIPNAME_01"
  QString fieldText() const;  // the %Field text of messages
  bool isText() const { return type == FieldType::Text; }
};

struct KeyDesc {
  const char* name;         // "PYR:KeySumName"
  std::vector<int> fields;  // indexes into RecordLayout::fields, in key order
  bool unique;
  bool caseInsensitive;
  bool primary = false;     // the auto-numbered key, stored as the table's row id
};

// A value check of the file layer (message 18 range or 17 list).
struct ValueCheck {
  int field;
  int64_t low, high;          // range check when list is empty
  const char* list = nullptr; // accepted one-character codes, "MF"
  const char* message;        // %Message: "0 .. 100", "'Male','Female'"
};

// A parent-to-child relation with its delete rule: deleting the parent deletes
// every child whose link column holds the parent's link field (cascade).
struct CascadeRule {
  const char* childFileName;  // in the parent file's directory
  const struct RecordLayout& (*childLayout)();
  int parentField;            // index of the link field in the parent
  int childField;             // index of the link field in the child
};

struct RecordLayout {
  const char* label;   // logical file name: "Payer"
  const char* prefix;  // "PYR"
  const char* table;   // table inside the physical file: "Payer"
  int recordLength;
  bool createWhenMissing;
  std::vector<FieldDesc> fields;
  std::vector<KeyDesc> keys;
  std::vector<ValueCheck> checks;
  void (*prime)(void* record) = nullptr;  // new-record defaults beyond blank/zero
  std::vector<CascadeRule> cascades = {};

  int fieldIndex(const QString& name) const;  // -1 when absent; name with or without prefix
  int keyIndex(const QString& name) const;
  int primaryKey() const;                     // -1 when the file has none
  // A text field that is part of a case-insensitive key: stored and compared
  // case-folded in every key it is part of.
  bool foldsCase(int field) const;
  // The same layout under another logical name and prefix (alias and prior-year views).
  RecordLayout view(const char* label, const char* prefix, bool createWhenMissing) const;
};

// Generic access to a record through its layout.
namespace field {
template <class T>
T& at(const FieldDesc& f, void* rec) {
  return *reinterpret_cast<T*>(static_cast<char*>(rec) + f.offset);
}
template <class T>
const T& at(const FieldDesc& f, const void* rec) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(rec) + f.offset);
}
// Whole numbers and decimals (scaled). Here, so that the readers of every record
// have them inline.
inline int64_t getInt(const FieldDesc& f, const void* rec) {
  switch (f.type) {
    case FieldType::UInt8: return at<uint8_t>(f, rec);
    case FieldType::Int16: return at<int16_t>(f, rec);
    case FieldType::UInt16: return at<uint16_t>(f, rec);
    case FieldType::Int32: return at<int32_t>(f, rec);
    case FieldType::Decimal: return at<DecimalBase>(f, rec).scaled;
    case FieldType::Text: return 0;
  }
  return 0;
}
// No range check.
inline void setInt(const FieldDesc& f, void* rec, int64_t v) {
  switch (f.type) {
    case FieldType::UInt8: at<uint8_t>(f, rec) = uint8_t(v); break;
    case FieldType::Int16: at<int16_t>(f, rec) = int16_t(v); break;
    case FieldType::UInt16: at<uint16_t>(f, rec) = uint16_t(v); break;
    case FieldType::Int32: at<int32_t>(f, rec) = int32_t(v); break;
    case FieldType::Decimal: at<DecimalBase>(f, rec).scaled = v; break;
    case FieldType::Text: break;
  }
}
inline const QString& getText(const FieldDesc& f, const void* rec) { return at<TextBase>(f, rec).value; }
// The stored text itself, to be read into with no check.
inline QString& textAt(const FieldDesc& f, void* rec) { return at<TextBase>(f, rec).value; }
FieldResult setText(const FieldDesc& f, void* rec, const QString& v);
QString display(const FieldDesc& f, const void* rec);     // text, number, or decimal "12.50"
FieldResult setDisplay(const FieldDesc& f, void* rec, const QString& v);
}  // namespace field

// Checks of a record read from a file. Every data file is outside input: a value
// that does not fit its field is refused before it is used, never cut, wrapped or
// changed. Each engine puts the values it reads through these checks.
//
// Why a number read from a file cannot be the field's value (beyond the field's
// type or digits), or an empty text when it fits.
QString storedNumberProblem(const FieldDesc& f, int64_t value);
// Why a text read from a file cannot be the field's value (wider than the field, a
// character outside Windows-1252 or a control character), or an empty text.
QString storedTextProblem(const FieldDesc& f, const QString& value);
// The values a number field's type or digits hold.
inline void typeRange(const FieldDesc& f, int64_t* lo, int64_t* hi) {
  switch (f.type) {
    case FieldType::UInt8: *lo = 0; *hi = UINT8_MAX; break;
    case FieldType::Int16: *lo = INT16_MIN; *hi = INT16_MAX; break;
    case FieldType::UInt16: *lo = 0; *hi = UINT16_MAX; break;
    case FieldType::Int32: *lo = INT32_MIN; *hi = INT32_MAX; break;
    case FieldType::Decimal: *hi = powerOf10(f.width) - 1; *lo = -*hi; break;
    case FieldType::Text: *lo = *hi = 0; break;
  }
}
// The same tests without the words, for the reading of every record.
inline bool storedNumberFits(const FieldDesc& f, int64_t value) {
  int64_t lo = 0, hi = 0;
  typeRange(f, &lo, &hi);
  return value >= lo && value <= hi;
}
bool storedTextFits(const FieldDesc& f, const QString& value);
// The layout's value checks (ranges, lists, flags) on a record; the index of the
// first field that fails, with %Message in *allowed and true in *isList for a list
// check, or -1 when every check passes.
int failedValueCheck(const RecordLayout& l, const void* rec, QString* allowed, bool* isList);
// The whole check of a record once its values are in place: the layout's value
// checks. A record that fails gives the file layer's read error naming the file,
// the record and the field; success otherwise.
Status checkLoadedRecord(const RecordLayout& l, const void* rec, const QString& file);
// The read error for a record of `file` whose field `field` holds a value it cannot
// (the reason from storedNumberProblem() or storedTextProblem()).
Status loadedValueError(const RecordLayout& l, const void* rec, const QString& file, int field,
                        const QString& reason);

// Clear (blank and zero) every field, or every field of one group.
void clearRecord(const RecordLayout& l, void* rec);
void clearGroup(const RecordLayout& l, void* rec, const QString& group);
void copyGroup(const RecordLayout& l, void* to, const void* from, const QString& group);
bool sameRecord(const RecordLayout& l, const void* a, const void* b);
// Exchanges the values of two records field by field (texts by their buffers, so
// nothing is copied or allocated).
void swapRecords(const RecordLayout& l, void* a, void* b);

}  // namespace t4e
