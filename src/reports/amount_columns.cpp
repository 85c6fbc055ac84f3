/*
 * Lays out the bands that the reconciliation and audit reports share: column heads, a recipient's
 * line and the totals. A caller builds one line band with amountLine and refills it by item name
 * through setAmountLine for each recipient, so both calls need the same columns.
 * AmountColumn::index places a column and picks its entry in AmountTotals, while amountTotals also
 * relies on the columns coming in ascending index order.
 */
#include "reports/amount_columns.h"

#include <array>

#include "printing/text_fit.h"
#include "shell/formats.h"

namespace t4e::reports {

using namespace report;

namespace {
constexpr int kIdX = 10, kIdWidth = 600;
constexpr int kNameX = 656, kNameWidth = 2250;
constexpr int kAmountLeft = 2950, kColumnWidth = 840, kGap = 40;
constexpr int kLineHeight = 146;

int columnLeft(int i) { return kAmountLeft + i * kColumnWidth; }
QString named(const char* item, int i) { return QString("%1%2").arg(item).arg(i); }
// The amount items' names, made once: a line is filled for every recipient.
const QString& amountName(int i) {
  static const std::array<QString, kAmountColumns> names = [] {
    std::array<QString, kAmountColumns> n;
    for (int k = 0; k < kAmountColumns; ++k) n[size_t(k)] = named("amount", k);
    return n;
  }();
  return names[size_t(i)];
}
}  // namespace

QString amountText(int64_t cents) { return formatAmount(cents, 2); }

void addColumnHeads(Band& h, const ReportContext& c, const AmountColumns& columns) {
  h.add(textItem("headId", kIdX, 635, 0, c.text("Identifier", "Identité")));
  h.add(textItem("headName", kNameX, 635, 0, c.text("Employee", "Employé")));
  h.add(hLine(kIdX, 781, kIdWidth - kGap)).name = "headIdRule";
  h.add(hLine(kNameX, 781, kNameWidth)).name = "headNameRule";
  for (const AmountColumn& col : columns) {
    const int x = columnLeft(col.index) + kGap;
    h.add(textItem(named("headA", col.index), x, 500, kColumnWidth - kGap, col.title1, Align::Right));
    h.add(textItem(named("headB", col.index), x, 635, kColumnWidth - kGap, col.title2, Align::Right));
    h.add(hLine(x, 781, kColumnWidth - kGap)).name = named("headRule", col.index);
  }
}

// Matches by name prefix, so an item added to this header under a name starting with "head" is
// hidden and shown along with the titles.
void showColumnHeads(Band& h, bool shown) {
  for (const Item& item : h.items())
    if (item.name.startsWith("head")) h.setVisible(item.name, shown);
}

Band amountLine(const AmountColumns& columns) {
  Band d(kLineHeight);
  d.add(shadedBox("bar", 10, 0, 7979, 146));
  d.add(textItem("id", kIdX, 10, kIdWidth - kGap));
  d.add(textItem("name", kNameX, 10, kNameWidth));
  for (const AmountColumn& col : columns)
    d.add(textItem(amountName(col.index), columnLeft(col.index) + kGap, 10, kColumnWidth - kGap, {},
                   Align::Right).asNumber(kColumnWidth));
  return d;
}

void setAmountLine(Band& line, const QString& id, const QString& name, const AmountColumns& columns,
                   const AmountTotals& amounts, bool shaded) {
  line.setVisible("bar", shaded);
  line.setText("id", id);
  line.setText("name", name.left(30));
  for (const AmountColumn& col : columns) line.setText(amountName(col.index), amountText(amounts[col.index]));
}

Band amountTotals(const AmountColumns& columns, const AmountTotals& totals, const FontSpec& font) {
  std::vector<QString> texts;
  for (const AmountColumn& col : columns) texts.push_back(amountText(totals[col.index]));
  // Left end of the room for total k when the total step places before it shares its line. With
  // totals in columns 0 and 2, the second may start at 3830, just past column 0, and reach 5470:
  // 1640 units instead of 800.
  auto leftLimit = [&](size_t k, size_t step) {
    return k < step ? kNameX : columnLeft(columns[k - step].index) + kColumnWidth + kGap;
  };
  auto right = [&](size_t k) { return columnLeft(columns[k].index) + kColumnWidth; };
  // One total too wide for its room moves the whole band to two lines, which adds 146, one line
  // height, to the band and to the lower rule's position.
  bool oneLine = true;
  for (size_t k = 0; k < columns.size(); ++k)
    if (textWidth(texts[k], font) > right(k) - leftLimit(k, 1)) oneLine = false;
  Band t(oneLine ? 300 : 446);
  for (size_t k = 0; k < columns.size(); ++k) {
    const int x = columnLeft(columns[k].index) + kGap;
    // k is the position in the list, not the column index. Odd positions drop to the second line,
    // so the previous total on the same line is two places back and the step becomes 2.
    const bool second = !oneLine && k % 2 == 1;
    const int left = leftLimit(k, oneLine ? 1 : 2);
    t.add(hLine(x, 40, kColumnWidth - kGap));
    t.add(textItem(named("total", columns[k].index), left, second ? 240 : 94, right(k) - left, texts[k],
                   Align::Right).asNumber());
    t.add(hLine(x, oneLine ? 260 : 406, kColumnWidth - kGap));
  }
  return t;
}

}  // namespace t4e::reports
