#pragma once
#include <QSize>

class QWidget;

// Window layouts are given in dialog units: a quarter of the average character
// width across, an eighth of the character height down, in the window's font.
namespace t4e::ui {

QSize dialogUnits(const QWidget* w, int across, int down);

}  // namespace t4e::ui
