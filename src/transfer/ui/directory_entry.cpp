/*
 * Gives the transfer dialogs their shared parts: a directory entry with a picker button, the From
 * and To rows, and the row of closing buttons. The picker only fills in the line edit, which alone
 * holds the directory.
 */
#include "transfer/ui/directory_entry.h"

#include <QFileDialog>
#include <QHBoxLayout>

#include "records/data_directory.h"
#include "shell/ui/dialog_units.h"

namespace t4e::ui {

namespace {
// QLineEdit applies its limit to text set by code as well as to typed text.
constexpr int kDirectoryLimit = 249;
}

DirectoryEntry::DirectoryEntry(QWidget* parent) : QWidget(parent) {
  edit_ = new QLineEdit(this);
  edit_->setMaxLength(kDirectoryLimit);
  edit_->setMinimumWidth(dialogUnits(this, 200, 0).width());
  browse_ = new QPushButton(QStringLiteral("..."), this);
  browse_->setFixedWidth(dialogUnits(this, 16, 0).width());
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_, 1);
  layout->addWidget(browse_);
  connect(browse_, &QPushButton::clicked, this, &DirectoryEntry::pick);
}

void DirectoryEntry::pick() {
  // The picker opens on the directory shown; the working directory stays as it
  // is, since other windows open their files by names relative to it.
  const QString picked = QFileDialog::getExistingDirectory(this, QString(), edit_->text().trimmed());
  // A cancelled picker returns an empty string, and the entry then keeps its text.
  if (!picked.isEmpty()) edit_->setText(withTrailingSlash(picked));
}

QFormLayout* fromToRows(QLabel* fromLabel, QWidget* from, QWidget* fromEntry, QLabel* toLabel, QWidget* to,
                        QWidget* toEntry) {
  // Row widget and entry are separate because a DirectoryEntry has its line edit inside, and the
  // label's shortcut key should land in that edit. A plain QLineEdit is passed as both.
  fromLabel->setBuddy(fromEntry);
  toLabel->setBuddy(toEntry);
  auto* form = new QFormLayout;
  form->addRow(fromLabel, from);
  form->addRow(toLabel, to);
  return form;
}

QHBoxLayout* continueCancelRow(QPushButton* continueButton, QPushButton* cancelButton) {
  continueButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(continueButton);
  buttons->addWidget(cancelButton);
  return buttons;
}

}  // namespace t4e::ui
