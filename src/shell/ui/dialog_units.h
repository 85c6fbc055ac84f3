#pragma once
#include <QSize>
#include <QString>

class QWidget;

// Window layouts are given in dialog units: a quarter of the average character
// width across, an eighth of the character height down, in the window's font.
namespace t4e::ui {

QSize dialogUnits(const QWidget* w, int across, int down);

// The width a window needs for a window manager to show `title` whole in its
// title bar: the title in a bolder, larger font than the window's, beside the
// window's icon and three buttons.
int titleBarWidth(const QWidget* w, const QString& title);

}  // namespace t4e::ui
