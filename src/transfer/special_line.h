#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "records/records.h"

// One line of the special file (fixed columns, 151 characters) made into a new
// recipient, or refused with the reason. Columns count characters:
//   1-30 surname, comma, given names    31-68 address    69-88 city
//   89-94 province (two letters at the left)    95-106 postal code
//   107-121 SIN    122-136 box 17    137-151 box 22
// A short line is padded with blanks; a longer one is refused unless what passes
// column 151 is blank. An amount beyond its box, or a character that is not part
// of a number in an amount or the SIN, refuses the line: nothing is wrapped or cut.
namespace t4e {

inline constexpr int kSpecialLineWidth = 151;

// The code-table look-up the line needs: the record number of the entry of a
// topic with that abbreviation.
using CodeFinder = std::function<std::optional<int32_t>(int32_t topic, const QString& code)>;

struct SpecialLine {
  bool refused = false;
  QString reason;      // refused: why
  Employee recipient;  // not refused: the record to insert (AUTOINC 0)
  QStringList notes;   // not refused: what was changed or is worth knowing
};

SpecialLine readSpecialLine(const QString& line, int32_t payer, const CodeFinder& find);

}  // namespace t4e
