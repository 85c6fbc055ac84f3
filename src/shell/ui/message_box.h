#pragma once
#include <QMessageBox>
#include <QString>

// The system's message box: a caption, a text in which "|" breaks the line, an
// icon, OK or Yes/No buttons with a stated default, and an optional beep before it.
// Callers pass the caption and text of the language in force (tr()).
namespace t4e::ui {

enum class MessageIcon { Exclamation, Question, Stop, Information };

QMessageBox::StandardButton showMessage(const QString& caption, const QString& text,
                                        MessageIcon icon = MessageIcon::Exclamation,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                        bool beep = false, QWidget* parent = nullptr);

// Yes/No question; true for Yes.
bool askYesNo(const QString& caption, const QString& text, QMessageBox::StandardButton defaultButton,
              bool beep = false, QWidget* parent = nullptr);

}  // namespace t4e::ui
