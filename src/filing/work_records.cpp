/*
 * Defines the field tables of the three record types and the byte access that goes by them. make
 * turns the field lengths into offsets and a record length, and WorkRecordBase keeps a buffer of
 * exactly that length. Its methods find a field by its index in the table and read or overwrite
 * its bytes in place. The setters cut or pad to the field's width, so no field runs into the next
 * and the record keeps its length.
 */
#include "filing/work_records.h"

#include <algorithm>
#include <cstring>

#include "records/cp1252.h"
#include "records/field_types.h"

namespace t4e::filing {

namespace {

// Replaces the zero offsets of the tables by running sums: lengths 3, 1, 2 give offsets 0, 3, 4.
// The sum after the last field is the record's length, so changing one length moves every field
// behind it.
WorkLayout make(const char* label, std::vector<WorkField> fields) {
  int offset = 0;
  for (WorkField& f : fields) {
    f.offset = offset;
    offset += f.length;
  }
  return WorkLayout{label, offset, std::move(fields)};
}

}  // namespace

// The order must be that of enum Rct, because a record uses the enum value as index into this
// table. The lengths add up to 432.
const WorkLayout& rctLayout() {
  static const WorkLayout l = make(
      "RctDataT4E",
      {{"RCT:RCTTYPE", 3, 0}, {"RCT:FEDDATATYPE", 1, 0}, {"RCT:TRANSMITTERALPHA", 2, 0},
       {"RCT:TRANSMITTERNUMERIC", 6, 0}, {"RCT:FEDTRANSMITTERTYPE", 1, 0},
       {"RCT:SUMMARYCOUNT", 6, 0}, {"RCT:NAME01", 30, 0}, {"RCT:NAME02", 30, 0},
       {"RCT:ADDR01", 30, 0}, {"RCT:ADDR02", 30, 0}, {"RCT:CITY", 28, 0}, {"RCT:PROV", 2, 0},
       {"RCT:COUNTRY_CODE", 3, 0}, {"RCT:POSTCODE", 10, 0}, {"RCT:TECHNAME", 22, 0},
       {"RCT:TECHPHONE", 10, 0}, {"RCT:LANGCODE", 1, 0}, {"RCT:TECHEMAIL", 60, 0},
       {"RCT:FILLER", 157, 0}});
  return l;
}

// In the order of enum Slip, adding up to 432. The six note pairs take 11 bytes each, from offset
// 261 to 326.
const WorkLayout& slipLayout() {
  static const WorkLayout l = make(
      "RctSlipsT4E",
      {{"SLIP:RCTTYPE", 3, 0}, {"SLIP:SURNAME_1", 20, 0}, {"SLIP:GIVEN_1", 12, 0},
       {"SLIP:INITIAL_1", 1, 0}, {"SLIP:ADDR_01", 30, 0}, {"SLIP:ADDR_02", 30, 0},
       {"SLIP:CITY", 28, 0}, {"SLIP:PROV", 2, 0}, {"SLIP:COUNTRY_CODE", 3, 0},
       {"SLIP:PCODE", 10, 0}, {"SLIP:SIN_1", 9, 0}, {"SLIP:USER_ID", 20, 0},
       {"SLIP:REMITTANCENUMBER", 15, 0}, {"SLIP:REPORTCODE", 1, 0},
       {"SLIP:T4E_07_REPAYMENTRATE", 3, 0}, {"SLIP:T4E_14_TOTALBENEFITSPAID", 9, 0},
       {"SLIP:T4E_15_REGULARBENEFITS", 9, 0}, {"SLIP:FILLER_01", 9, 0},
       {"SLIP:T4E_17_EMPLOYMENTBENEFITS", 9, 0}, {"SLIP:FILLER_02", 18, 0},
       {"SLIP:T4E_22_INCOMETAX", 9, 0}, {"SLIP:T4E_23_INCOMETAXQUE", 9, 0},
       {"SLIP:AMENDMENTCODE", 2, 0},
       {"SLIP:NOTECODE01", 2, 0}, {"SLIP:NOTEAMT01", 9, 0},
       {"SLIP:NOTECODE02", 2, 0}, {"SLIP:NOTEAMT02", 9, 0},
       {"SLIP:NOTECODE03", 2, 0}, {"SLIP:NOTEAMT03", 9, 0},
       {"SLIP:NOTECODE04", 2, 0}, {"SLIP:NOTEAMT04", 9, 0},
       {"SLIP:NOTECODE05", 2, 0}, {"SLIP:NOTEAMT05", 9, 0},
       {"SLIP:NOTECODE06", 2, 0}, {"SLIP:NOTEAMT06", 9, 0},
       {"SLIP:T4E_20_TUITIONTAXABLE", 9, 0}, {"SLIP:T4E_21_TUITIONNONTAXABLE", 9, 0},
       {"SLIP:FILLER", 87, 0}});
  return l;
}

// In the order of enum Sums, adding up to 532. The fields through SUMS:FILLER fill the first 432
// bytes, and the last three (89, 8 and 3) make up the other 100, so the cut for the return falls
// between two fields.
const WorkLayout& sumsLayout() {
  static const WorkLayout l = make(
      "RctSumsT4E",
      {{"SUMS:RCTTYPE", 3, 0}, {"SUMS:REMITTANCENUMBER", 15, 0}, {"SUMS:SLIPNAME_01", 30, 0},
       {"SUMS:SLIPNAME_02", 30, 0}, {"SUMS:FILERNAME_03", 30, 0}, {"SUMS:SLIPADDR_01", 30, 0},
       {"SUMS:SLIPADDR_02", 30, 0}, {"SUMS:SLIPCITY", 28, 0}, {"SUMS:SLIPPROV", 2, 0},
       {"SUMS:SLIPCOUNTRY_CODE", 3, 0}, {"SUMS:SLIPPCODE", 10, 0}, {"SUMS:ACCTGNAME", 22, 0},
       {"SUMS:ACCTGPHONE", 10, 0}, {"SUMS:YEAR", 4, 0}, {"SUMS:NUMBERSLIPS", 7, 0},
       {"SUMS:REPORTCODE", 1, 0}, {"SUMS:T4E_14_TOTALBENEFITSPAID", 13, 0},
       {"SUMS:T4E_15_REGULARBENEFITS", 13, 0}, {"SUMS:FILLER_01", 13, 0},
       {"SUMS:T4E_17_EMPLOYMENTBENEFITS", 13, 0}, {"SUMS:FILLER_02", 13, 0},
       {"SUMS:T4E_20_TUITIONTAXABLE", 13, 0}, {"SUMS:T4E_22_INCOMETAX", 13, 0},
       {"SUMS:T4E_23_INCOMETAXQUE", 13, 0}, {"SUMS:T4E_24_NONRESIDENTTAX", 13, 0},
       {"SUMS:FILLER_03", 39, 0}, {"SUMS:T4E_21_TUITIONNONTAXABLE", 13, 0},
       {"SUMS:FILLER", 8, 0}, {"SUMS:VEMBAFILLER", 89, 0}, {"SUMS:VEMBAPAYERUSER_ID", 8, 0},
       {"SUMS:VEMBARCTDISKNUMBER", 3, 0}});
  return l;
}

namespace {

// Adds 1 before negating, because the lowest int64_t has no positive counterpart and plain
// negation would overflow. For -5: -(-4) is 4, plus 1 is 5.
uint64_t magnitudeOf(int64_t n) { return n < 0 ? uint64_t(-(n + 1)) + 1 : uint64_t(n); }

// Writes the rightmost `width` digits of n, zero-filled, at `out`: the digits
// there are, then zeros (every slip record writes some twenty numbers, most of
// them small or zero).
void writeZeroFilled(char* out, int64_t n, int width) {
  uint64_t m = magnitudeOf(n);
  int i = width - 1;
  // Stops when the places or the digits run out; 1234 in 3 places leaves "234".
  for (; i >= 0 && m > 0; --i) {
    out[i] = char('0' + m % 10);
    m /= 10;
  }
  // i is now the last place not written. For 12 in 6 places it is 3, so places 0 to 3 become
  // zeros; for 0 the loop never ran and the whole field is filled.
  if (i >= 0) std::memset(out, '0', size_t(i + 1));
}

}  // namespace

QByteArray zeroFilled(int64_t n, int width) {
  QByteArray out(width, '0');
  writeZeroFilled(out.data(), n, width);
  return out;
}

bool fitsDigits(int64_t n, int width) {
  if (n < 0) return false;
  // The largest int64_t has 19 digits, so from that width on every non-negative number fits and no
  // power is needed, which would outgrow int64_t at 10 to the 19th. In 3 places 999 fits and 1000
  // does not.
  return width >= 19 || uint64_t(n) < uint64_t(powerOf10(width));
}

int64_t readDigits(QByteArrayView field) {
  int64_t n = 0;
  for (char c : field) {
    // A blank is skipped without shifting the number: "1 2" reads as 12, and an all-blank field as
    // 0.
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

WorkRecordBase::WorkRecordBase(const WorkLayout& layout)
    : layout_(&layout), bytes_(layout.length, ' ') {}

WorkRecordBase::WorkRecordBase(const WorkLayout& layout, QByteArray bytes)
    : layout_(&layout), bytes_(std::move(bytes)) {
  // Padding and cutting together give exactly the layout's length, which the field methods rely on
  // without checking.
  if (bytes_.size() < layout.length) bytes_.append(QByteArray(layout.length - bytes_.size(), ' '));
  bytes_.truncate(layout.length);
}

QByteArray WorkRecordBase::field(int f) const {
  const WorkField& d = layout_->fields[f];
  return bytes_.mid(d.offset, d.length);
}

// Points into the record itself, so it holds only until the record is changed or destroyed;
// field() gives a copy instead.
QByteArrayView WorkRecordBase::view(int f) const {
  const WorkField& d = layout_->fields[f];
  return QByteArrayView(bytes_.constData() + d.offset, d.length);
}

int64_t WorkRecordBase::number(int f) const { return readDigits(view(f)); }

// Only blanks at the end are dropped; leading ones belong to the text.
QString WorkRecordBase::text(int f) const {
  QString t = cp1252::decode(field(f));
  qsizetype end = t.size();
  while (end > 0 && t.at(end - 1) == ' ') --end;
  t.truncate(end);
  return t;
}

void WorkRecordBase::setBytes(int f, QByteArrayView bytes) {
  const WorkField& d = layout_->fields[f];
  // data() detaches a shared buffer first, so a copy taken earlier through bytes() keeps its
  // contents.
  char* out = bytes_.data() + d.offset;
  const int n = int(std::min<qsizetype>(bytes.size(), d.length));
  std::memcpy(out, bytes.constData(), n);
  std::memset(out + n, ' ', d.length - n);
}

void WorkRecordBase::setText(int f, const QString& text) {
  const WorkField& d = layout_->fields[f];
  char* out = bytes_.data() + d.offset;
  const int n = int(std::min<qsizetype>(text.size(), d.length));
  const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
  // Plain ASCII is copied as it is; anything else goes through the code page.
  for (int i = 0; i < n; ++i) {
    const char16_t u = in[i];
    if (u >= 0x80) {
      // Starts the field again from its first byte, overwriting the ASCII characters already
      // copied. Cutting the text beforehand spares encoding characters the field has no room for.
      setBytes(f, cp1252::encode(text.left(d.length)));
      return;
    }
    out[i] = char(u);
  }
  std::memset(out + n, ' ', d.length - n);
}

// Writes before it tests: on false the field already holds the rightmost digits, so the caller
// must look at the result to notice a cut number or a lost sign.
bool WorkRecordBase::setDigits(int f, int64_t n) {
  const WorkField& d = layout_->fields[f];
  writeZeroFilled(bytes_.data() + d.offset, n, d.length);
  return fitsDigits(n, d.length);
}

void WorkRecordBase::dropCharacter(int f, int at) {
  const WorkField& d = layout_->fields[f];
  if (at < 0 || at >= d.length) return;
  char* field = bytes_.data() + d.offset;
  // The ranges overlap, hence memmove. Dropping position 1 from "ABCD " gives "ACD  "; at the last
  // position nothing moves and only the blank is set.
  std::memmove(field + at, field + at + 1, size_t(d.length - at - 1));
  field[d.length - 1] = ' ';
}

void WorkRecordBase::fill(int f, char c) {
  const WorkField& d = layout_->fields[f];
  std::memset(bytes_.data() + d.offset, c, d.length);
}

}  // namespace t4e::filing
