#pragma once
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "maintenance/code_table.h"
#include "maintenance/payer_store.h"
#include "records/records.h"
#include "shell/ui/browse_list.h"
#include "shell/ui/child_window.h"

// BrowsePayers: every payer, by name or by identifier, with the highlighted
// payer's name and address, its two counts and its notes. Insert, Change and
// Delete keep the payers; Select makes the highlighted payer current.
namespace t4e::ui {

class BrowsePayers : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit BrowsePayers(QWidget* parent = nullptr);

  BrowseList* list() const { return list_; }
  QTabBar* tabs() const { return tabs_; }
  const QList<QLabel*>& addressLines() const { return lines_; }
  QLabel* slipsCount() const { return slips_; }
  QLabel* onFileCount() const { return onFile_; }
  QLabel* notes() const { return notes_; }
  QPushButton* insertButton() const { return insert_; }
  QPushButton* changeButton() const { return change_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* selectButton() const { return select_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* csvButton() const { return csv_; }
  const Payer* highlighted() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showHighlighted();
  void setOrderOfTab(int tab);
  void edit(int request);
  void removeHighlighted();
  bool confirmDelete(int32_t payer);
  int64_t recipientsOf(int32_t payer);
  void selectHighlighted();

  File<Payer> payers_;
  PayerStore store_;
  CodeTable codes_;
  QTabBar* tabs_;
  BrowseList* list_;
  QList<QLabel*> lines_;
  QLabel* slips_;
  QLabel* onFile_;
  QLabel* notes_;
  QPushButton* insert_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* select_;
  QPushButton* close_;
  QPushButton* csv_;
};

}  // namespace t4e::ui
