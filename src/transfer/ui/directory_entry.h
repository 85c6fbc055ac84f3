#pragma once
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

}  // namespace t4e::ui
