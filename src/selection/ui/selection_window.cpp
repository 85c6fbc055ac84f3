/*
 * Runs the common part of a selection window: a list with tag marks, the commands that change
 * them, and the confirmation that turns them into a count. The tags live in the store's file and
 * in tags_, a copy in memory from which the marks are drawn. Single commands change both together;
 * the walks over the whole list change the file and then reload the copy. build has to come first,
 * since it creates the widgets and opens the files.
 */
#include "selection/ui/selection_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/globals.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/message_box.h"
#include "shell/ui/status_report.h"

namespace t4e::ui {

namespace {

constexpr int kMarkSize = 14;

QIcon markIcon(bool tagged) {
  QPixmap pixmap(kMarkSize, kMarkSize);
  pixmap.fill(Qt::transparent);
  if (tagged) {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath check;
    check.moveTo(2.5, 7.5);
    check.lineTo(5.5, 11);
    check.lineTo(11.5, 3);
    p.drawPath(check);
  }
  return QIcon(pixmap);
}

// Lets the window repaint during a long walk; the operator's clicks and keys wait
// until the walk is over.
void breathe() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

// A character is reckoned as 4 horizontal dialog units, so a line for 20 characters is at least 80
// units wide. Plain text keeps a record's text from being read as markup.
QLabel* paneLine(QWidget* parent, int chars) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  l->setMinimumWidth(dialogUnits(parent, 4 * chars, 0).width());
  return l;
}

SelectionWindow::SelectionWindow(const QString& procedure, int16_t job)
    : ProcedureWindow(procedure, procedure + ".htm"), job_(job), store_(session(), G().user) {}

SelectionWindow::~SelectionWindow() = default;

QVariant SelectionWindow::tagMark(const void* record, int role) const {
  if (role != Qt::DecorationRole) return {};
  // The icons are built on the first call, when the application they need exists, and then reused.
  // The lookup goes to tags_, so drawing a mark reads no file.
  static const QIcon tagged = markIcon(true), blank = markIcon(false);
  return tags_.count(listing_->recordNumber(record)) ? tagged : blank;
}

bool operatorSelected(QWidget* parent) {
  if (G().user != 0) return true;
  showMessage(SelectionWindow::tr("Operator Required"),
              SelectionWindow::tr("Before you can proceed, you|must select an operator name.|"
                                  "See menu item  Browse -- Operators."),
              MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, true, parent);
  return false;
}

// i counts commands but not separators: index 3 is Prev Tag, although the separator after Flip
// makes it the fifth entry of the menu. An index out of range gives null.
QAction* SelectionWindow::contextAction(int i) const {
  const QList<QAction*> commands = menu_->actions();
  int n = 0;
  for (QAction* a : commands)
    if (!a->isSeparator() && n++ == i) return a;
  return nullptr;
}

void SelectionWindow::build(std::unique_ptr<Listing> listing, std::vector<BrowseColumn> columns,
                            QWidget* pane) {
  listing_ = std::move(listing);
  setWindowTitle(openingTitle());
  tabs_ = new QTabBar(this);
  tabs_->addTab(tr("&Name"));
  tabs_->addTab(tr("Identifie&r"));
  list_ = new BrowseList(this);
  list_->setColumns(std::move(columns));
  list_->setFilter([this](const void* record) {
    return listing_->accepts(record) && (!listing_->onlyTagged() || isTagged(listing_->recordNumber(record)));
  });

  struct CommandText {
    QString text, tip;
  };
  const CommandText texts[kCommands] = {
      {tr("&Tag"), tr("Tag this item")},
      {tr("&Untag"), tr("Untag this item")},
      {tr("&Flip"), tr("Flip the tag on this item")},
      {tr("&Prev Tag"), tr("Go to previous tagged item")},
      {tr("Tag &All"), tr("Tag all items")},
      {tr("Unta&g All"), tr("Untag all items")},
      {tr("F&lip All"), tr("Flip the tags on all items")},
      {tr("&Next Tag"), tr("Go to next tagged item")},
      {tr("Sho&w Tagged"), tr("Show \"All\" or \"Only Tagged\" items?")},
  };
  for (int c = 0; c < kCommands; ++c) {
    buttons_[c] = new QPushButton(texts[c].text, this);
    buttons_[c]->setToolTip(texts[c].tip);
  }
  continue_ = new QPushButton(tr("&Continue"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  continue_->setDefault(true);

  // The list's context menu: the same commands, a separator after Flip and after
  // Flip All.
  menu_ = new QMenu(this);
  for (int c = 0; c < kCommands; ++c) {
    actions_[c] = menu_->addAction(texts[c].text);
    actions_[c]->setToolTip(texts[c].tip);
    connect(actions_[c], &QAction::triggered, buttons_[c], &QPushButton::click);
    if (c == Flip || c == FlipAll) menu_->addSeparator();
  }
  list_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The commands act on the current row, so a right click first moves it to the row under the
    // pointer; a click on no row leaves it where it was.
    if (const QModelIndex i = list_->view()->indexAt(at); i.isValid()) list_->setCurrentIndex(i.row());
    menu_->popup(list_->view()->viewport()->mapToGlobal(at));
  });

  auto* rows = new QVBoxLayout;
  for (int first : {Tag, TagAll}) {
    auto* row = new QHBoxLayout;
    for (int c = first; c < first + 4; ++c) row->addWidget(buttons_[c]);
    row->addStretch();
    if (first == Tag) row->addWidget(buttons_[Show]);
    else row->addWidget(continue_);
    rows->addLayout(row);
  }
  auto* last = new QHBoxLayout;
  last->addStretch();
  last->addWidget(cancel_);
  rows->addLayout(last);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(list_, 1);
  layout->addWidget(pane);
  layout->addLayout(rows);

  // Connected after the tabs were added, because adding the first tab already emits
  // currentChanged, and setOrderOfTab needs the list and its files ready. For the same reason
  // build sets the first order itself at its end.
  connect(tabs_, &QTabBar::currentChanged, this, &SelectionWindow::setOrderOfTab);
  connect(list_, &BrowseList::currentChanged, this, &SelectionWindow::refreshHighlighted);
  connect(list_, &BrowseList::cellClicked, this, [this](int column) {
    if (column == 0) buttons_[Flip]->click();
  });
  connect(buttons_[Tag], &QPushButton::clicked, this, [this] {
    changeHighlighted([this](int32_t r) {
      store_.SetTag(job_, r);
      tags_[r] = QString();
    });
  });
  connect(buttons_[Untag], &QPushButton::clicked, this, [this] {
    changeHighlighted([this](int32_t r) {
      store_.ClearTag(job_, r);
      tags_.erase(r);
    });
  });
  connect(buttons_[Flip], &QPushButton::clicked, this, [this] {
    changeHighlighted([this](int32_t r) {
      store_.FlipTag(job_, r);
      // erase returns the number of entries removed: 1 for a tagged record, which is then done,
      // and 0 for an untagged one, which is entered just as FlipTag enters it in the file.
      if (!tags_.erase(r)) tags_[r] = QString();
    });
  });
  connect(buttons_[TagAll], &QPushButton::clicked, this, [this] { walkAll(&tagAll); });
  connect(buttons_[UntagAll], &QPushButton::clicked, this, [this] { walkAll(&untagAll); });
  connect(buttons_[FlipAll], &QPushButton::clicked, this, [this] { walkAll(&flipAll); });
  connect(buttons_[Previous], &QPushButton::clicked, this, [this] { findTaggedRow(Direction::Backward); });
  connect(buttons_[Next], &QPushButton::clicked, this, [this] { findTaggedRow(Direction::Forward); });
  connect(buttons_[Show], &QPushButton::clicked, this, &SelectionWindow::toggleView);
  connect(continue_, &QPushButton::clicked, this, &SelectionWindow::continueSelection);
  connect(cancel_, &QPushButton::clicked, this, [this] { finish(0); });
  // The count is sent on closing and not in finish, so a window closed without Continue or Cancel
  // also answers the waiting run.
  connect(this, &ProcedureWindow::closed, this, [this] { emit finished(result_); });

  // Each open runs only if the one before it succeeded. After a failure opened_ is not set and the
  // operator's earlier tags stay untouched.
  Status s = store_.open();
  if (s.ok()) s = listing_->open();
  if (s.ok()) s = openFiles();
  if (!s.ok()) {
    reportStatus(s, this);
    return;
  }
  opened_ = true;
  // Every selection starts empty: the operator's earlier tags of this job go.
  store_.ClearJobTags(job_);
  // The hook stands between the clearing and the reload, so tags it adds to the store are neither
  // wiped nor missing from tags_.
  afterClearing();
  reloadTags();
  list_->setFile(&listing_->file());
  setOrderOfTab(0);
  list_->setFocus();
}

// The zero timer puts the reload off until the event loop runs again; with list_ as its context it
// is dropped if the list is destroyed first.
void SelectionWindow::showEvent(QShowEvent* event) {
  ProcedureWindow::showEvent(event);
  // The first page was read before the window had its size: fill it once laid out.
  QTimer::singleShot(0, list_, [this] {
    list_->reload();
    refreshHighlighted();
  });
}

// 0 stands for no current row: changeHighlighted then does nothing, and findTagged starts from an
// end of the list.
int32_t SelectionWindow::highlightedNumber() const {
  const void* r = list_->current();
  return r ? listing_->recordNumber(r) : 0;
}

int32_t SelectionWindow::numberAt(int row) const {
  const void* r = list_->rowAt(row);
  return r ? listing_->recordNumber(r) : 0;
}

void SelectionWindow::setOrderOfTab(int tab) {
  listing_->setOrder(tab == 1 ? SortOrder::Identifier : SortOrder::Name);
  list_->setOrder(listing_->key(), listing_->range());
  refreshHighlighted();
}

void SelectionWindow::refreshHighlighted() { showHighlighted(list_->current()); }

void SelectionWindow::changeHighlighted(const std::function<void(int32_t)>& change) {
  const int32_t record = highlightedNumber();
  if (record == 0) return;
  change(record);
  list_->refreshRow(list_->currentIndex());
}

// Calls must come in pairs: Qt keeps override cursors on a stack, and busy_ left on would make
// canClose go on refusing.
void SelectionWindow::busy(bool on) {
  busy_ = on;
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void SelectionWindow::walkAll(Status (*walk)(Listing&, TagStore&, const Breathe&)) {
  busy(true);
  const Status s = walk(*listing_, store_, breathe);
  reloadTags();
  busy(false);
  // A row that could not be read left the tags as they were: the operator is told,
  // never shown a partial selection as the whole.
  reportStatus(s, this);
  list_->reload(s);
  refreshHighlighted();
  // A close that canClose put off during the walk is carried out here, after the last use of the
  // list.
  if (closeWhenIdle_) closeWindow();
}

void SelectionWindow::findTaggedRow(Direction d) {
  busy(true);
  Status readError;
  const std::optional<int32_t> found = findTagged(*listing_, store_, highlightedNumber(), d, breathe, &readError);
  FileBase& f = listing_->file();
  // The search may load several tagged rows to compare them and leave another one in the file
  // buffer, so the found record is fetched again before its snapshot and row id are taken.
  const bool shown = found && f.fetchByAutoNumber(*found).ok();
  if (shown) {
    reloadTags();
    list_->showRecord(f.snapshot(), f.rowId());
  }
  busy(false);
  // A list that cannot be read is told as such, not as "no more tagged records".
  if (!readError.ok()) reportStatus(readError, this);
  else if (!shown) showMessage(windowTitle(), noMoreTagged(), MessageIcon::Information, QMessageBox::Ok,
                               QMessageBox::Ok, false, this);
  refreshHighlighted();
  list_->setFocus();
  if (closeWhenIdle_) closeWindow();
}

void SelectionWindow::toggleView() {
  listing_->setOnlyTagged(!listing_->onlyTagged());
  // The button names the view a click leads to, the title the one now shown.
  buttons_[Show]->setText(listing_->onlyTagged() ? tr("Sho&w All") : tr("Sho&w Tagged"));
  actions_[Show]->setText(buttons_[Show]->text());
  setWindowTitle(listing_->onlyTagged() ? taggedTitle() : allTitle());
  list_->reload();
  refreshHighlighted();
}

void SelectionWindow::continueSelection() {
  busy(true);
  const int32_t count = confirm();
  busy(false);
  if (count < 0) {  // a record could not be read: it was told, nothing was selected
    list_->setFocus();
    return;
  }
  // A count such as 3 closes the window with 3. With 0 the operator chooses between cancelling,
  // which hands back 0, and going on in the open window.
  if (count != 0) return finish(count);
  if (askYesNo(tr("No Records Selected"),
               tr("There are no records selected.|Do you want to cancel this operation?"),
               QMessageBox::No, true, this))
    return finish(0);
  list_->setFocus();
}

void SelectionWindow::finish(int32_t count) {
  // Stored before closing, because the closed handler emits result_.
  result_ = count;
  closeWindow();
}

// breathe lets events through during a walk, so a close can arrive while the walk still uses the
// listing and the store. It is refused and noted, and walkAll or findTaggedRow closes the window
// at its end.
bool SelectionWindow::canClose() {
  // A walk in progress finishes first; the window then closes.
  if (busy_) closeWhenIdle_ = true;
  return !busy_;
}

}  // namespace t4e::ui
