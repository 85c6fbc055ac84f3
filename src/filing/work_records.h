#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

// The fixed-width records of the filing work files. Text is Windows-1252, one byte
// per character, padded on the right with blanks; number fields are text too:
// digits zero-filled (right-aligned, padded with zeros, no sign) and cents (such
// digits whose last two are the cents). Each record type has one field table; the
// work-file builder and the XML converter both read and write through it.
namespace t4e::filing {

struct WorkField {
  const char* name;  // "SLIP:NOTECODE01"
  int length;
  int offset;        // from the lengths of the fields before it
};

struct WorkLayout {
  const char* label;  // "RctDataT4E"
  int length;
  std::vector<WorkField> fields;
};

// Transmitter record "915" of the return work file (file label RctDataT4E).
enum class Rct {
  RCTTYPE, FEDDATATYPE, TRANSMITTERALPHA, TRANSMITTERNUMERIC, FEDTRANSMITTERTYPE,
  SUMMARYCOUNT, NAME01, NAME02, ADDR01, ADDR02, CITY, PROV, COUNTRY_CODE, POSTCODE,
  TECHNAME, TECHPHONE, LANGCODE, TECHEMAIL, FILLER,
};

// Slip record "190", one per filed recipient (layout of RctSlipsT4E).
enum class Slip {
  RCTTYPE, SURNAME_1, GIVEN_1, INITIAL_1, ADDR_01, ADDR_02, CITY, PROV, COUNTRY_CODE,
  PCODE, SIN_1, USER_ID, REMITTANCENUMBER, REPORTCODE, T4E_07_REPAYMENTRATE,
  T4E_14_TOTALBENEFITSPAID, T4E_15_REGULARBENEFITS, FILLER_01, T4E_17_EMPLOYMENTBENEFITS,
  FILLER_02, T4E_22_INCOMETAX, T4E_23_INCOMETAXQUE, AMENDMENTCODE,
  NOTECODE01, NOTEAMT01, NOTECODE02, NOTEAMT02, NOTECODE03, NOTEAMT03,
  NOTECODE04, NOTEAMT04, NOTECODE05, NOTEAMT05, NOTECODE06, NOTEAMT06,
  T4E_20_TUITIONTAXABLE, T4E_21_TUITIONNONTAXABLE, FILLER,
};

// Summary record "391" of a payer (file label RctSumsT4E, 532 characters; the
// first 432 go into the return work file).
enum class Sums {
  RCTTYPE, REMITTANCENUMBER, SLIPNAME_01, SLIPNAME_02, FILERNAME_03, SLIPADDR_01,
  SLIPADDR_02, SLIPCITY, SLIPPROV, SLIPCOUNTRY_CODE, SLIPPCODE, ACCTGNAME, ACCTGPHONE,
  YEAR, NUMBERSLIPS, REPORTCODE, T4E_14_TOTALBENEFITSPAID, T4E_15_REGULARBENEFITS,
  FILLER_01, T4E_17_EMPLOYMENTBENEFITS, FILLER_02, T4E_20_TUITIONTAXABLE,
  T4E_22_INCOMETAX, T4E_23_INCOMETAXQUE, T4E_24_NONRESIDENTTAX, FILLER_03,
  T4E_21_TUITIONNONTAXABLE, FILLER, VEMBAFILLER, VEMBAPAYERUSER_ID, VEMBARCTDISKNUMBER,
};

inline constexpr int kReturnRecordLength = 432;   // every record of TERCTTAX.001
inline constexpr int kSummaryRecordLength = 532;  // a record of RCSumsT4E

const WorkLayout& rctLayout();
const WorkLayout& slipLayout();
const WorkLayout& sumsLayout();

template <class F> const WorkLayout& layoutOf();
template <> inline const WorkLayout& layoutOf<Rct>() { return rctLayout(); }
template <> inline const WorkLayout& layoutOf<Slip>() { return slipLayout(); }
template <> inline const WorkLayout& layoutOf<Sums>() { return sumsLayout(); }

// "12" zero-filled to 6: "000012". Only the rightmost `width` digits are kept and
// a negative number is written without its sign; fitsDigits() tells when that
// happens.
QByteArray zeroFilled(int64_t n, int width);
bool fitsDigits(int64_t n, int width);
// Reads digits; blanks count as zero, anything else ends the number read so far.
int64_t readDigits(QByteArrayView field);

// A record as its fixed-width bytes, with field access by the layout's table.
class WorkRecordBase {
 public:
  const QByteArray& bytes() const { return bytes_; }
  QByteArray field(int f) const;   // the field's bytes as stored
  QByteArrayView view(int f) const;
  int64_t number(int f) const;     // digits or cents; blanks count as zero
  QString text(int f) const;       // the field's text, trailing blanks dropped
  int width(int f) const { return layout_->fields[f].length; }
  const WorkField& desc(int f) const { return layout_->fields[f]; }

 protected:
  explicit WorkRecordBase(const WorkLayout& layout);
  WorkRecordBase(const WorkLayout& layout, QByteArray bytes);
  // Windows-1252 text cut or blank-padded to the field.
  void setText(int f, const QString& text);
  void setBytes(int f, QByteArrayView bytes);
  // Digits zero-filled; false when the number has more digits than the field or
  // is negative (the rightmost digits are stored all the same).
  bool setDigits(int f, int64_t n);
  void fill(int f, char c);
  // Takes the character at `at` out of the field: the rest moves left and a blank
  // comes in at the end.
  void dropCharacter(int f, int at);

 private:
  const WorkLayout* layout_;
  QByteArray bytes_;
};

template <class F>
class WorkRecord : public WorkRecordBase {
 public:
  WorkRecord() : WorkRecordBase(layoutOf<F>()) {}
  // A record read back from a file; shorter input is blank-padded.
  explicit WorkRecord(QByteArray bytes) : WorkRecordBase(layoutOf<F>(), std::move(bytes)) {}

  QByteArray field(F f) const { return WorkRecordBase::field(int(f)); }
  QByteArrayView view(F f) const { return WorkRecordBase::view(int(f)); }
  int64_t number(F f) const { return WorkRecordBase::number(int(f)); }
  QString text(F f) const { return WorkRecordBase::text(int(f)); }
  int width(F f) const { return WorkRecordBase::width(int(f)); }
  void setText(F f, const QString& text) { WorkRecordBase::setText(int(f), text); }
  void setBytes(F f, QByteArrayView b) { WorkRecordBase::setBytes(int(f), b); }
  bool setDigits(F f, int64_t n) { return WorkRecordBase::setDigits(int(f), n); }
  void setBlank(F f) { fill(int(f), ' '); }
  void setZeros(F f) { fill(int(f), '0'); }
  void dropCharacter(F f, int at) { WorkRecordBase::dropCharacter(int(f), at); }
};

using TransmitterRecord = WorkRecord<Rct>;
using SlipRecord = WorkRecord<Slip>;
using SummaryRecord = WorkRecord<Sums>;

// The record type of a return work record: "915", "190", "391".
inline QByteArray recordType(const QByteArray& record) { return record.left(3); }

}  // namespace t4e::filing
