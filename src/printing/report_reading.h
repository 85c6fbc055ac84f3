#pragma once
#include <QString>
#include <optional>

#include "printing/country_names.h"
#include "printing/report_pass.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/selection_readers.h"

// The reading the payer reports share: the operator's tag rows of the report's job
// in payer-name order, each with its payer, then the payer's recipients in name or
// identifier order. A read error ends the pass (the message names the file); the
// rows of other operators and other jobs are never read, and a tag row whose payer
// has gone since it was tagged is passed over.
namespace t4e::report {

class TaggedPayerReading {
 public:
  TaggedPayerReading(Session& session, ReportPass& pass, int16_t job);

  // Opens the files and counts the job's rows for the progress. False (the pass
  // then ends on its open error) when the tag rows cannot be selected.
  bool open();
  // The next tagged payer; false at the end, on a read error or a cancel.
  bool nextPayer();
  const Payer& payer() const { return payers_.rec; }

  // Starts on the recipients of the current payer (by name, or by identifier).
  void startRecipients(bool byIdentifier);
  // The next recipient of the payer; false at its end, on a read error or a cancel.
  bool nextRecipient();
  const Employee& recipient() const { return recipients_.rec; }

 private:
  Session& session_;
  ReportPass& pass_;
  TaggedPayers tags_;
  File<Payer> payers_;
  File<Employee> recipients_;
  int64_t readOfPayer_ = 0;
  bool firstRow_ = true;
};

}  // namespace t4e::report
