#pragma once
#include <QPoint>
#include <QString>
#include <vector>

#include "printing/report_canvas.h"

// The two laser label stocks: their geometry in thousandths of an inch. A label
// holds six lines of text; labels sit side by side in rows with a gap between
// them, ten rows to a sheet.
namespace t4e::report {

inline constexpr int kLabelHeight = 1000;
inline constexpr int kLabelLineHeight = 150;
inline constexpr int kLabelLines = 6;
inline constexpr int kLabelLineLength = 50;  // characters of one address line
inline constexpr int kSheetAreaWidth = 8300;
inline constexpr int kSheetAreaHeight = 10000;

struct LabelStock {
  int number;          // the value stored as "FormType"
  QString entryText;   // the drop list's text
  int labelWidth;      // width of a label band
  int gapWidth;        // width of the gap band after a label that does not end its row
  int across;          // labels in a row
  QPoint origin;       // the sheet's first label before alignment
  int textX;           // where the lines start inside the label
  int textWidth;       // the lines' width: a longer line steps its font down, then is cut
  FontSpec font;

  int perSheet() const { return across * (kSheetAreaHeight / kLabelHeight); }
};

// Both stocks, in the drop list's order (entry 1, entry 2).
const std::vector<LabelStock>& labelStocks();
// The stock of a stored "FormType": 2 is the three-across stock, any other value
// the two-across one (the value when absent is 1).
const LabelStock& labelStock(int formType);

}  // namespace t4e::report
