/*
 * Shows message boxes that return to the caller at once and pass the operator's answer to a
 * callback from the box's own signals. Each box deletes itself on close, so the callbacks keep
 * what they need by value.
 */
#include "printing/ui/nonblocking_message.h"

#include <QPushButton>
#include <memory>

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

void askNonBlocking(const QString& caption, const QString& text, QMessageBox::Icon icon, QWidget* parent,
                    const QStringList& buttons, int defaultButton, std::function<void(int)> then) {
  auto* box = new QMessageBox(icon, caption, QString(text).replace('|', '\n'), QMessageBox::NoButton, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  QList<QAbstractButton*> made;
  for (int i = 0; i < buttons.size(); ++i) {
    // The last button gets the reject role and is also the escape button: with "&Yes", "&No",
    // Escape answers 1.
    QPushButton* b = box->addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                        : QMessageBox::AcceptRole);
    if (i == defaultButton) box->setDefaultButton(b);
    made << b;
  }
  if (!made.isEmpty()) box->setEscapeButton(made.back());
  // A click emits buttonClicked and then finished; the flag shared by both handlers lets `then`
  // run once, with the clicked index.
  auto answered = std::make_shared<bool>(false);
  QObject::connect(box, &QMessageBox::buttonClicked, box, [made, then, answered](QAbstractButton* b) {
    if (*answered) return;
    *answered = true;
    // A button not in the list gives -1 and counts as the last one.
    const int index = int(made.indexOf(b));
    if (then) then(index < 0 ? int(made.size()) - 1 : index);
  });
  // Covers a box that closes without a button click.
  QObject::connect(box, &QMessageBox::finished, box, [made, then, answered] {
    if (*answered) return;
    *answered = true;
    if (then) then(int(made.size()) - 1);
  });
  box->show();
}

}  // namespace t4e::ui
