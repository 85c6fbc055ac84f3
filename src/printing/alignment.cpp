/*
 * Turns an alignment choice into its result text and back, and applies a correction to the sheet
 * offsets. Writing clamps a correction that is too large while reading refuses it, so a text made
 * here can always be read back.
 */
#include "printing/alignment.h"

#include <algorithm>

#include "printing/label_settings.h"

namespace t4e::report {

namespace {

// Clamping before the base is added keeps the number between 2000 and 4000, so it has four digits
// and no sign: 1500 is cut to 1000 and written "4000".
QString encoded(int correction) {
  return QString::number(std::clamp(correction, -kLargestCorrection, kLargestCorrection) + kAlignmentBase)
      .rightJustified(4, '0');
}

// A 4-digit number of the result, or nothing.
bool decoded(const QString& digits, int* correction) {
  bool ok = false;
  const int n = digits.toInt(&ok);
  // toInt accepts a sign, so "+300" would pass as a four-character number without the test of the
  // first character. An empty text fails before front() is reached.
  if (!ok || digits.size() != 4 || !digits.front().isDigit()) return false;
  *correction = n - kAlignmentBase;
  return std::abs(*correction) <= kLargestCorrection;
}

}  // namespace

QString alignmentResult(const AlignmentChoice& choice) {
  if (choice.kind == AlignmentChoice::Cancel) return QString::fromLatin1(kAlignmentCancel);
  return QString(choice.kind == AlignmentChoice::Test ? '0' : '1') + encoded(choice.correction.x()) +
         encoded(choice.correction.y());
}

AlignmentChoice readAlignmentResult(const QString& result) {
  AlignmentChoice choice;
  int x = 0, y = 0;
  if (result.size() != 9 || (result[0] != '0' && result[0] != '1') || !decoded(result.mid(1, 4), &x) ||
      !decoded(result.mid(5, 4), &y))
    return choice;
  choice.kind = result[0] == '0' ? AlignmentChoice::Test : AlignmentChoice::Print;
  choice.correction = {x, y};
  return choice;
}

QPoint correctedOffsets(QPoint offsets, QPoint correction) {
  return {std::clamp(offsets.x() + correction.x(), kLowestXOffset, kHighestXOffset),
          std::clamp(offsets.y() + correction.y(), kLowestYOffset, kHighestYOffset)};
}

}  // namespace t4e::report
