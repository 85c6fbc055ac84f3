#pragma once
#include <QWidget>
#include <memory>

#include "shell/help_catalog.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

// The help viewer: the topics of the shared help pages with a table of contents, an index and
// a search beside the page. One window for the whole program, apart from the
// frame so that it stays usable while a message box is up.
namespace t4e::ui {

enum class HelpTab { Contents, Index, Search };

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  HelpWindow();
  ~HelpWindow() override;

  void showTopic(const QString& topic);
  void showTab(HelpTab tab);
  QString currentTopic() const;
  QTextBrowser* browser() const { return browser_; }

 private:
  void buildContents();
  void buildIndex();
  void runSearch();
  void filterIndex(const QString& text);
  void followTopicItem(QTreeWidgetItem* item);

  HelpCatalog catalog_;
  QTabWidget* tabs_;
  QTreeWidget* contents_;
  QLineEdit* indexEntry_;
  QListWidget* indexList_;
  QLineEdit* searchEntry_;
  QListWidget* searchHits_;
  QTextBrowser* browser_;
};

// The program's help window, made on first use.
HelpWindow& helpWindow();
// Opens the help window on a topic ("Datapath.htm") and brings it forward.
void openHelp(const QString& topic);
// Opens the help window on one of its three tabs (Help menu items).
void openHelpTab(HelpTab tab);
// Closes and deletes the help window, if there is one (the frame's close).
void closeHelp();

}  // namespace t4e::ui
