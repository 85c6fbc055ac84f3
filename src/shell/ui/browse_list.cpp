#include "shell/ui/browse_list.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "records/file_walk.h"
#include "shell/ui/status_report.h"

namespace t4e {

namespace {
bool sameError(const Status& a, const Status& b) {
  return a.message == b.message && a.file == b.file && a.key == b.key && a.field == b.field &&
         a.value == b.value && a.errorText == b.errorText;
}
}  // namespace

// One move of the list (a page, a jump, a refill): the read error it met is told
// when the move ends, once the page is on screen. A move called inside another
// joins it. A fresh move is one the operator asked for: what it meets is told
// even when an earlier move told it already.
class BrowseList::Move {
 public:
  Move(BrowseList* list, bool fresh) : list_(list), outer_(!list->moving_) {
    if (!outer_) return;
    list_->moving_ = true;
    if (fresh) list_->told_.clear();
  }
  ~Move() {
    if (!outer_) return;
    list_->moving_ = false;
    list_->reportReadError();
  }
  Move(const Move&) = delete;
  Move& operator=(const Move&) = delete;

 private:
  BrowseList* list_;
  bool outer_;
};

// The rows on screen and nothing more.
class BrowsePageModel : public QAbstractTableModel {
 public:
  std::vector<BrowseColumn> columns;
  std::vector<std::shared_ptr<void>> rows;

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(columns.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || size_t(index.row()) >= rows.size()) return {};
    const BrowseColumn& c = columns[size_t(index.column())];
    return c.value ? c.value(rows[size_t(index.row())].get(), role) : QVariant();
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && size_t(section) < columns.size())
      return columns[size_t(section)].title;
    return {};
  }
  void reset(std::vector<std::shared_ptr<void>> r) {
    beginResetModel();
    rows = std::move(r);
    endResetModel();
  }
  void setColumns(std::vector<BrowseColumn> c) {
    beginResetModel();
    columns = std::move(c);
    endResetModel();
  }
  void changed(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
};

BrowseList::BrowseList(QWidget* parent)
    : QWidget(parent), view_(new QTableView(this)), bar_(new QScrollBar(Qt::Vertical, this)),
      model_(new BrowsePageModel) {
  model_->setParent(this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  layout->addWidget(bar_);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->horizontalHeader()->setStretchLastSection(true);
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setAlternatingRowColors(true);
  // Tab and Shift+Tab leave the list for the next and the previous control; the
  // view would otherwise move between its cells.
  view_->setTabKeyNavigation(false);
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  // The keyboard of the list is its view's: focus given to the list goes there.
  setFocusProxy(view_);
  bar_->setRange(0, 0);
  connect(bar_, &QScrollBar::actionTriggered, this, &BrowseList::scrollBarAction);
  connect(bar_, &QScrollBar::sliderReleased, this, &BrowseList::jumpToScrollBar);
  // The record the window acts on is the highlighted row, however the view's
  // current row moved (a key the view handles itself, a press of the mouse).
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (i.isValid() && i.row() != current_) setCurrentIndex(i.row());
  });
  connect(view_, &QTableView::clicked, this, [this](const QModelIndex& i) {
    setCurrentIndex(i.row());
    emit cellClicked(i.column());
  });
  connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    setCurrentIndex(i.row());
    emit activated();
  });
}

BrowseList::~BrowseList() = default;

void BrowseList::setFile(FileBase* file) { file_ = file; }

void BrowseList::setColumns(std::vector<BrowseColumn> columns) {
  model_->setColumns(std::move(columns));
  // A digit is as wide as a typical code or name character; codes of capitals
  // and digits then fit whole.
  fitColumns();
}

