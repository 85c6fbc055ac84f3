#pragma once
#include <QString>
#include <QStringList>

#include "printing/report_canvas.h"

// The one rule for a value wider than its place on a form or report: the font
// steps down, half a point at a time, to no less than kSmallestShare of its size;
// what still does not fit is cut at the end. So a long city line or a box of
// 100 characters never runs into the neighbouring box or off the form.
// A number is never cut: one that does not fit its place at the smallest size
// takes the room it needs beside it, up to the room its box on the form leaves
// (fitNumber); one that cannot fit even there is not printed, and the run stops
// naming it.
namespace t4e::report {

inline constexpr double kSmallestShare = 0.8;

struct FittedText {
  QString text;
  FontSpec font;
  bool operator==(const FittedText&) const = default;
};

// The width of a text in thousandths of an inch, measured the same way on every
// device (unhinted outlines, so a PDF, a printer and a test agree).
int textWidth(const QString& text, const FontSpec& font);

// The text and font that fit `width` thousandths of an inch; a width of 0 or less
// means no limit.
FittedText fitText(const QString& text, const FontSpec& font, int width);

// A text broken at blanks into lines no wider than `width` (a word wider than the
// whole line is broken where it must): for a text whose every word matters.
QStringList wrapText(const QString& text, const FontSpec& font, int width);

struct FittedNumber {
  FittedText fit;
  int width = 0;      // the width it takes: `width`, or more up to `room`
  bool fits = false;  // false: not even `room` holds it at the smallest size
};

// A number in a place `width` wide whose box leaves `room` (>= width; less means
// width): the font steps down first; what then still does not fit takes the room
// it needs at the largest size that fits inside `room`.
FittedNumber fitNumber(const QString& text, const FontSpec& font, int width, int room);

}  // namespace t4e::report
