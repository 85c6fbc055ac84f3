#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// A message box that blocks no other window: it shows, the caller returns to the
// event loop, and `then` runs once the operator has closed it. A chain of dialogs
// (a run's steps) tells the operator something this way and goes on afterwards,
// while every other window of the frame stays usable. "|" breaks the line; okText
// replaces the OK button's own text ("&Ok").
namespace t4e::ui {

void showNonBlockingMessage(const QString& caption, const QString& text, QMessageBox::Icon icon,
                            QWidget* parent, std::function<void()> then = {}, const QString& okText = {});

}  // namespace t4e::ui