void BrowseList::fitColumns() {
  const QFontMetrics fm = view_->fontMetrics();
  std::vector<int> widths;
  int total = 0, widest = -1;
  const QFontMetrics header = view_->horizontalHeader()->fontMetrics();
  std::vector<int> least;  // a column is never narrower than its heading
  for (size_t i = 0; i < model_->columns.size(); ++i) {
    least.push_back(header.horizontalAdvance(model_->columns[i].title) + 2 * headerMargin() + 4);
    widths.push_back(std::max(least.back(), fm.horizontalAdvance(QString(model_->columns[i].widthChars, QChar('0'))) + 12));
    total += widths.back();
    if (widest < 0 || widths.back() > widths[size_t(widest)]) widest = int(i);
  }
  // In a narrow window the widest column (a name) gives up room, down to half
  // its width, so that the codes beside it stay in sight.
  const int room = view_->viewport()->width();
  if (widest >= 0 && room > 0 && total > room)
    widths[size_t(widest)] = std::max({widths[size_t(widest)] / 2, least[size_t(widest)],
                                       widths[size_t(widest)] - (total - room)});
  for (size_t i = 0; i < widths.size(); ++i) view_->setColumnWidth(int(i), widths[i]);
}

int BrowseList::headerMargin() const {
  return view_->horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view_->horizontalHeader());
}

void BrowseList::setFilter(std::function<bool(const void*)> keep) { keep_ = std::move(keep); }

void BrowseList::setOrder(int key, std::vector<KeyValue> range) {
  Move move(this, true);
  key_ = key;
  range_ = std::move(range);
  total_ = -1;
  marks_.marks.clear();
  marksTotal_ = -1;
  goTop();
  countLater();
}

int BrowseList::pageRows() const {
  const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
  const int height = view_->viewport()->height();
  return std::max(1, height / rowHeight);
}

std::vector<BrowseList::Row> BrowseList::readRows(int n, bool forward) {
  std::vector<Row> out;
  Status error;
  while (int(out.size()) < n) {
    const ReadStep step = readStep(*file_, &error, forward);
    if (step == ReadStep::End) break;
    if (step == ReadStep::Error) {
      // A record that cannot be used is left off the page and the read goes past
      // it; any other error ends the page where it is.
      noteReadError(error);
      if (error.unusableRecord) continue;
      break;
    }
    if (!keep_ || keep_(file_->buffer())) out.push_back({file_->snapshot(), file_->rowId()});
  }
  if (!forward) std::reverse(out.begin(), out.end());
  return out;
}

std::vector<BrowseList::Row> BrowseList::readForward(int n) { return readRows(n, true); }

std::vector<BrowseList::Row> BrowseList::readBackward(int n) { return readRows(n, false); }

void BrowseList::noteReadError(const Status& s) {
  for (const Status& told : told_)
    if (sameError(told, s)) return;
  if (readError_.ok()) readError_ = s;
}

void BrowseList::reportReadError() {
  // A list being built with its window is read before it shows: its message waits
  // for the list to be on screen (showEvent).
  if (readError_.ok() || !isVisible()) return;
  const Status s = readError_;
  readError_ = {};
  // Noted as told before the message shows: a refill while it is open (a timer of
  // the list) does not tell it a second time.
  told_.push_back(s);
  ui::reportStatus(s, this);
}

void BrowseList::display(std::vector<Row> rows, int current) {
  std::vector<std::shared_ptr<void>> records;
  rowIds_.clear();
  for (Row& r : rows) {
    records.push_back(r.record);
    rowIds_.push_back(r.rowId);
  }
  model_->reset(std::move(records));
  current_ = rows.empty() ? -1 : std::clamp(current, 0, int(rows.size()) - 1);
  if (current_ >= 0) view_->selectRow(current_);
  updateScrollBar();
  emit currentChanged();
}

void BrowseList::goTop() {
  Move move(this, true);
  if (!file_) return;
  file_->setOrder(key_, range_);
  approxOffset_ = 0;
  display(readForward(pageRows()), 0);
}

void BrowseList::goBottom() {
  Move move(this, true);
  if (!file_) return;
  file_->setOrder(key_, range_);
  file_->seekLast();
  std::vector<Row> rows = readBackward(pageRows());
  approxOffset_ = total_ >= 0 ? std::max<int64_t>(0, total_ - int64_t(rows.size())) : 0;
  const int last = int(rows.size()) - 1;
  display(std::move(rows), last);
}

