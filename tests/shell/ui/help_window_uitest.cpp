/*
 * Checks the help pages and the window that shows them. The catalog is tested by itself for
 * topics, contents, index and search; then the frame's Help commands are triggered and the tab and
 * page they lead to are compared. The help window is reached through helpWindow() and not owned by
 * a test, so cleanup() closes it after each one. The last test covers the keys that close it and
 * its place on the screen.
 */
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "shell/help_catalog.h"
#include "shell/ui/commands.h"
#include "shell/ui/child_window.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void cleanup() { closeHelp(); }

  void everyWindowHasItsTopic();
  void contentsIndexAndSearch();
  void helpMenuOpensTheStatedPages();
  void escapeAndCtrlWCloseItAndItOpensInsideTheScreen();
};

void HelpWindowTest::everyWindowHasItsTopic() {
  UiScratch scratch;
  const HelpCatalog catalog;
  // These two pages only have to exist; the topics gathered below must also have a title, a
  // section other than "General" and more than 200 characters of text.
  for (const char* topic : {"Overview.htm", "HowToUseHelp.htm"}) QVERIFY2(catalog.topic(topic), topic);
  // The topic of every window the shell opens, and of the frame's own dialogs.
  QStringList topics;
  for (const char* procedure : {"GetDataPath", "GovtGuides", "InternetGateways", "About"}) {
    // The window is created just to ask for its topic and is destroyed without being shown.
    std::unique_ptr<ProcedureWindow> w(commands().create(procedure));
    topics << w->helpTopic();
  }
  topics << "CreateNewDir.htm" << "Languages.htm" << "PrintSetup.htm";
  for (const QString& t : topics) {
    const HelpTopic* topic = catalog.topic(t);
    QVERIFY2(topic, qPrintable(t));
    QVERIFY2(!topic->title.isEmpty() && topic->section != "General", qPrintable(t));
    QVERIFY2(topic->plainText.size() > 200, qPrintable(t));
  }
}

void HelpWindowTest::contentsIndexAndSearch() {
  const HelpCatalog catalog;
  const auto contents = catalog.contents();
  QCOMPARE(contents.front().first, QString("Getting started"));
  QCOMPARE(contents.front().second.front()->file, QString("Overview.htm"));
  bool found = false;
  for (const auto& [word, files] : catalog.index())
    if (word == "data directory") found = files.contains("Datapath.htm");
  QVERIFY(found);
  // Every word must be in the page; case and accents do not matter.
  const auto hits = catalog.search("DATA directory");
  QVERIFY(!hits.isEmpty());
  QCOMPARE(hits.front().file, QString("Datapath.htm"));
  QVERIFY(!catalog.search("répertoire").isEmpty());
  // "directory" alone would find pages, as the first search shows; the second word, found nowhere
  // with it, empties the result.
  QVERIFY(catalog.search("directory zebra").isEmpty());
}

void HelpWindowTest::helpMenuOpensTheStatedPages() {
  UiScratch scratch;
  MainFrame frame;
  QVERIFY(frame.initialise());
  frame.show();
  // Looks the tabs up at each call, so no pointer is kept to a help window that may have been
  // replaced.
  auto tabs = [] { return helpWindow().findChild<QTabWidget*>(); };
  frame.action("help.contents")->trigger();
  QVERIFY(helpWindow().isVisible());
  QCOMPARE(tabs()->currentIndex(), int(HelpTab::Index));
  frame.action("help.search")->trigger();
  QCOMPARE(tabs()->currentIndex(), int(HelpTab::Search));
  frame.action("help.howto")->trigger();
  QCOMPARE(tabs()->currentIndex(), int(HelpTab::Contents));
  QCOMPARE(helpWindow().currentTopic(), QString("HowToUseHelp.htm"));

  // A search typed as the operator would opens the best page with a click.
  frame.action("help.search")->trigger();
  QWidget* searchPage = tabs()->currentWidget();
  auto* entry = searchPage->findChild<QLineEdit*>();
  QTest::keyClicks(entry, "internet gateway");
  // Return runs the search, and the best page is expected in the first row.
  QTest::keyClick(entry, Qt::Key_Return);
  auto* hits = searchPage->findChild<QListWidget*>();
  QVERIFY(hits->count() > 0);
  QCOMPARE(hits->item(0)->text(), QString("Internet Gateway"));
  // Emitting the signal stands for a click on the row, without working out its position.
  emit hits->itemClicked(hits->item(0));
  QCOMPARE(helpWindow().currentTopic(), QString("InternetGateways.htm"));
  QVERIFY(helpWindow().browser()->toPlainText().contains("Canada Revenue Agency"));
}

void HelpWindowTest::escapeAndCtrlWCloseItAndItOpensInsideTheScreen() {
  QWidget front;
  front.setGeometry(100, 100, 300, 200);
  front.show();
  QVERIFY(QTest::qWaitForWindowExposed(&front));
  // Each key gets its own round, with the plain window made active again before help opens.
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    QApplication::setActiveWindow(&front);
    openHelp("Overview.htm");
    // Closing may delete the window. The guarded pointer then turns null, which the wait below
    // accepts as closed.
    QPointer<HelpWindow> w = &helpWindow();
    QTRY_VERIFY(w->isVisible());
    QApplication::setActiveWindow(w);
    // The available area leaves out panels and task bars, so help has to open clear of those too.
    const QRect room = w->screen()->availableGeometry();
    QVERIFY2(room.contains(w->geometry()),
             qPrintable(QString("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    // Keys go to the widget with the focus, as they would for the operator, or to the window
    // itself when nothing has it.
    QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), keys);
    QTRY_VERIFY2(!w || !w->isVisible(), qPrintable(keys.toString()));
  }
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_uitest.moc"
