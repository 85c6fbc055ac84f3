#pragma once
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// An entry for a directory (up to 249 characters) with its "..." button, which
// opens the system's directory picker on the directory shown and puts the picked
// one in the entry with its trailing separator.
namespace t4e::ui {

class DirectoryEntry : public QWidget {
  Q_OBJECT
 public:
  explicit DirectoryEntry(QWidget* parent = nullptr);
  QLineEdit* edit() const { return edit_; }
  QPushButton* browseButton() const { return browse_; }
  QString text() const { return edit_->text(); }
  void setText(const QString& t) { edit_->setText(t); }

 private:
  void pick();
  QLineEdit* edit_;
  QPushButton* browse_;
};

// The From and To rows of a transfer dialog: each label is the buddy of its entry.
QFormLayout* fromToRows(QLabel* fromLabel, QWidget* from, QWidget* fromEntry, QLabel* toLabel, QWidget* to,
                        QWidget* toEntry);
// Continue (the default button) and Cancel at the right.
QHBoxLayout* continueCancelRow(QPushButton* continueButton, QPushButton* cancelButton);

}  // namespace t4e::ui