void BrowseList::pageDown() {
  Move move(this, true);
  if (!file_ || rowIds_.empty()) return goTop();
  const int n = pageRows();
  if (current_ < int(rowIds_.size()) - 1 && int(rowIds_.size()) < n) {
    setCurrentIndex(int(rowIds_.size()) - 1);
    return;
  }
  file_->seekAt(model_->rows.back().get(), rowIds_.back());
  std::vector<Row> more = readForward(n);
  if (more.empty()) {
    setCurrentIndex(int(rowIds_.size()) - 1);
    return;
  }
  // Keep the page full: older rows fill what the last page lacks.
  std::vector<Row> rows;
  const int keep = std::max(0, n - int(more.size()));
  for (int i = std::max(0, int(rowIds_.size()) - keep); i < int(rowIds_.size()); ++i)
    rows.push_back({model_->rows[size_t(i)], rowIds_[size_t(i)]});
  approxOffset_ += int64_t(more.size());
  rows.insert(rows.end(), more.begin(), more.end());
  const int at = more.size() < size_t(n) ? int(rows.size()) - 1 : current_;
  display(std::move(rows), at);
}

void BrowseList::pageUp() {
  Move move(this, true);
  if (!file_ || rowIds_.empty()) return goTop();
  const int n = pageRows();
  file_->seekAt(model_->rows.front().get(), rowIds_.front());
  std::vector<Row> before = readBackward(n);
  if (before.empty()) {
    setCurrentIndex(0);
    return;
  }
  std::vector<Row> rows = before;
  for (size_t i = 0; i < rowIds_.size() && int(rows.size()) < n; ++i)
    rows.push_back({model_->rows[i], rowIds_[i]});
  approxOffset_ = std::max<int64_t>(0, approxOffset_ - int64_t(before.size()));
  display(std::move(rows), before.size() < size_t(n) ? 0 : current_);
}

void BrowseList::lineDown() {
  Move move(this, true);
  if (!file_ || rowIds_.empty()) return;
  if (current_ < int(rowIds_.size()) - 1) return setCurrentIndex(current_ + 1);
  file_->seekAt(model_->rows.back().get(), rowIds_.back());
  std::vector<Row> more = readForward(1);
  if (more.empty()) return;
  std::vector<Row> rows;
  const size_t start = int(rowIds_.size()) >= pageRows() ? 1 : 0;
  for (size_t i = start; i < rowIds_.size(); ++i) rows.push_back({model_->rows[i], rowIds_[i]});
  rows.push_back(more.front());
  approxOffset_ += int64_t(start);
  const int last = int(rows.size()) - 1;
  display(std::move(rows), last);
}

void BrowseList::lineUp() {
  Move move(this, true);
  if (!file_ || rowIds_.empty()) return;
  if (current_ > 0) return setCurrentIndex(current_ - 1);
  file_->seekAt(model_->rows.front().get(), rowIds_.front());
  std::vector<Row> before = readBackward(1);
  if (before.empty()) return;
  std::vector<Row> rows = before;
  const size_t end = int(rowIds_.size()) >= pageRows() ? rowIds_.size() - 1 : rowIds_.size();
  for (size_t i = 0; i < end; ++i) rows.push_back({model_->rows[i], rowIds_[i]});
  approxOffset_ = std::max<int64_t>(0, approxOffset_ - 1);
  display(std::move(rows), 0);
}

std::vector<KeyValue> BrowseList::locatorValues(const QString& text) const {
  std::vector<KeyValue> values = range_;
  const KeyDesc& k = file_->layout().keys[size_t(key_)];
  if (values.size() >= k.fields.size()) return values;
  const FieldDesc& f = file_->layout().fields[size_t(k.fields[values.size()])];
  values.push_back(f.isText() ? KeyValue(text) : KeyValue(text.toLongLong()));
  return values;
}

void BrowseList::locate(const QString& text) {
  Move move(this, true);
  if (!file_) return;
  const std::vector<KeyValue> values = locatorValues(text);
  file_->setOrder(key_, range_);
  file_->seekFirst(values);
  std::vector<Row> rows = readForward(pageRows());
  if (rows.empty()) return goBottom();
  approxOffset_ = std::max<int64_t>(0, file_->countBefore(values));
  display(std::move(rows), 0);
}

