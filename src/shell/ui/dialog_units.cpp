/*
 * Turns layout measures into pixels from a widget's own font and style, so sizes follow the font
 * in use.
 */
#include "shell/ui/dialog_units.h"

#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace t4e::ui {

QSize dialogUnits(const QWidget* w, int across, int down) {
  const QFontMetrics fm = w->fontMetrics();
  // The average width of the letters, as the windowing system measures it.
  const double charWidth = fm.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  // With letters averaging 8 pixels and a height of 16, 200 across gives 400 pixels and 10 down
  // gives 20.
  return QSize(qRound(across * charWidth / 4.0), qRound(down * fm.height() / 8.0));
}

int titleBarWidth(const QWidget* w, const QString& title) {
  QFont font = w->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  const int bar = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
  return QFontMetrics(font).horizontalAdvance(title) + 6 * bar;
}

}  // namespace t4e::ui
