#pragma once
#include <QProxyStyle>

// The program's look over the platform's style: the control that has the keyboard
// is framed in a firm line of the highlight colour (buttons, drop lists, entries,
// ticks and radio buttons alike), so that a clerk sees at once where typing goes.
namespace t4e::ui {

class FocusStyle : public QProxyStyle {
 public:
  FocusStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

// Puts the style on the application once.
void useFocusStyle();

}  // namespace t4e::ui
