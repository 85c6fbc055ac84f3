#pragma once
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <memory>

#include "selection/listing.h"
#include "selection/tag_store.h"
#include "selection/tag_walks.h"
#include "shell/ui/browse_list.h"
#include "shell/ui/child_window.h"

class QGridLayout;
class QVBoxLayout;

// What the two selection windows share: the sort tabs, the list with its tag
// column, the tag commands as buttons and as the list's context menu, the
// only-tagged view, the previous and next tagged search, and Continue and Cancel
// with the count they hand back. TagRecipients and TagPayers add their columns,
// their information pane, their titles and what confirming produces.
namespace t4e::ui {

class SelectionWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  ~SelectionWindow() override;

  int16_t job() const { return job_; }
  // The count handed back when the window closes: 0 after Cancel or when nothing
  // was selected.
  int32_t result() const { return result_; }
  // False when a file could not be opened (its message has been shown): the window
  // is then of no use and the run stops.
  bool opened() const { return opened_; }

  BrowseList* list() const { return list_; }
  QTabBar* tabs() const { return tabs_; }
  QMenu* contextMenu() const { return menu_; }
  QPushButton* tagButton() const { return buttons_[Tag]; }
  QPushButton* untagButton() const { return buttons_[Untag]; }
  QPushButton* flipButton() const { return buttons_[Flip]; }
  QPushButton* previousButton() const { return buttons_[Previous]; }
  QPushButton* tagAllButton() const { return buttons_[TagAll]; }
  QPushButton* untagAllButton() const { return buttons_[UntagAll]; }
  QPushButton* flipAllButton() const { return buttons_[FlipAll]; }
  QPushButton* nextButton() const { return buttons_[Next]; }
  QPushButton* showButton() const { return buttons_[Show]; }
  QPushButton* continueButton() const { return continue_; }
  QPushButton* cancelButton() const { return cancel_; }
  bool onlyTaggedView() const { return listing_->onlyTagged(); }
  QAction* contextAction(int i) const;  // the i-th command of the context menu
  // The record number of the highlighted row, 0 when the list is empty.
  int32_t highlightedNumber() const;
  int32_t numberAt(int row) const;  // of a row shown, top to bottom
  bool isTagged(int32_t record) const { return tags_.count(record) > 0; }

 signals:
  void finished(int32_t count);

 protected:
  SelectionWindow(const QString& procedure, int16_t job);

  // Builds the common parts around the subclass's list, columns and pane; opens
  // the files, clears the operator's earlier tags of the job and shows the first
  // rows.
  void build(std::unique_ptr<Listing> listing, std::vector<BrowseColumn> columns, QWidget* pane);
  // For the subclass's tag column: the check mark of a record.
  QVariant tagMark(const void* record, int role) const;

  virtual QString openingTitle() const = 0;
  virtual QString allTitle() const = 0;      // the only-tagged view turned off
  virtual QString taggedTitle() const = 0;   // the only-tagged view on
  virtual QString noMoreTagged() const = 0;  // the end of the list came first
  virtual Status openFiles() = 0;
  // What the window does once its tags are cleared, before it takes input.
  virtual void afterClearing() {}
  // Confirming: the count handed back.
  virtual int32_t confirm() = 0;
  // Fills the information pane from the highlighted record (nullptr: none).
  virtual void showHighlighted(const void* record) = 0;

  TagStore& store() { return store_; }
  Listing& listing() { return *listing_; }
  void reloadTags() { tags_ = store_.tagsOf(job_); }

  bool canClose() override;
  void showEvent(QShowEvent* event) override;

 private:
  enum Command { Tag, Untag, Flip, Previous, TagAll, UntagAll, FlipAll, Next, Show, kCommands };
  void setOrderOfTab(int tab);
  void refreshHighlighted();
  void changeHighlighted(const std::function<void(int32_t record)>& change);
  void walkAll(Status (*walk)(Listing&, TagStore&, const Breathe&));
  void findTaggedRow(Direction d);
  void toggleView();
  void continueSelection();
  void finish(int32_t count);
  void busy(bool on);

  int16_t job_;
  std::unique_ptr<Listing> listing_;
  TagStore store_;
  TagMap tags_;
  int32_t result_ = 0;
  bool opened_ = false;
  bool busy_ = false;
  bool closeWhenIdle_ = false;
  QTabBar* tabs_ = nullptr;
  BrowseList* list_ = nullptr;
  QMenu* menu_ = nullptr;
  QPushButton* buttons_[kCommands] = {};
  QAction* actions_[kCommands] = {};
  QPushButton* continue_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// A label for one line of plain text, wide enough for `chars` characters.
QLabel* paneLine(QWidget* parent, int chars);

// The check before either window opens: with no operator selected, the beep and
// "Operator Required"; false then.
bool operatorSelected(QWidget* parent = nullptr);

}  // namespace t4e::ui
