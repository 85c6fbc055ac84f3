/*
 * Writes payers or recipients as CSV, a heading line first and then one line per record. Both
 * exports set *rows to 0 at the start and count only data lines, so after an early end it holds
 * the lines written so far. The payer export fetches each number that openCsvExport collected; the
 * recipient export leaves the walk to eachCsvRecipient and only formats lines.
 */
#include "printing/listing_csv.h"

#include "printing/csv_rows.h"
#include "printing/report_texts.h"

namespace t4e {

namespace {
// Turns 0 into an empty field, for a telephone that is not filled in; the counts use
// QString::number directly, so a 0 shows there.
QString number(int64_t n) { return n ? QString::number(n) : QString(); }
}  // namespace

Status exportPayerStatusCsv(const CsvExportRequest& r, int language, QIODevice& out, int64_t* rows) {
  *rows = 0;
  Session s;
  std::vector<int32_t> numbers;
  File<Payer> payers(s, r.payerFile);
  if (const Status st = openCsvExport(s, r, &numbers, payers); !st.ok()) return st;
  // A line that cannot be written ends the export with the same Status as a complete one; only
  // opening and reading failures show in it.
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
  if (!putCsvLine(out, {"Payer number", "Recipient number", "Name", "Address 1", "Address 2", "City", "Province", "Postal code",
                 "Country", "SIN"}))
    return {};
  return eachCsvRecipient(
      r, false,
      [&](const Payer& p, const Employee& e) {
        // The SIN is held as a number and so loses its leading zeros; padding restores nine digits
        // (1234567 gives "001234567"), and 0 gives an empty field.
        if (!putCsvLine(out, {QString::number(p.AUTOINC), e.USER_ID.str(), e.NAME_01.str(), e.ADDR_01.str(),
                              e.ADDR_02.str(), e.CITY.str(), e.PROV.str(), e.PCODE.str(), e.COUNTRY_CODE.str(),
                              e.SIN_1 ? QString::number(e.SIN_1).rightJustified(9, '0') : QString()}))
          return false;
        ++*rows;
        return true;
      },
      [](const Payer&) { return true; });
}

}  // namespace t4e
