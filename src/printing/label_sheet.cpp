/*
 * Prints labels one position at a time. The constructor builds a single label band with its text
 * items, print() fills them once per entry and printBand() sends that band for each copy.
 * position_ counts the positions passed, empty ones included, and decides where gaps go; printed_
 * counts real labels only and, with skip_, gives the start of the next run.
 */
#include "printing/label_sheet.h"

#include <array>

namespace t4e::report {

namespace {

// The lines' item names, made once: they are looked up for every label.
const QString& lineName(int i) {
  static const std::array<QString, kLabelLines> names = [] {
    std::array<QString, kLabelLines> n;
    for (int k = 0; k < kLabelLines; ++k) n[size_t(k)] = QStringLiteral("line%1").arg(k + 1);
    return n;
  }();
  return names[size_t(i)];
}

ReportLayout sheetLayout(const LabelStock& stock, QPoint correction, const QString& jobName) {
  ReportLayout layout;
  layout.jobName = jobName;
  layout.font = stock.font;
  layout.offset = correction;
  layout.body = QRect(stock.origin, QSize(kSheetAreaWidth, kSheetAreaHeight));
  return layout;
}

}  // namespace

// run_ is made from layout_, so layout_ has to stay declared before it in the class.
LabelSheet::LabelSheet(const LabelStock& stock, QPoint correction, int skip, const QString& jobName,
                       Canvas& canvas)
    : stock_(stock), layout_(sheetLayout(stock, correction, jobName)), label_(kLabelHeight, stock.labelWidth),
      gap_(kLabelHeight, stock.gapWidth), run_(layout_, canvas), skip_(skip) {
  label_.setFont(stock.font);
  for (int i = 0; i < kLabelLines; ++i)
    label_.add(textItem(lineName(i), stock.textX, 0, stock.textWidth).sized(stock.textWidth, kLabelLineHeight));
}

void LabelSheet::printBand(bool withText) {
  if (!withText) label_.setAllVisible(false);
  run_.print(label_);
  ++position_;
  // With two across, a gap follows positions 1 and 3 but not 2 and 4, which end their rows.
  if (position_ % stock_.across != 0) run_.print(gap_);
}

void LabelSheet::showLines(const LabelLines& lines) {
  label_.setAllVisible(false);
  for (const PlacedLine& p : placeLabelLines(lines)) {
    Item& item = label_.item(lineName(p.line));
    item.text = lines[size_t(p.line)];
    item.box.moveTop(p.y);
    item.visible = true;
  }
}

void LabelSheet::print(const LabelLines& lines, int count) {
  if (count <= 0) return;
  if (printed_ == 0)
    while (position_ < skip_) printBand(false);
  // Must come after the skipping, which hides every line of this same band.
  showLines(lines);
  for (int i = 0; i < count; ++i) printBand(true);
  printed_ += count;
}

}  // namespace t4e::report
