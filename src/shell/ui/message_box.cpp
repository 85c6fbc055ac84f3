#include "shell/ui/message_box.h"

#include "shell/ui/dialog_units.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStyle>

#include "records/pg_location.h"

namespace t4e::ui {

namespace {
QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Information: break;
  }
  return QMessageBox::Information;
}
}  // namespace

QMessageBox::StandardButton showMessage(const QString& caption, const QString& text, MessageIcon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, bool beep,
                                        QWidget* parent) {
  if (!parent) parent = QApplication::activeWindow();
  if (beep) QApplication::beep();
  QMessageBox box(qtIcon(icon), caption, withoutPassword(text).replace('|', '\n'), buttons, parent);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  // The window is at least as wide as its caption, so the title bar shows it whole:
  // window managers write titles in a bolder, larger font than the window's, beside
  // the window's icon and three buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const int width = titleBarWidth(&box, caption);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  // Modal to its own window only: the help window stays usable beside it.
  if (parent) box.setWindowModality(Qt::WindowModal);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool askYesNo(const QString& caption, const QString& text, QMessageBox::StandardButton defaultButton,
              bool beep, QWidget* parent) {
  return showMessage(caption, text, MessageIcon::Question, QMessageBox::Yes | QMessageBox::No,
                     defaultButton, beep, parent) == QMessageBox::Yes;
}

}  // namespace t4e::ui
