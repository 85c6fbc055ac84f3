#pragma once
#include <QString>

#include "printing/report_canvas.h"

// The one rule for a value wider than its place on a form or report: the font
// steps down, half a point at a time, to no less than kSmallestShare of its size;
// what still does not fit is cut at the end. So a long city line or a box of
// 100 characters never runs into the neighbouring box or off the form.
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

}  // namespace t4e::report
