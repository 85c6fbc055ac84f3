#pragma once
#include <vector>

#include "maintenance/csv_export.h"
#include "records/file_walk.h"

// The walks the report CSV exports share over the payers and recipients chosen.
namespace t4e {

// The recipients of each chosen payer in the order given (identifier order when
// byIdentifier, else name order), each handed to `row`; `payerDone` after each
// payer's last. A false from either ends the walk with no fault (the device tells why).
template <class Row, class PayerDone>
Status eachCsvRecipient(const CsvExportRequest& r, bool byIdentifier, Row row, PayerDone payerDone) {
  Session s;
  std::vector<int32_t> numbers;
  File<Payer> payers(s, r.payerFile);
  if (const Status st = openCsvExport(s, r, &numbers, payers); !st.ok()) return st;
  File<Employee> recipients(s, r.recipientFile);
  recipients.setReadOnly(true);
  if (const Status st = recipients.open(); !st.ok()) return st;
  const int key = recipients.layout().keyIndex(byIdentifier ? "EMP:KeyUser" : "EMP:KeyName");
  for (int32_t n : numbers) {
    if (const Status st = payers.fetchByAutoNumber(n); !st.ok()) return st;
    recipients.setOrder(key, {KeyValue(n)});
    recipients.seekFirst();
    FileWalk walk(recipients);
    while (walk.next())
      if (!row(payers.rec, recipients.rec)) return {};
    if (!walk.status().ok()) return walk.status();
    if (!payerDone(payers.rec)) return {};
  }
  return {};
}

}  // namespace t4e
