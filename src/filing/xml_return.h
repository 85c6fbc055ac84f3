#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "filing/work_records.h"

#include "records/status.h"
#include "shell/progress.h"

// The XML return: a pure conversion of the return work file (432-character
// records "915", "190", "391") into the document sent to the Internet filing
// service, line by line, CR LF, Windows-1252 byte for byte.
namespace t4e::filing {

// Told the records done out of the total; returns false to cancel.
using Progress = t4e::Progress;

struct XmlOutcome {
  enum Result {
    Written,
    Cancelled,
    Damaged,      // the work file cannot make a complete document
    CannotRead,   // the work file could not be opened or read
    WriteFailed,  // the XML file could not be written (status holds message 4 or 13)
    SameFile,     // the XML file named is the work file itself: nothing is touched
    Refused,      // the output rule refuses the XML file's name: nothing is touched
  };
  enum Damage {
    NotWholeRecords,      // the length is not a whole number of records
    NoTransmitterFirst,   // the first record is not the transmitter record
    SecondTransmitter,    // a transmitter record after the first
    SummaryWithoutSlips,  // a summary record with no slip before it
    SlipsWithoutSummary,  // the file ends inside a payer's slips
    NotText,              // a record holds a byte that is no Windows-1252 text character
    FieldDoesNotFit,      // a field does not hold what its layout says (field, fieldValue)
  };
  Result result = Written;
  Damage damage = NotWholeRecords;
  int64_t record = 0;  // 1-based number of the record concerned
  Status status;       // WriteFailed
  QString path;        // the file concerned
  QString errorText;   // CannotRead
  QString field;        // FieldDoesNotFit: "SLIP:SIN_1"
  QByteArray fieldValue;  // FieldDoesNotFit: what the field holds

  bool ok() const { return result == Written; }
  // What the operator is told (0 English, 1 French, -1 G:Language); every
  // outcome but Written ends with "No return was written."
  QString text(int language = -1) const;
};

// Converts the work file read from `work` into the document written to `xml`.
// `submissionRefId` is the 8-digit submission reference.
XmlOutcome convertReturn(QIODevice& work, QIODevice& xml, const QByteArray& submissionRefId,
                         const Progress& progress = {});

// The mandatory elements that the document would carry empty for a record (the
// writer's own tables decide which elements are mandatory), in document order:
// "snm" for a slip without a surname. Nothing is written.
std::vector<const char*> emptyMandatoryElements(const TransmitterRecord& record, const QByteArray& submissionRefId);
std::vector<const char*> emptyMandatoryElements(const SlipRecord& record);
std::vector<const char*> emptyMandatoryElements(const SummaryRecord& record, const QByteArray& reportTypeCode);

// RevCanMakeT4EXML: the XML file `xmlPath` from the work file `workPath`. The
// name follows the output rule (shell/output_rule.h): one refused leaves every
// file as it was (Refused, the reason in errorText); any other file of that name
// is deleted first. The document is written under a temporary
// name in the same directory and moved to its name only when complete, so a
// cancelled or failed conversion leaves no file there.
XmlOutcome RevCanMakeT4EXML(const QString& workPath, const QString& xmlPath,
                            const QByteArray& submissionRefId, const Progress& progress = {});

}  // namespace t4e::filing
