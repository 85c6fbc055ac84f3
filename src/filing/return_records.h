#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "filing/work_records.h"
#include "records/records.h"

// The transmitter and slip records of the return work file, built from the data
// model's records.
namespace t4e::filing {

// The code table as the work records need it: the abbreviation of the entry with
// a record number (LOO:AUTOINC), or nothing when there is none.
class CodeLookup {
 public:
  virtual ~CodeLookup() = default;
  virtual std::optional<QString> abbreviation(int32_t recordNumber) const = 0;
};

// The payer's business number as the return writes it: 9 digits, "RP", 4 digits,
// with leading zeros ("000000000RP0000" for none).
QByteArray remittanceNumber(int64_t businessNumber);

// A postal code whose 4th character is blank loses that character (a Canadian code
// typed "V6B 1A1" is filed "V6B1A1"); the result is blank-padded to 10.
QString withoutBlankFourth(const QString& postalCode);

// RCT:FEDDATATYPE from the transmitter's data type: "1" O, "2" and "3" A, else O.
QByteArray transmitterReportType(const QString& fedDataType);
// SLIP:REPORTCODE: "1" O, "2" A, "3" C, anything else blank.
QByteArray slipReportCode(const QString& fedDataType);

// Record "915" from transmitter record 1 (nullptr when there is none: blank
// fields, province "ZZ", country "CAN"). The summary count starts at 000000.
TransmitterRecord buildTransmitterRecord(const Transmitter* transmitter, const CodeLookup& codes);
void setSummaryCount(TransmitterRecord& record, int count);

// Record "190" of a filed recipient. The amounts must not be negative (the run
// checks with negativeFiledBox() first); the slip boxes fit their 9 digits.
SlipRecord buildSlipRecord(const Employee& recipient, const Payer& payer, const QString& fedDataType);
// The same into a record of the caller's, for a walk that builds one slip after
// the other: every field but the fillers is written (no one writes those, so
// they stay blank).
void fillSlipRecord(SlipRecord& record, const Employee& recipient, const Payer& payer, const QString& fedDataType);
// fillSlipRecord() in its two parts: every field but the amounts (the recipient's
// name, address, numbers and codes), and the amounts (the boxes and the other
// information).
void fillSlipTexts(SlipRecord& record, const Employee& recipient, const Payer& payer, const QString& fedDataType);
void fillSlipAmounts(SlipRecord& record, const Employee& recipient);

}  // namespace t4e::filing
