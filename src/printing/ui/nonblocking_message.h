#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>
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

// A question the same way: `buttons` are the button texts ("&Yes", "&No"), the
// one at `defaultButton` is the default; `then` learns the index of the button
// pressed (Escape or the close box: the last button).
void askNonBlocking(const QString& caption, const QString& text, QMessageBox::Icon icon, QWidget* parent,
                    const QStringList& buttons, int defaultButton, std::function<void(int)> then);

}  // namespace t4e::ui
