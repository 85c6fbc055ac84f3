#pragma once
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "maintenance/recipient_store.h"
#include "records/records.h"
#include "shell/ui/browse_list.h"
#include "shell/ui/child_window.h"

// BrowseT4Edata: the recipients of the payer that was current when the list
// opened, by name or by identifier, with the highlighted recipient's identity
// lines and slip boxes. Insert, Change and Delete keep the payer's two counters
// in the same change as the recipient; the Totals group's T4E button recounts.
namespace t4e::ui {

class BrowseT4Edata : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit BrowseT4Edata(QWidget* parent = nullptr);

  int32_t payer() const { return payer_; }
  BrowseList* list() const { return list_; }
  QTabBar* tabs() const { return tabs_; }
  const QList<QLabel*>& identityLines() const { return lines_; }
  // The value shown for a box ("07", "14", ...) and its caption.
  QLabel* boxValue(const QString& box) const;
  QLabel* boxCaption(const QString& box) const;
  QPushButton* insertButton() const { return insert_; }
  QPushButton* changeButton() const { return change_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* totalsButton() const { return totals_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* csvButton() const { return csv_; }
  const Employee* highlighted() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showHighlighted();
  void setOrderOfTab(int tab);
  void edit(bool insert);
  void removeHighlighted();
  void runTotals();

  int32_t payer_;
  File<Employee> recipients_;
  RecipientStore store_;
  QTabBar* tabs_;
  BrowseList* list_;
  QList<QLabel*> lines_;
  QMap<QString, QLabel*> values_;
  QMap<QString, QLabel*> captions_;
  QPushButton* insert_;
  QPushButton* change_;
  QPushButton* delete_;
  QPushButton* totals_;
  QPushButton* close_;
  QPushButton* csv_;
};

}  // namespace t4e::ui
