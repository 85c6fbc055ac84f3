/*
 * Shows the help pages in a browser beside three tabs: a contents tree, a word index and a search.
 * The catalog supplies the lists, their items carry page file names, and choosing one leads to
 * showTopic(), which loads the page. Callers go through openHelp(), openHelpTab() and closeHelp(),
 * which share a single window held by a guarded pointer. Closing the window deletes it, and the
 * next request builds a new one.
 */
#include "shell/ui/help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/shared_files.h"

namespace t4e::ui {

namespace {
// Items carry their page under this role: a single file name in the contents and search lists, a
// list of file names in the index.
constexpr int kFileRole = Qt::UserRole;

QUrl topicUrl(const QString& topic) { return QUrl::fromLocalFile(sharedFile("help/" + topic)); }

// The QPointer turns null by itself when the window is deleted, which is how the functions below
// know that none is open.
QPointer<HelpWindow>& instance() {
  static QPointer<HelpWindow> w;
  return w;
}
}  // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle(tr("T4E Help"));
  resize(900, 620);
  // Escape and Ctrl+W close it, as the close box does.
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

  auto* toolbar = new QToolBar(this);
  browser_ = new QTextBrowser(this);
  // Stops the browser from following links itself, so the handler below can send web and mail
  // addresses to the desktop's own programs and load the rest as help pages.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto")
      QDesktopServices::openUrl(url);
    else
      browser_->setSource(url);
  });
  QAction* back = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"),
                                     browser_, &QTextBrowser::backward);
  QAction* forward = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                        tr("&Forward"), browser_, &QTextBrowser::forward);
  toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Overview"), this,
                     [this] { showTopic("Overview.htm"); });
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // There is no history yet; the two signals connected below switch the buttons on and off as it
  // grows or is walked.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  tabs_ = new QTabWidget(this);
  contents_ = new QTreeWidget;
  contents_->setHeaderHidden(true);
  // Activation serves the keyboard and clicked serves a single mouse click, so a page opens either
  // way.
  connect(contents_, &QTreeWidget::itemActivated, this, &HelpWindow::followTopicItem);
  connect(contents_, &QTreeWidget::itemClicked, this, &HelpWindow::followTopicItem);
  tabs_->addTab(contents_, tr("&Contents"));

  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(new QLabel(tr("Type the first letters of a word:")));
  indexEntry_ = new QLineEdit;
  indexList_ = new QListWidget;
  indexLayout->addWidget(indexEntry_);
  indexLayout->addWidget(indexList_);
  connect(indexEntry_, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
  connect(indexEntry_, &QLineEdit::returnPressed, this, [this] {
    // Enter in the entry raises the list's own signal, so it opens the page by the same handler as
    // a choice in the list.
    if (auto* item = indexList_->currentItem()) emit indexList_->itemActivated(item);
  });
  auto openIndexItem = [this](QListWidgetItem* item) {
    const QStringList files = item->data(kFileRole).toStringList();
    // A word may be tied to several pages; the first one is opened.
    if (!files.isEmpty()) showTopic(files.front());
  };
  connect(indexList_, &QListWidget::itemActivated, this, openIndexItem);
  connect(indexList_, &QListWidget::itemClicked, this, openIndexItem);
  tabs_->addTab(indexPage, tr("&Index"));

  auto* searchPage = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(new QLabel(tr("Words to look for:")));
  auto* searchRow = new QHBoxLayout;
  searchEntry_ = new QLineEdit;
  auto* searchButton = new QPushButton(tr("&Find"));
  searchRow->addWidget(searchEntry_);
  searchRow->addWidget(searchButton);
  searchLayout->addLayout(searchRow);
  searchHits_ = new QListWidget;
  searchLayout->addWidget(searchHits_);
  connect(searchEntry_, &QLineEdit::returnPressed, this, &HelpWindow::runSearch);
  connect(searchButton, &QPushButton::clicked, this, &HelpWindow::runSearch);
  auto openHit = [this](QListWidgetItem* item) { showTopic(item->data(kFileRole).toString()); };
  connect(searchHits_, &QListWidget::itemActivated, this, openHit);
  connect(searchHits_, &QListWidget::itemClicked, this, openHit);
  tabs_->addTab(searchPage, tr("&Search"));

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
  splitter->addWidget(browser_);
  // Index 1 is the browser: it takes the extra width when the window grows.
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 640});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar);
  layout->addWidget(splitter);

  // The lists can be filled only now that their widgets exist, and the browser needs its
  // connections before the first page loads.
  buildContents();
  buildIndex();
  showTopic("Overview.htm");
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::buildContents() {
  for (const auto& [section, pages] : catalog_.contents()) {
    // A section heading gets no file name, which is why followTopicItem() ignores a click on it.
    auto* sectionItem = new QTreeWidgetItem(contents_, {section});
    sectionItem->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (const HelpTopic* t : pages) {
      auto* item = new QTreeWidgetItem(sectionItem, {t->title});
      item->setData(0, kFileRole, t->file);
      item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
  }
  contents_->expandAll();
}

void HelpWindow::buildIndex() {
  for (const auto& [word, files] : catalog_.index()) {
    auto* item = new QListWidgetItem(word, indexList_);
    item->setData(kFileRole, files);
  }
}

// Both the typed text and the words are folded before comparing. The first word in list order with
// that beginning is selected and scrolled to the top; without a match the selection stays where it
// was.
void HelpWindow::filterIndex(const QString& text) {
  const QString wanted = foldForSearch(text.trimmed());
  for (int i = 0; i < indexList_->count(); ++i) {
    if (foldForSearch(indexList_->item(i)->text()).startsWith(wanted)) {
      indexList_->setCurrentRow(i);
      indexList_->scrollToItem(indexList_->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

void HelpWindow::runSearch() {
  searchHits_->clear();
  const auto hits = catalog_.search(searchEntry_->text());
  for (const HelpSearchHit& h : hits) {
    auto* item = new QListWidgetItem(h.title, searchHits_);
    item->setData(kFileRole, h.file);
  }
  if (hits.isEmpty()) {
    auto* none = new QListWidgetItem(tr("No topic holds these words."), searchHits_);
    // This line stands for no page and carries no file name, so it is made neither selectable nor
    // enabled.
    none->setFlags(Qt::NoItemFlags);
  }
}

void HelpWindow::followTopicItem(QTreeWidgetItem* item) {
  const QString file = item->data(0, kFileRole).toString();
  if (!file.isEmpty()) showTopic(file);
}

void HelpWindow::showTopic(const QString& topic) {
  // A topic the catalog does not know falls back to the overview page, so a caller may pass a name
  // that has no page.
  const QString file = catalog_.topic(topic) ? topic : QString("Overview.htm");
  browser_->setSource(topicUrl(file));
}

void HelpWindow::showTab(HelpTab tab) {
  // The enum's value is used as the tab's position, so its order must match the order of the
  // addTab() calls: contents 0, index 1, search 2.
  tabs_->setCurrentIndex(static_cast<int>(tab));
  if (tab == HelpTab::Index) indexEntry_->setFocus();
  if (tab == HelpTab::Search) searchEntry_->setFocus();
}

QString HelpWindow::currentTopic() const { return browser_->source().fileName(); }

// Returns the open window or makes one. The reference is good only until that window closes,
// because WA_DeleteOnClose then deletes it; ask again instead of keeping it.
HelpWindow& helpWindow() {
  if (!instance()) {
    instance() = new HelpWindow;
    instance()->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *instance();
}

namespace {
// The first time it opens, the window fits inside the screen of the window in
// front, centred on it.
void placeOnScreen(HelpWindow& w) {
  if (w.isVisible() || w.property("placed").toBool()) return;
  // The mark lives on the window object, so hiding and showing keeps the operator's placement,
  // while a window built after a close is placed afresh.
  w.setProperty("placed", true);
  const QWidget* front = QApplication::activeWindow();
  QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // Room for the window manager's frame around it.
  const QSize size = w.size().boundedTo(room.size() - QSize(40, 80));
  // On a free area of 800 by 600 the limit is 760 by 520, so the initial 900 by 620 shrinks to
  // that; on 1920 by 1080 it stays as it is.
  w.resize(size);
  w.move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

void bringForward(HelpWindow& w) {
  // Placed before it is shown, so it does not jump on screen. Raising and activating matter when
  // it is already open behind another window.
  placeOnScreen(w);
  w.show();
  w.raise();
  w.activateWindow();
}
}  // namespace

void openHelp(const QString& topic) {
  HelpWindow& w = helpWindow();
  // The page is chosen before the window comes forward, so a window already open does not appear
  // with its former page first.
  w.showTopic(topic);
  bringForward(w);
}

void openHelpTab(HelpTab tab) {
  HelpWindow& w = helpWindow();
  // Only the tab changes: an open window keeps its page, and a new one shows the overview.
  w.showTab(tab);
  bringForward(w);
}

void closeHelp() {
  // Does nothing when no help window is open.
  if (instance()) instance()->close();
}

}  // namespace t4e::ui
