#include "printing/ui/nonblocking_message.h"

#include <QMessageBox>
#include <QPushButton>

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

void showNonBlockingMessage(const QString& caption, const QString& text, MessageIcon icon,
                            QWidget* parent, std::function<void()> then, const QString& okText) {
  auto* box = new QMessageBox(qtIcon(icon), caption, QString(text).replace('|', '\n'), QMessageBox::Ok, parent);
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
