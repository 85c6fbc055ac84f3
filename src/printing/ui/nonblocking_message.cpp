#include "printing/ui/nonblocking_message.h"

#include <QPushButton>

namespace t4e::ui {

void showNonBlockingMessage(const QString& caption, const QString& text, QMessageBox::Icon icon,
                            QWidget* parent, std::function<void()> then, const QString& okText) {
  auto* box = new QMessageBox(icon, caption, QString(text).replace('|', '\n'), QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->setDefaultButton(QMessageBox::Ok);
  if (!okText.isEmpty()) box->button(QMessageBox::Ok)->setText(okText);
  QObject::connect(box, &QMessageBox::finished, box, [then = std::move(then)] {
    if (then) then();
  });
  box->show();
}

}  // namespace t4e::ui
