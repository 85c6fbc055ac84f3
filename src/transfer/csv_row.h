#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "maintenance/code_table.h"
#include "records/records.h"

// One row of a CSV file made into a recipient through the recipient form's rules:
// texts within their fields and the Windows-1252 repertoire (never cut), the SIN
// and its check digit, the province from the code table with the country the form
// would give it, the address rule, amounts within their boxes (none negative),
// the repayment rate, the derived boxes, the six-of-seven limit, the full name
// and the slip flag. A value that would be refused refuses the row.
namespace t4e {

// The code-table look-ups a run needs, each made once.
class CodeLookups {
 public:
  explicit CodeLookups(CodeTable& table) : table_(table) {}
  std::optional<Lookup> byCode(int32_t topic, const QString& code);
  const CountryDerivation& countryOf(const QString& province);

 private:
  CodeTable& table_;
  std::map<std::pair<int32_t, QString>, std::optional<Lookup>> codes_;
  std::map<QString, CountryDerivation> countries_;
};

struct CsvCellProblem {
  int column;  // index in the row
  QString reason;
};

struct CsvRow {
  bool refused = false;
  QString reason;                         // refused: why, naming the column
  std::vector<CsvCellProblem> problems;   // every value that would be refused
  Employee recipient;
  QStringList notes;
};

// `values` are the row's texts; `mapping[i]` the csvFields() index of column i, or
// -1; `base` the record the row goes over (a new recipient, or the one it
// updates); `names` the columns' names for the messages. language: 0 English, 1
// French (the address rule's message).
CsvRow makeCsvRecipient(const QStringList& values, const std::vector<int>& mapping, const QStringList& names,
                        const Employee& base, CodeLookups& codes, int language);

// The SIN as written in a row ("130 692 544", "130-692-544"): nullopt when it is
// not nine digits (blank gives 0).
std::optional<int32_t> csvSin(const QString& text);

}  // namespace t4e
