#pragma once

class QWidget;

// The tab order of a window follows its layout: top to bottom, and left to right
// within each row, group by group (a group's controls come one after another, in
// the order of its own layout), tab pages in the order of their tabs. Controls
// that are not in a layout keep their place. Every procedure window and dialog
// applies it when first shown, so the order never depends on the order in which
// the controls were made. A tab bar with one tab is no stop.
namespace t4e::ui {

void orderTabsByLayout(QWidget* window);

}  // namespace t4e::ui
