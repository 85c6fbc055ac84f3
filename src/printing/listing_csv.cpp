#include "printing/listing_csv.h"

#include "printing/report_texts.h"
#include "records/file_walk.h"

namespace t4e {

namespace {
QString number(int64_t n) { return n ? QString::number(n) : QString(); }
}  // namespace

Status exportPayerStatusCsv(const CsvExportRequest& r, int language, QIODevice& out, int64_t* rows) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  if (const Status st = csvPayerNumbers(s, r, &numbers); !st.ok()) return st;
  File<Payer> payers(s, r.payerFile);
  payers.setReadOnly(true);
  if (const Status st = payers.open(); !st.ok()) return st;
  if (!putCsvLine(out, {"Identifier", "Payer name", "Contact name", "Telephone", "Filing", "Done", "Recipients on file", "Slips",
                 "Data type"}))
    return {};
  for (int32_t n : numbers) {
    if (const Status st = payers.fetchByAutoNumber(n); !st.ok()) return st;
    const Payer& p = payers.rec;
    if (!putCsvLine(out, {p.USER_ID.str(), (p.SLIPNAME_01.str() + ' ' + p.SLIPNAME_02.str()).trimmed(), p.CONTACTNAME.str(),
                   number(p.CONTACTPHONE.scaled), report::filingStatusText(p, language),
                   report::filingDoneText(p, language), QString::number(p.NUMBERONFILE),
                   QString::number(p.NUMBERSLIPST4E), report::dataTypeWord(p, language)}))
      return {};
    ++*rows;
  }
  return {};
}

Status exportRecipientListCsv(const CsvExportRequest& r, QIODevice& out, int64_t* rows) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  if (const Status st = csvPayerNumbers(s, r, &numbers); !st.ok()) return st;
  File<Payer> payers(s, r.payerFile);
  payers.setReadOnly(true);
  if (const Status st = payers.open(); !st.ok()) return st;
  File<Employee> recipients(s, r.recipientFile);
  recipients.setReadOnly(true);
  if (const Status st = recipients.open(); !st.ok()) return st;
  if (!putCsvLine(out, {"Payer number", "Recipient number", "Name", "Address 1", "Address 2", "City", "Province", "Postal code",
                 "Country", "SIN"}))
    return {};
  const int byName = recipients.layout().keyIndex("EMP:KeyName");
  for (int32_t n : numbers) {
    recipients.setOrder(byName, {KeyValue(n)});
    recipients.seekFirst();
    FileWalk walk(recipients);
    while (walk.next()) {
      const Employee& e = recipients.rec;
      if (!putCsvLine(out, {QString::number(n), e.USER_ID.str(), e.NAME_01.str(), e.ADDR_01.str(), e.ADDR_02.str(),
                            e.CITY.str(), e.PROV.str(), e.PCODE.str(), e.COUNTRY_CODE.str(),
                            e.SIN_1 ? QString::number(e.SIN_1).rightJustified(9, '0') : QString()}))
        return {};
      ++*rows;
    }
    if (!walk.status().ok()) return walk.status();
  }
  return {};
}

}  // namespace t4e