void BrowseList::showRecord(const std::shared_ptr<void>& record, int64_t rowId) {
  Move move(this, false);
  if (!file_ || !record) return goTop();
  file_->setOrder(key_, range_);
  const int n = pageRows();
  const int above = std::clamp(current_, 0, n - 1);
  file_->seekAt(record.get(), rowId);
  std::vector<Row> rows = readBackward(above);
  file_->seekFirst(file_->keyValues(record.get()));
  std::vector<Row> rest = readForward(n - int(rows.size()));
  if (rest.empty() && rows.empty()) return goTop();
  int index = int(rows.size());
  rows.insert(rows.end(), rest.begin(), rest.end());
  index += fillFromAbove(rows, n);
  display(std::move(rows), index);
}

int BrowseList::fillFromAbove(std::vector<Row>& rows, int n) {
  if (rows.empty() || int(rows.size()) >= n) return 0;
  file_->seekAt(rows.front().record.get(), rows.front().rowId);
  std::vector<Row> before = readBackward(n - int(rows.size()));
  approxOffset_ = std::max<int64_t>(0, approxOffset_ - int64_t(before.size()));
  rows.insert(rows.begin(), before.begin(), before.end());
  return int(before.size());
}

void BrowseList::reload(const Status& alreadyTold) {
  Move move(this, false);
  if (!alreadyTold.ok()) told_.push_back(alreadyTold);
  total_ = -1;
  countLater();
  if (current_ < 0 || rowIds_.empty()) return goTop();
  showRecord(model_->rows[size_t(current_)], rowIds_[size_t(current_)]);
}

const void* BrowseList::current() const {
  return current_ >= 0 ? model_->rows[size_t(current_)].get() : nullptr;
}

std::shared_ptr<void> BrowseList::currentCopy() const {
  return current_ >= 0 ? model_->rows[size_t(current_)] : nullptr;
}

int64_t BrowseList::currentRowId() const { return current_ >= 0 ? rowIds_[size_t(current_)] : 0; }

void BrowseList::setCurrentIndex(int row) {
  if (rowIds_.empty()) return;
  row = std::clamp(row, 0, int(rowIds_.size()) - 1);
  view_->selectRow(row);
  if (row == current_) return;
  current_ = row;
  updateScrollBar();
  emit currentChanged();
}

int BrowseList::rowsShown() const { return int(rowIds_.size()); }

const void* BrowseList::rowAt(int i) const {
  return i >= 0 && size_t(i) < model_->rows.size() ? model_->rows[size_t(i)].get() : nullptr;
}

void BrowseList::refreshRow(int i) {
  if (i >= 0 && i < rowsShown()) model_->changed(i);
}

void BrowseList::refreshRow(int i, const std::shared_ptr<void>& record) {
  if (i < 0 || i >= rowsShown() || !record) return;
  model_->rows[size_t(i)] = record;
  model_->changed(i);
  if (i == current_) emit currentChanged();
}

void BrowseList::countLater() {
  // The count walks the whole range: it comes after the first page is on screen.
  QTimer::singleShot(0, this, [this] {
    if (!file_ || total_ >= 0 || !file_->isOpen()) return;
    file_->setOrder(key_, range_);
    total_ = std::max<int64_t>(0, file_->count(true));
    updateScrollBar();
  });
}

void BrowseList::updateScrollBar() {
  updatingBar_ = true;
  const int64_t total = std::max<int64_t>(total_, int64_t(rowIds_.size()));
  const int shown = rowsShown();
  if (total <= shown) {
    bar_->setRange(0, 0);
  } else {
    bar_->setRange(0, 1000);
    bar_->setPageStep(std::max(1, int(1000 * shown / total)));
    const int64_t at = std::min(approxOffset_ + std::max(current_, 0), total - 1);
    bar_->setValue(int(1000 * at / std::max<int64_t>(1, total - 1)));
  }
  updatingBar_ = false;
}

void BrowseList::scrollBarAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: lineDown(); break;
    case QAbstractSlider::SliderSingleStepSub: lineUp(); break;
    case QAbstractSlider::SliderPageStepAdd: pageDown(); break;
    case QAbstractSlider::SliderPageStepSub: pageUp(); break;
    case QAbstractSlider::SliderToMinimum: goTop(); break;
    case QAbstractSlider::SliderToMaximum: goBottom(); break;
    default: return;
  }
  // The bar shows where the list is, not where the click asked.
  QTimer::singleShot(0, this, [this] { updateScrollBar(); });
}

