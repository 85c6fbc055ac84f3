/*
 * Takes a path from the operator, has createDirectory() make it, and gives the outcome to the
 * caller through run(). chosen_ starts as the caller's own text and is overwritten on success
 * alone, so it holds a usable answer however the dialog ends. A failed attempt leaves the dialog
 * open.
 */
#include "shell/ui/create_dir_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/data_directory.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

CreateDirDialog::CreateDirDialog(const QString& current, QWidget* parent)
    : ProcedureDialog("CreateNewDir", "CreateNewDir.htm", parent), chosen_(current) {
  setWindowTitle(tr("Directory to Create"));
  entry_ = new QLineEdit(current);
  entry_->setMinimumWidth(dialogUnits(this, 200, 0).width());
  auto* label = new QLabel(tr("&New directory:"));
  label->setBuddy(entry_);
  auto* doIt = new QPushButton(tr("&Do it"));
  doIt->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"));
  connect(doIt, &QPushButton::clicked, this, &CreateDirDialog::doIt);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(doIt);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(entry_);
  layout->addSpacing(6);
  layout->addLayout(buttons);
}

void CreateDirDialog::doIt() {
  const CreatedDirectory made = createDirectory(entry_->text());
  if (made.result == CreateDirResult::Created) {
    // Keeps the path that the creation reported, which may differ from the typed text.
    chosen_ = made.path;
    accept();
    return;
  }
  // A result other than IncorrectFormat gets the general "cannot create" message.
  const DialogMessage m = dataDirectoryMessage(made.result == CreateDirResult::IncorrectFormat
                                                   ? DataDirMessage::IncorrectFormat
                                                   : DataDirMessage::CannotCreate);
  showMessage(m.caption, m.text, MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, true, this);
  entry_->setFocus();
}

QString CreateDirDialog::run(const QString& current, QWidget* parent) {
  CreateDirDialog dialog(current, parent);
  // The exec() result can be ignored, because chosen_ already tells acceptance from cancelling.
  dialog.exec();
  return dialog.chosen();
}

}  // namespace t4e::ui
