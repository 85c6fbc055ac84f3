#pragma once
// A list over a keyed file that reads by key, one page at a time: it holds only the
// rows on screen, so a list of a million records opens at once and its locator,
// Page Down and Ctrl+End move at once. Lists of payers, recipients, operators,
// code tables and tags all use it.
//
// Use: the window opens its File<R>, gives it with setFile(), sets the columns,
// then setOrder(key, range) (a sort tab calls setOrder again). The window keeps the
// file open for as long as the list lives. After it changes the file it calls
// reload() (same place) or showRecord() (on a record just saved).
//
// A row the list cannot read is never taken for the end of the list: the file
// layer's message is shown once for the move that met it, and the rows past a
// record that cannot be used are still listed.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "records/storage.h"

class QTableView;
class QScrollBar;

namespace t4e {

class BrowsePageModel;

struct BrowseColumn {
  QString title;
  int widthChars = 10;
  // Qt::DisplayRole, Qt::DecorationRole, Qt::TextAlignmentRole, ... of one record.
  std::function<QVariant(const void* record, int role)> value;
};

class BrowseList : public QWidget {
  Q_OBJECT
 public:
  explicit BrowseList(QWidget* parent = nullptr);
  ~BrowseList() override;

  void setFile(FileBase* file);
  void setColumns(std::vector<BrowseColumn> columns);
  // Rows for which keep() is false are not listed (job filters, the only-tagged view).
  void setFilter(std::function<bool(const void* record)> keep);
  // The order (a key of the file) and the range (leading key values that every
  // listed record shares, e.g. the payer number). Shows the first page.
  void setOrder(int key, std::vector<KeyValue> range = {});
  // The step locator: a typed character moves to the first record whose key
  // component after the range starts at or after it. On by default.
  void setLocatorEnabled(bool on) { locator_ = on; }

  void goTop();
  void goBottom();
  void pageDown();
  void pageUp();
  void lineDown();
  void lineUp();
  // Moves to the first record whose key component after the range is >= text.
  void locate(const QString& text);
  // Rereads the page around the highlighted record (or from the top when gone).
  // alreadyTold: a read error the window has just shown; the reread does not show
  // it a second time.
  void reload(const Status& alreadyTold = {});
  // Shows the page around a record (a copy from FileBase::snapshot()) and
  // highlights it; used after an insert or a change.
  void showRecord(const std::shared_ptr<void>& record, int64_t rowId);

  // The highlighted record, nullptr when the list is empty.
  const void* current() const;
  std::shared_ptr<void> currentCopy() const;
  int64_t currentRowId() const;
  int currentIndex() const { return current_; }
  void setCurrentIndex(int row);
  // Records shown now, top to bottom.
  int rowsShown() const;
  const void* rowAt(int i) const;
  // Refreshes how the shown rows look (a tag icon changed) without rereading.
  void refreshRow(int i);
  void refreshRow(int i, const std::shared_ptr<void>& record);
  bool isEmpty() const { return rowsShown() == 0; }
  QTableView* view() const { return view_; }

 signals:
  void currentChanged();        // the highlighted record changed
  void activated();             // double-click or Enter on a record
  void cellClicked(int column); // a click on a cell of the highlighted record

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    std::shared_ptr<void> record;
    int64_t rowId;
  };
  class Move;
  // Keeps a read error for the report at the end of the move that met it.
  void noteReadError(const Status& s);
  void reportReadError();
  int pageRows() const;
  void fitToHeight();
  void fitColumns();
  int headerMargin() const;
  // Puts rows read backwards before the first one until there are n; returns how many.
  int fillFromAbove(std::vector<Row>& rows, int n);
  // Up to n rows that the filter keeps, read on from the file's position.
  std::vector<Row> readRows(int n, bool forward);
  std::vector<Row> readForward(int n);
  std::vector<Row> readBackward(int n);
  void display(std::vector<Row> rows, int current);
  void updateScrollBar();
  void countLater();
  void scrollBarAction(int action);
  void jumpToScrollBar();
  std::vector<KeyValue> locatorValues(const QString& text) const;

  FileBase* file_ = nullptr;
  QTableView* view_;
  QScrollBar* bar_;
  BrowsePageModel* model_;
  std::function<bool(const void*)> keep_;
  int key_ = 0;
  std::vector<KeyValue> range_;
  bool locator_ = true;
  std::vector<int64_t> rowIds_;  // of the rows on screen
  int current_ = -1;
  int64_t total_ = -1;        // records in the range, counted after the first page
  int64_t approxOffset_ = 0;  // where the first shown row stands, for the scroll bar
  // Marks of the order and range for the scroll bar's jump, taken at the first jump
  // and again once the count of records has changed since (marksTotal_).
  KeyMarks marks_;
  int64_t marksTotal_ = -1;
  bool updatingBar_ = false;
  // The move under way (nested calls join the outer one), the read error it met
  // first, and the errors told since the last move the operator made: refilling the
  // same page (a new height, a reload) does not tell them again.
  bool moving_ = false;
  Status readError_;
  std::vector<Status> told_;
};

}  // namespace t4e
