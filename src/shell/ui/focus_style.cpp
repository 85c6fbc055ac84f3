/*
 * Wraps the platform's style and paints a frame on the control that has the keyboard. Each
 * override lets the base style draw first and adds the frame on top, except for the plain focus
 * rectangle, which the frame replaces. Controls built from parts are framed once, as a whole.
 */
#include "shell/ui/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace t4e::ui {

namespace {
// A frame two pixels wide just inside `r`.
void frameFocus(const QRect& r, const QStyleOption* option, QPainter* painter) {
  // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight).darker(130), 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  // A two-pixel pen covers one pixel on each side of its path. Moving the path in by 1 keeps the
  // stroke inside: for a width of 100 the path runs from 1 to 99 and the ink from 0 to 100.
  painter->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
  painter->restore();
}

bool focused(const QStyleOption* option) { return option && (option->state & QStyle::State_HasFocus); }
}  // namespace

FocusStyle::FocusStyle() : QProxyStyle() {}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element == PE_FrameFocusRect) {
    frameFocus(option->rect, option, painter);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  // The entry of a spin box or a drop list is framed with its control.
  const QWidget* holder = widget ? widget->parentWidget() : nullptr;
  // Such an entry is skipped here because drawComplexControl() frames the whole control; otherwise
  // two frames would show.
  const bool part = holder && (holder->inherits("QAbstractSpinBox") || holder->inherits("QComboBox"));
  if (element == PE_PanelLineEdit && focused(option) && !part) frameFocus(option->rect, option, painter);
}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element == CE_PushButton && focused(option)) frameFocus(option->rect, option, painter);
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if ((control == CC_ComboBox || control == CC_SpinBox) && focused(option)) frameFocus(option->rect, option, painter);
}

void useFocusStyle() {
  // The application takes ownership of the style. The cast stops a repeated call from replacing a
  // FocusStyle already in force.
  if (!dynamic_cast<FocusStyle*>(QApplication::style())) QApplication::setStyle(new FocusStyle);
}

}  // namespace t4e::ui