void BrowseList::jumpToScrollBar() {
  Move move(this, true);
  if (!file_ || updatingBar_) return;
  const int value = bar_->value();
  if (value <= bar_->minimum()) return goTop();
  if (value >= bar_->maximum()) return goBottom();
  if (total_ < 0) {
    file_->setOrder(key_, range_);
    total_ = std::max<int64_t>(0, file_->count(true));
  }
  const int64_t offset = total_ * value / 1000;
  file_->setOrder(key_, range_);
  // A long list is marked (about 1 024 marks, whatever its length) at its first
  // jump, and again once its count has moved by more than the marks' spacing: a
  // jump then reads on from the mark before the place instead of counting from
  // the top. The page is the records that follow that mark now; only the place
  // behind the thumb is approximate, by less than a step of the thumb.
  constexpr int64_t kMarkedList = 4096;
  if (total_ < kMarkedList) {
    marks_.marks.clear();
    marksTotal_ = -1;
  } else if (marksTotal_ < 0 || std::abs(total_ - marksTotal_) > marks_.step) {
    marksTotal_ = total_;
    marks_.step = total_ / 1024;
    if (!file_->takeKeyMarks(&marks_).ok()) marks_.marks.clear();
  }
  const int64_t at = file_->seekNear(offset, marks_);
  std::vector<Row> rows = readForward(pageRows());
  if (rows.empty()) return goBottom();
  approxOffset_ = at;
  display(std::move(rows), 0);
}

void BrowseList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A read error met before the list showed is told once its window is up.
  QTimer::singleShot(0, this, [this] { reportReadError(); });
}

bool BrowseList::eventFilter(QObject* watched, QEvent* event) {
  // The page follows the height of the list: also when the window sets its order
  // before it is first shown, and the viewport only gets its size then.
  if (event->type() == QEvent::Resize && watched == view_->viewport()) {
    QTimer::singleShot(0, this, [this] {
      fitColumns();
      fitToHeight();
    });
    return QWidget::eventFilter(watched, event);
  }
  if (event->type() == QEvent::Wheel && watched == view_->viewport()) {
    const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 40;
    for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? lineUp() : lineDown();
    return true;
  }
  if (event->type() != QEvent::KeyPress || watched != view_) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  switch (key->key()) {
    case Qt::Key_Down: lineDown(); return true;
    case Qt::Key_Up: lineUp(); return true;
    case Qt::Key_PageDown: pageDown(); return true;
    case Qt::Key_PageUp: pageUp(); return true;
    case Qt::Key_Home:
      if (ctrl) goTop(); else setCurrentIndex(0);
      return true;
    case Qt::Key_End:
      if (ctrl) goBottom(); else setCurrentIndex(rowsShown() - 1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (current_ >= 0) emit activated();
      return true;
    default: break;
  }
  const QString text = key->text();
  if (locator_ && !ctrl && text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace()) {
    // Only a key that ignores case finds a capital for a small letter; on the
    // others (identifiers, the recipients' names) the letter typed is the one found.
    const bool foldsCase = file_ && file_->layout().keys[size_t(key_)].caseInsensitive;
    locate(foldsCase ? text.toUpper() : text);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void BrowseList::fitToHeight() {
  Move move(this, false);
  if (!file_ || !file_->isOpen()) return;
  const int n = pageRows();
  if (rowsShown() == n) return;
  if (rowIds_.empty()) return goTop();
  if (current_ >= n) return showRecord(model_->rows[size_t(current_)], rowIds_[size_t(current_)]);
  // Refill from the first shown row, keeping the same record highlighted.
  file_->setOrder(key_, range_);
  file_->seekFirst(file_->keyValues(model_->rows.front().get()));
  std::vector<Row> rows = readForward(n);
  const int keep = std::min(current_, n - 1) + fillFromAbove(rows, n);
  display(std::move(rows), keep);
}

}  // namespace t4e
