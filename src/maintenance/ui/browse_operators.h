#pragma once
#include <QLabel>
#include <QPushButton>

#include "records/records.h"
#include "records/storage.h"
#include "shell/ui/browse_list.h"
#include "shell/ui/child_window.h"

// BrowseOperators: the list of operators in name order with the highlighted
// operator's summary contact. Select makes the highlighted operator current
// (G:User); closing the list applies the two closing rules (operator_rules.h).
namespace t4e::ui {

class BrowseOperators : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit BrowseOperators(QWidget* parent = nullptr);

  BrowseList* list() const { return list_; }
  QLabel* contactName() const { return contactName_; }
  QLabel* contactPhone() const { return contactPhone_; }
  QLabel* contactTitle() const { return contactTitle_; }
  QPushButton* insertButton() const { return insert_; }
  QPushButton* changeButton() const { return change_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* selectButton() const { return select_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  bool canClose() override;
  void showEvent(QShowEvent* event) override;

 private:
  void showContact();
  void edit(bool insert);
  void removeHighlighted();
  void selectHighlighted();
  const User* highlighted() const;

  File<User> users_;
  BrowseList* list_;
  QLabel* contactName_;
  QLabel* contactPhone_;
  QLabel* contactTitle_;
  QPushButton* insert_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* select_;
  QPushButton* close_;
};

}  // namespace t4e::ui
