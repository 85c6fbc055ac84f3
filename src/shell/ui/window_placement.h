#pragma once
#include <QString>

class QWidget;

// Size and position of windows in "Slx12.INI", one section per procedure name.
// `w` is a top-level window (the frame, a dialog) or an MDI subwindow, whose
// position is inside the frame's window area.
namespace t4e::ui {

// Puts the window where it was last closed; false when nothing is stored (the
// window keeps its own size and place). A stored place that no longer fits the
// screen or the frame is moved back inside it.
bool restorePlacement(QWidget* w, const QString& procedure);
void savePlacement(const QWidget* w, const QString& procedure);

}  // namespace t4e::ui
