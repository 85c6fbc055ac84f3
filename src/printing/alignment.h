#pragma once
#include <QPoint>
#include <QString>

// Sheet alignment: the result of FnAlignment and the step of a label run that
// adds each correction to the sheet offsets.
//
// The window's result is a text of 9 characters: "Cancel", or "0" (print a test)
// or "1" (print the labels) followed by the two corrections as 4-digit numbers,
// each the correction in thousandths of an inch plus 3000 ("3000" for none,
// "3250" for 0.25 inch, "2000" for -1.00 inch).
namespace t4e::report {

inline constexpr int kAlignmentBase = 3000;
inline constexpr int kLargestCorrection = 1000;  // one inch either way
inline constexpr const char* kAlignmentCancel = "Cancel";

struct AlignmentChoice {
  enum Kind { Cancel, Test, Print };
  Kind kind = Cancel;
  QPoint correction;  // thousandths of an inch
};

// The result text of a choice; corrections are kept within one inch.
QString alignmentResult(const AlignmentChoice& choice);
// The choice a result text stands for; a text that is not one reads as Cancel.
AlignmentChoice readAlignmentResult(const QString& result);

// The offsets after one correction, each kept within its limits
// (x -250 to 1000, y -198 to 1000).
QPoint correctedOffsets(QPoint offsets, QPoint correction);

}  // namespace t4e::report
