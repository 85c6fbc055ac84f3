#pragma once
#include <QPushButton>
#include <QTabBar>
#include <optional>

#include "maintenance/code_table.h"
#include "shell/ui/browse_list.h"
#include "shell/ui/child_window.h"

// The two selection lists of the code table, opened by a coded entry over one
// topic: PDL_BrowseByCode (tabs "Abbreviation" and "Description" giving the two
// orders, two columns) and PDL_BrowseByDesc (one column, description order).
// Each order has a step locator. An entry is chosen by double-click or Enter;
// Esc closes the list as cancelled. The list reads the code table through a file
// of its own in the session of the window that opens it.
namespace t4e::ui {

class LookupBrowse : public ProcedureDialog {
  Q_OBJECT
 public:
  enum Mode { ByCode, ByDesc };
  LookupBrowse(Mode mode, Session& session, int32_t topic, QWidget* parent = nullptr);

  // Highlights the entry with this number, or the first entry from `text` on in
  // the list's order.
  void highlight(int32_t autoinc);
  void highlightFrom(const QString& text);

  std::optional<Lookup> chosen() const { return chosen_; }
  BrowseList* list() const { return list_; }
  QTabBar* tabs() const { return tabs_; }
  // The status of opening the code table (message 26 when it is missing).
  const Status& openStatus() const { return openStatus_; }

  // Opens the list modally; the chosen entry, or nothing when cancelled.
  static std::optional<Lookup> choose(Mode mode, Session& session, int32_t topic, QWidget* parent,
                                      int32_t current, const QString& typed = {});

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void setOrderByCode(bool byCode);
  void choose();

  int32_t topic_;
  File<Lookup> file_;
  Status openStatus_;
  QTabBar* tabs_ = nullptr;
  BrowseList* list_;
  QPushButton* select_;
  QPushButton* close_;
  std::optional<Lookup> chosen_;
};

}  // namespace t4e::ui
