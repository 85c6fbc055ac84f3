#include "shell/ui/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace t4e::ui {

QSize dialogUnits(const QWidget* w, int across, int down) {
  const QFontMetrics fm = w->fontMetrics();
  // The average width of the letters, as the windowing system measures it.
  const double charWidth = fm.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  return QSize(qRound(across * charWidth / 4.0), qRound(down * fm.height() / 8.0));
}

}  // namespace t4e::ui
