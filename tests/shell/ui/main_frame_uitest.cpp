#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QThread>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "print_server.h"
#include "records/storage.h"
#include "shell/current_printer.h"
#include "shell/globals.h"
#include "shell/ini_file.h"
#include "shell/settings.h"
#include "shell/ui/child_window.h"
#include "shell/ui/commands.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/splash_window.h"
#include "maintenance/ui/payer_status.h"
#include "records/data_directory.h"
#include "shell/ui/status_report.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {
// A window of a procedure whose real window another part of the program builds;
// it can hold an unsaved change that it saves when asked to close.
class TestWindow : public ProcedureWindow {
 public:
  // The procedure name serves as window title and, with ".htm" added, as help topic.
  explicit TestWindow(const QString& procedure) : ProcedureWindow(procedure, procedure + ".htm") {
    setWindowTitle(procedure);
    entry = new QLineEdit(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(entry);
  }
  QLineEdit* entry;
  bool unsaved = false;
  // Points to a bool of the test, not owned here. The result is kept outside the window so that it
  // can still be read once the window has closed, and the bool must live until then.
  bool* savedFlag = nullptr;

 protected:
  // Agrees to close, and notes a save when there is an unsaved change and a flag to set. With
  // unsaved true and the flag pointing at a false bool, closing turns that bool true.
  bool canClose() override {
    if (unsaved && savedFlag) *savedFlag = true;  // the form's save on closing
    return true;
  }
};

// The names must match those the menu commands ask for. InternetGateways, GovtGuides, GetDataPath
// and About are not listed although tests open them: those windows are registered elsewhere.
const QStringList kLaterProcedures = {
    "Preferences", "TransferWinData", "TransferOldWinData", "ImportSpecialData", "ImportCsvData", "BrowsePayers",
    "BrowseT4Edata", "BrowseOperators", "PrintT4ESlips", "MailPayerLabels", "MailRecipientLabels",
    "RptAuditT4E", "RptRecon", "RptPayerStatus", "RptEmployeeList", "UpdateTransmitter",
    "RevCanFilingRun"};

void registerTestWindows() {
  // The name is captured by value because the factory is called long after the loop has ended. It
  // makes a new window per call, which lets one command open several.
  for (const QString& p : kLaterProcedures) commands().add(p, [p] { return new TestWindow(p); });
}

// The registry outlives a test, so the factories are taken out again rather than left for the next
// one.
void unregisterTestWindows() {
  for (const QString& p : kLaterProcedures) commands().remove(p);
}

int openWindows(const MainFrame& f) {
  int n = 0;
  // A closed child can stay in the list, hidden, until it is deleted, so hidden ones are skipped.
  // Minimised windows are not hidden and still count.
  for (QMdiSubWindow* s : f.mdiArea()->subWindowList())
    if (!s->isHidden()) ++n;
  return n;
}

// Works through a session of its own that ends on return, so the record is on file before a frame
// starts. A failing QVERIFY leaves just this helper: the test is marked as failed but runs on.
void addOperator(const QString& name) {
  Session s;
  File<User> users(s, kUsersFile);
  QVERIFY(users.open().ok());
  users.prime();
  users->USERNAME = name;
  QVERIFY(users.insert().ok());
}
}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT
 private slots:
  // Several tests close the frame, the last window open; without this, Qt would take that as a
  // request to quit the application.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  void init() {
    scratch_ = std::make_unique<UiScratch>();
    registerTestWindows();
  }
  // The frame goes first, while the registry and the scratch data its windows may use still exist;
  // the scratch environment goes last.
  void cleanup() {
    frame_.reset();
    closeHelp();
    unregisterTestWindows();
    scratch_.reset();
  }

  void startsInEnglishWithTheSettingsInForce();
  void menuTextsAtStartAfterFrenchAndBack();
  void brandingChangesTheAboutItemInEveryState();
  void employeesNeedAPayer();
  void commandsSetSelectModeAndOpenAWindowEachTime();
  void itemsWaitForTheirWindows();
  void windowPositionsSurviveARestart();
  void splashOpensOperatorsWhenNoneOnFile_data();
  void splashOpensOperatorsWhenNoneOnFile();
  void fatalMessageEndsThroughTheFramesClose();
  void windowThatStaysOpenStopsExit();
  void exitAnswersAWaitingFormFirst();
  void editCommandsWorkOnTheFocusedEntry();
  void arrangeIconsLinesUpMinimisedWindows();
  // With printers first: the toolkit keeps the first list of printers it shows.
  void printSetupWithPrintersMakesTheChosenOneCurrent();
  void printSetupChoosesTheCurrentPrinter();
  void workerThreadReportsThroughTheWindowThread();
  void f1OpensTheTopicOfTheFocusedWindow();
  void statusZonesAreMadeAgainInTheNewLanguage();
  void splashStaysCentredOnTheFrame();

 private:
  // Returns a reference, so it cannot use QVERIFY, which leaves with a plain return; a frame that
  // does not initialise ends the run through qFatal. A second call builds the new frame before the
  // old one is dropped, so a test that restarts resets frame_ first.
  MainFrame& startFrame() {
    frame_ = std::make_unique<MainFrame>();
    if (!frame_->initialise()) qFatal("the frame did not start");
    frame_->show();
    if (!QTest::qWaitForWindowExposed(frame_.get())) qWarning("frame not exposed");
    return *frame_;
  }
  // The text as set, with its & marker, so the comparisons cover the access key too.
  QString text(const QString& id) { return frame_->action(id)->text(); }

  // Declared before frame_, so it would also be destroyed after it, the same order as in
  // cleanup().
  std::unique_ptr<UiScratch> scratch_;
  std::unique_ptr<MainFrame> frame_;
};

void MainFrameTest::startsInEnglishWithTheSettingsInForce() {
  // Written before startFrame(), since the point is what a starting frame makes of it.
  IniFile ini(scratch_->sharedSettingsFile());
  ini.write("Global", "Language", 1);  // French last time: the start is English all the same
  MainFrame& f = startFrame();
  const GlobalValues g = G();
  QCOMPARE(g.language, uint8_t(0));
  QCOMPARE(g.lookupName, QString("English.TPS"));
  QCOMPARE(g.defaultProv, QString("BC"));
  QCOMPARE(g.defaultProvPDL, 183);
  QCOMPARE(f.windowTitle(), QString("T4E - 2012"));
  QCOMPARE(text("file.import"), QString("&Import 2011 Data"));
  QCOMPARE(text("help.about"), QString("&About Vemba ..."));
  // chopped(1) takes off the closing separator: a scratch path "/tmp/x/" is shown as "/tmp/x". The
  // settings entry checked below keeps it.
  QCOMPARE(f.statusText(StatusZone::Place), "Data Dir = " + scratch_->path().chopped(1));
  // The data directory is written back on the first start.
  QCOMPARE(ini.text("Initialization", "DataPathSLX12"), scratch_->path());
  // 0 stands for no current operator; none has been put on file here.
  QCOMPARE(g.user, 0);
}

void MainFrameTest::menuTextsAtStartAfterFrenchAndBack() {
  // Three texts per entry, because English after a switch is not the English of the start:
  // "&Preferences" comes back as "P&references", and "T4E &Employees" as "T4 &Employees". Folding
  // the two columns into one would lose that.
  struct Row {
    const char* id;
    QString start, english, french;
  };
  // The texts of every entry at start-up, after a switch to English and in French.
  const QList<Row> rows = {
      {"file", "&File", "&File", "&Fichier"},
      {"file.language", "&Français", "&Français", "&English"},
      {"file.datapath", "&Datapath", "&Datapath", "&Chemin de données"},
      {"file.preferences", "&Preferences", "P&references", "&Préférences"},
      {"file.copyPayer", "&Copy Payer Data", "&Copy Payer Data", "&Copier données - payeur "},
      {"file.import", "&Import 2011 Data", "&Import 2011 Data", "&Importer données - 2011"},
      {"file.importSpecial", "Import &Special Data", "Import &Special Data", "Import &Special Data"},
      {"file.importCsv", "Import CS&V Data", "Import CS&V Data", "Importer des données CS&V"},
      {"file.printSetup", "&Print Setup ...", "&Print Setup ...", "&Configurer imprimante ..."},
      {"file.exit", "E&xit", "E&xit", "&Quitter"},
      {"edit", "&Edit", "&Edit", "&Modifier"},
      {"edit.cut", "Cu&t", "Cu&t", "Co&uper"},
      {"edit.copy", "&Copy", "&Copy", "&Copier"},
      {"edit.paste", "&Paste", "&Paste", "&Co&ller"},
      {"browse", "&Browse", "&Browse", "&Parcourir"},
      {"browse.payers", "&Payers", "&Payers", "&Payeurs"},
      {"browse.employees", "T4E &Employees", "T4 &Employees", "T4 &employés"},
      {"browse.operators", "&Operators", "&Operators", "&Opérateurs"},
      {"forms", "&Forms", "&Forms", "&Formulaires"},
      {"forms.t4e", "&T4E", "&T4E", "&T4E"},
      {"forms.t4e.payers", "Slips - Select &Payers", "Slips - Select &Payers", "Feuillet - choisir pa&yeurs"},
      {"forms.t4e.individuals", "Slips - Select &Individuals", "Slips - Select &Individuals",
       "Feuillet - choisir &particuliers"},
      {"forms.labels", "&Mailing Labels", "&Mailing Labels", "&Étiquettes d'adresse"},
      {"forms.labels.payers", "Payer &Address", "Payer &Address", "&Adresse des payeurs"},
      {"forms.labels.byPayer", "Recipients - Select &Payers", "Employees - Select &Payers",
       "Employés - choisir &payeurs"},
      {"forms.labels.individuals", "Recipients - Select &Individuals", "Employees - Select &Individuals",
       "Employés - choisir &particuliers"},
      {"reports", "&Reports", "&Reports", "&Rapports"},
      {"reports.audit", "T4E &Audit", "T4E &Audit", "T4E &Audit"},
      {"reports.recon", "&Reconciliations", "&Reconciliations", "&Réconciliations"},
      {"reports.recon.name", "Ordered by &Name", "Ordered by &Name", "En ordre &nom"},
      {"reports.recon.id", "Ordered by &Identifier", "Ordered by &Identifier", "En ordre &code de tri"},
      {"reports.status", "&Payer Status", "&Payer Status", "Condition des &payeurs"},
      {"reports.status.name", "&T4E - Ordered by Name", "&T4E - Ordered by Name", "&T4E - en ordre &nom"},
      {"reports.status.id", "&T4E - Ordered by Identifier", "&T4E - Ordered by Identifier",
       "&T4E - en ordre &code de tri"},
      {"reports.list", "&Employee List", "&Employee List", "&Liste des employés"},
      {"reports.list.name", "Ordered by &Name", "Ordered by &Name", "En ordre &nom"},
      {"reports.list.id", "Ordered by &Identifier", "Ordered by &Identifier", "En ordre &code de tri"},
      {"internet", "&Internet", "&Disk file", "&Fichier sur disque"},
      {"internet.transmitter", "&Transmitter", "&Transmitter", "&Transmetteur"},
      {"internet.filing", "Make RevCan &T4E file", "Make RevCan &T4E disk", "Faire la disquette &T4E"},
      {"internet.gateway", "Internet &Gateway", "Internet &Gateway", "Internet &Gateway"},
      {"window", "&Window", "&Window", "&Fenêtre"},
      {"window.tile", "T&ile", "T&ile", "&Mosaique"},
      {"window.cascade", "&Cascade", "&Cascade", "&Cascade"},
      {"window.arrange", "&Arrange Icons", "&Arrange Icons", "&Aligner icônes"},
      {"help", "&Help", "&Help", "&Aide"},
      {"help.contents", "&Contents", "&Contents", "&Contenu"},
      {"help.search", "&Search for Help On...", "&Search for Help On ...", "&Recherche dans l'aide ..."},
      {"help.howto", "&How to Use Help", "&How to Use Help", "&Comment utiliser l'aide"},
      {"help.guides", "&Government Guides", "&Government Guides", "&Guides officiels"},
      {"help.about", "&About Vemba ...", "About &Vemba ...", "À &propos Vemba ..."},
  };
  MainFrame& f = startFrame();
  IniFile ini(scratch_->sharedSettingsFile());
  // QCOMPARE stops at the first row that differs and prints the two texts, not the id; look the
  // text up in the table to find the entry.
  for (const Row& r : rows) QCOMPARE(text(r.id), r.start);
  QCOMPARE(f.action("file.datapath")->statusTip(), QString("Select the data directory"));

  f.runCommand("internet.gateway");
  // Kept to look at the same window again after the switch. That works because a further gateway
  // command opens another window instead of replacing this one.
  QMdiSubWindow* englishWindow = f.mdiArea()->activeSubWindow();
  QCOMPARE(englishWindow->widget()->windowTitle(), QString("InternetGateway"));

  // One action switches both ways, English to French here and back further down, so the order of
  // the three passes over the table is fixed.
  f.action("file.language")->trigger();
  for (const Row& r : rows) QCOMPARE(text(r.id), r.french);
  QCOMPARE(G().language, uint8_t(1));
  QCOMPARE(G().lookupName, QString("French.TPS"));
  QCOMPARE(ini.number("Global", "Language"), 1);
  QVERIFY(f.statusText(StatusZone::Place).startsWith("Répertoire = "));
  QCOMPARE(f.action("file.exit")->statusTip(), QString("Quitter ce logiciel"));
  // The default locale has to follow the switch as well, not just the texts.
  QCOMPARE(QLocale().language(), QLocale::French);
  // The window open before the switch keeps its texts; the next one is French.
  QCOMPARE(englishWindow->widget()->windowTitle(), QString("InternetGateway"));
  f.runCommand("internet.gateway");
  QCOMPARE(f.mdiArea()->activeSubWindow()->widget()->windowTitle(), QString("Passerelle Internet"));

  f.action("file.language")->trigger();
  for (const Row& r : rows) QCOMPARE(text(r.id), r.english);
  QCOMPARE(ini.number("Global", "Language"), 0);
  QVERIFY(f.statusText(StatusZone::Place).startsWith("Data Dir = "));
  f.runCommand("internet.gateway");
  QCOMPARE(f.mdiArea()->activeSubWindow()->widget()->windowTitle(), QString("InternetGateway"));
}

void MainFrameTest::brandingChangesTheAboutItemInEveryState() {
  // Has to be in the settings file before the frame starts, because the first text is checked
  // without a language switch. Unlike the usual text of this entry, whose access key moves after a
  // switch and back, this one reads the same at the start and after the return to English.
  IniFile(scratch_->sharedSettingsFile()).write("Global", "Quor", 1);
  MainFrame& f = startFrame();
  QCOMPARE(text("help.about"), QString("About &Quor ..."));
  f.action("file.language")->trigger();
  QCOMPARE(text("help.about"), QString("À &propos de Quor ..."));
  f.action("file.language")->trigger();
  QCOMPARE(text("help.about"), QString("About &Quor ..."));
}

void MainFrameTest::employeesNeedAPayer() {
  MainFrame& f = startFrame();
  {
    // The inner block gives this box a set of answers of its own, so the count starts at zero and
    // the French block below begins afresh.
    MessageBoxAnswers answers({QMessageBox::Ok});
    f.action("browse.employees")->trigger();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, QString("Payer Required"));
    QCOMPARE(answers.last().text,
             QString("Before you can proceed,\nyou must select a payer.\nSee the menu item  Browse -- Payer."));
    QCOMPARE(answers.last().icon, QMessageBox::Warning);
    QCOMPARE(openWindows(f), 0);
  }
  f.action("file.language")->trigger();
  {
    MessageBoxAnswers answers({QMessageBox::Ok});
    f.action("browse.employees")->trigger();
    QCOMPARE(answers.last().caption, QString("Payeur requis"));
    QCOMPARE(answers.last().text,
             QString("Avant de procéder,\nvous devez choisir un payeur.\nVoir le point du menu Parcourir -- Payeur."));
    QCOMPARE(openWindows(f), 0);
  }
  // No payer 7 is on file: a current payer number other than 0 is enough for the command to open
  // its window.
  globals().update([](GlobalValues& g) { g.currentPayer = 7; });
  f.action("browse.employees")->trigger();
  QCOMPARE(openWindows(f), 1);
  QCOMPARE(f.mdiArea()->activeSubWindow()->widget()->objectName(), QString("BrowseT4Edata"));
}

void MainFrameTest::commandsSetSelectModeAndOpenAWindowEachTime() {
  struct Row {
    const char* id;
    const char* procedure;
    int mode;  // 0: the command leaves G:SelectMode alone
  };
  // browse.employees is left out because it needs a current payer; employeesNeedAPayer() covers
  // it.
  const QList<Row> rows = {
      {"forms.t4e.payers", "PrintT4ESlips", 2},       {"forms.t4e.individuals", "PrintT4ESlips", 1},
      {"forms.labels.byPayer", "MailRecipientLabels", 2},
      {"forms.labels.individuals", "MailRecipientLabels", 1},
      {"reports.audit", "RptAuditT4E", 1},            {"reports.recon.name", "RptRecon", 1},
      {"reports.recon.id", "RptRecon", 2},            {"reports.status.name", "RptPayerStatus", 1},
      {"reports.status.id", "RptPayerStatus", 2},     {"reports.list.name", "RptEmployeeList", 1},
      {"reports.list.id", "RptEmployeeList", 2},      {"forms.labels.payers", "MailPayerLabels", 0},
      {"browse.payers", "BrowsePayers", 0},           {"browse.operators", "BrowseOperators", 0},
      {"file.preferences", "Preferences", 0},         {"file.copyPayer", "TransferWinData", 0},
      {"file.import", "TransferOldWinData", 0},       {"file.importSpecial", "ImportSpecialData", 0},
      {"file.importCsv", "ImportCsvData", 0},
      {"internet.transmitter", "UpdateTransmitter", 0}, {"internet.filing", "RevCanFilingRun", 0},
      {"internet.gateway", "InternetGateways", 0},    {"help.guides", "GovtGuides", 0},
      {"file.datapath", "GetDataPath", 0},            {"help.about", "About", 0},
  };
  MainFrame& f = startFrame();
  int expected = 0;
  for (const Row& r : rows) {
    for (int start = 0; start < 2; ++start) {  // each start opens a window of its own
      // 9 is neither of the modes a command sets, so it shows whether the value was touched:
      // "forms.t4e.payers" must turn it into 2, while "browse.payers" must leave 9.
      globals().update([](GlobalValues& g) { g.selectMode = 9; });
      f.action(r.id)->trigger();
      // Nothing is closed in between, so the count climbs by two for a row: 6 windows are open
      // after the third. A command that brought an old window to the front instead of opening one
      // would fail here.
      ++expected;
      QCOMPARE(G().selectMode, uint8_t(r.mode ? r.mode : 9));
      QCOMPARE(openWindows(f), expected);
      auto* w = qobject_cast<ProcedureWindow*>(f.mdiArea()->activeSubWindow()->widget());
      QVERIFY(w);
      QCOMPARE(w->procedure(), QString(r.procedure));
    }
  }
}

void MainFrameTest::itemsWaitForTheirWindows() {
  // Removed before the frame exists, so the items must come up disabled at the start. cleanup()
  // removes the name again after it is added back below.
  commands().remove("RptRecon");
  MainFrame& f = startFrame();
  QVERIFY(!f.action("reports.recon.name")->isEnabled());
  QVERIFY(!f.action("reports.recon.id")->isEnabled());
  // A command whose window is registered stays enabled, and so does Exit, which opens none.
  QVERIFY(f.action("file.datapath")->isEnabled());
  QVERIFY(f.action("file.exit")->isEnabled());
  // The item must become usable while the frame is running, without a restart.
  commands().add("RptRecon", [] { return new TestWindow("RptRecon"); });
  QVERIFY(f.action("reports.recon.name")->isEnabled());
}

void MainFrameTest::windowPositionsSurviveARestart() {
  const QRect frameRect(40, 30, 700, 500);
  const QRect childRect(25, 15, 420, 180);
  {
    MainFrame& f = startFrame();
    f.setGeometry(frameRect);
    f.action("help.guides")->trigger();
    f.mdiArea()->activeSubWindow()->setGeometry(childRect);
    // Closing is what stores the positions, the frame's and that of the child still open in it;
    // destroying the frame without close() would not test this.
    QVERIFY(f.close());
  }
  // The old frame must be gone before the new one is built; startFrame() alone would have both
  // alive for a moment.
  frame_.reset();
  MainFrame& f = startFrame();
  QCOMPARE(f.geometry(), frameRect);
  f.action("help.guides")->trigger();
  QCOMPARE(f.mdiArea()->activeSubWindow()->geometry(), childRect);
  // Only the presence of an entry under each name is checked here; the values were compared
  // through the windows above.
  WindowPlacement p;
  QVERIFY(readWindowPlacement("GovtGuides", &p));
  QVERIFY(readWindowPlacement("Main", &p));
}

void MainFrameTest::splashOpensOperatorsWhenNoneOnFile_data() {
  QTest::addColumn<QStringList>("operators");
  QTest::addColumn<bool>("listOpens");
  QTest::addColumn<int>("currentUser");
  QTest::addColumn<bool>("byCommand");  // closed by the first menu command, else by a click
  // Opening the list depends on there being no operator at all. With exactly one, that one becomes
  // current (number 1, the first record); with two the choice is left open and the current
  // operator stays 0.
  QTest::newRow("none on file") << QStringList{} << true << 0 << false;
  QTest::newRow("none on file, first command") << QStringList{} << true << 0 << true;
  QTest::newRow("one on file becomes current") << QStringList{"Ann"} << false << 1 << false;
  QTest::newRow("two on file, none current") << QStringList{"Ann", "Bob"} << false << 0 << false;
}

void MainFrameTest::splashOpensOperatorsWhenNoneOnFile() {
  QFETCH(QStringList, operators);
  QFETCH(bool, listOpens);
  QFETCH(int, currentUser);
  QFETCH(bool, byCommand);
  // Added before the frame initialises, because that is when the current operator is decided, as
  // the check on G().user shows.
  for (const QString& name : operators) addOperator(name);
  // startFrame() is not used here: it shows the frame without the splash.
  frame_ = std::make_unique<MainFrame>();
  QVERIFY(frame_->initialise());
  QCOMPARE(G().user, currentUser);
  frame_->showWithSplash();
  // A QPointer becomes null when its object is deleted, so the wait below ends when the splash is
  // really gone, not merely hidden.
  QPointer<SplashWindow> splash = frame_->splash();
  QVERIFY(splash && splash->isVisible());
  QCOMPARE(openWindows(*frame_), 0);
  if (byCommand) frame_->action("help.about")->trigger();
  else QTest::mouseClick(splash, Qt::LeftButton);
  QTRY_VERIFY(!splash);
  // With none on file and the About command: 1 list + 1 About window = 2. With two operators and a
  // click: 0. The names are checked after this because the number does not tell which windows
  // opened.
  QCOMPARE(openWindows(*frame_), (listOpens ? 1 : 0) + (byCommand ? 1 : 0));
  QStringList opened;
  for (QMdiSubWindow* sub : frame_->mdiArea()->subWindowList()) opened << sub->widget()->objectName();
  QCOMPARE(opened.contains("BrowseOperators"), listOpens);
}

void MainFrameTest::fatalMessageEndsThroughTheFramesClose() {
  MainFrame& f = startFrame();
  bool saved = false;
  // One window with an unsaved change and one without, so the close has to pass through a save and
  // still reach the rest.
  auto* form = new TestWindow("BrowsePayers");
  form->unsaved = true;
  form->savedFlag = &saved;
  f.open(form);
  f.open(new TestWindow("RptRecon"));
  f.action("help.contents")->trigger();  // the help window goes with the frame
  QPointer<HelpWindow> help = &helpWindow();
  QVERIFY(help->isVisible());

  // Filled in by hand, so no damaged data file is needed; the message kind makes it a fatal one
  // that ends the program.
  Status fatal;
  fatal.message = msg::AccessError;
  fatal.file = "T4EP120.TPS";
  fatal.errorText = "file is not a database";
  MessageBoxAnswers answers({QMessageBox::Ok});
  // Comes back once the box is answered. The frame may close a little later, from the event loop,
  // hence the wait for it to disappear.
  reportStatus(fatal);
  QCOMPARE(answers.count(), 1);
  QCOMPARE(answers.last().caption, QString("File Access Error"));
  QVERIFY(answers.last().text.endsWith("Press OK to end this application"));
  QTRY_VERIFY(!f.isVisible());
  QVERIFY(saved);  // the other window's record was saved, not dropped
  QCOMPARE(openWindows(f), 0);
  WindowPlacement p;
  // Placement is stored when the frame closes, so finding it shows that the program ended through
  // the normal close.
  QVERIFY(readWindowPlacement("Main", &p));
  QTRY_VERIFY(!help);
}

void MainFrameTest::windowThatStaysOpenStopsExit() {
  class StayingWindow : public TestWindow {
   public:
    StayingWindow() : TestWindow("BrowsePayers") {}
    // One refusal must be enough to keep both the frame and this window open.
    bool canClose() override { return false; }
  };
  MainFrame& f = startFrame();
  f.open(new StayingWindow);
  f.action("file.exit")->trigger();
  QVERIFY(f.isVisible());
  QCOMPARE(openWindows(f), 1);
}

void MainFrameTest::exitAnswersAWaitingFormFirst() {
  MainFrame& f = startFrame();
  auto* list = new TestWindow("BrowsePayers");
  f.open(list);
  // QDialog::Rejected is 0, so -1 tells a form that was never answered from one that was
  // cancelled.
  int result = -1;
  bool otherWindowsUsable = false;
  // exec() does not return until the form is answered. Started from a timer, it runs inside the
  // event loop of the QTRY_VERIFY below, and the test can go on waiting for the frame.
  QTimer::singleShot(0, [&] {
    ProcedureDialog form("UpdatePayer", "UpdatePayer.htm", list);
    // Fires while form.exec() is waiting. Exit must then reject the form, so that exec() returns,
    // before the frame can finish closing.
    QTimer::singleShot(50, [&] {
      // No modal widget may be active: the form is waited for, yet the other windows stay usable,
      // which is how Exit can be chosen at all.
      otherWindowsUsable = QApplication::activeModalWidget() == nullptr;
      f.action("file.exit")->trigger();
    });
    result = form.exec();
  });
  QTRY_VERIFY(!f.isVisible());
  QVERIFY(otherWindowsUsable);
  QCOMPARE(result, int(QDialog::Rejected));
  QCOMPARE(openWindows(f), 0);
}

void MainFrameTest::editCommandsWorkOnTheFocusedEntry() {
  MainFrame& f = startFrame();
  auto* w = new TestWindow("BrowsePayers");
  f.open(w);
  // The edit commands act on the widget with the focus, and focusWidget() finds one only in an
  // active window; the check below waits until it is the entry.
  QApplication::setActiveWindow(&f);
  w->entry->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->entry));
  w->entry->setText("Payroll office");
  // Seven characters from the start select "Payroll". Cutting them leaves " office" with its
  // leading space, and pasting at the end gives " officePayroll".
  w->entry->setSelection(0, 7);
  f.action("edit.copy")->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QString("Payroll"));
  f.action("edit.cut")->trigger();
  QCOMPARE(w->entry->text(), QString(" office"));
  // Placed explicitly so that the paste position does not depend on where the cut left the cursor.
  w->entry->setCursorPosition(w->entry->text().size());
  f.action("edit.paste")->trigger();
  QCOMPARE(w->entry->text(), QString(" officePayroll"));
}

void MainFrameTest::arrangeIconsLinesUpMinimisedWindows() {
  MainFrame& f = startFrame();
  QList<QMdiSubWindow*> subs;
  for (int i = 0; i < 3; ++i) subs << f.open(new TestWindow("BrowsePayers"));
  // The two windows to be minimised start at scattered places, so lining them up has to move them.
  // The one between them stays open and must not take a slot in the row.
  subs[0]->move(300, 40);
  subs[2]->move(120, 200);
  subs[0]->showMinimized();
  subs[2]->showMinimized();
  f.action("window.arrange")->trigger();
  const int bottom = f.mdiArea()->viewport()->height();
  // QRect::bottom() is y + height - 1, so 1 is added to get the edge that should meet the bottom
  // of the area.
  QCOMPARE(subs[0]->geometry().bottom() + 1, bottom);
  QCOMPARE(subs[2]->geometry().bottom() + 1, bottom);
  QCOMPARE(subs[0]->x(), 0);
  // The second icon starts where the first one ends, with no gap and no slot kept for the open
  // window.
  QCOMPARE(subs[2]->x(), subs[0]->width());
  QVERIFY(!subs[1]->isMinimized());
}

void MainFrameTest::printSetupChoosesTheCurrentPrinter() {
  MainFrame& f = startFrame();
  // Without printers is the case under test, so a machine that has one cannot run it.
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed here");
  // Without any printer the set-up says so, in the interface language, instead
  // of offering an empty list; the current printer stays as it was.
  bool dialogOpened = false;
  // No dialog should come up. If one does, it is rejected and noted, and the test fails at the end
  // instead of hanging.
  whenDialogOpens<QPrintDialog>([&](QPrintDialog* d) {
    dialogOpened = true;
    d->reject();
  });
  // A name no printer has, so that any change made by the set-up would show in the last check.
  setCurrentPrinterName("no such printer");
  for (int language : {0, 1}) {
    if (language == 1) f.action("file.language")->trigger();
    MessageBoxAnswers answers({QMessageBox::Ok});
    f.action("file.printSetup")->trigger();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.last().caption, language ? QString("Configurer l'imprimante") : QString("Print Setup"));
    QVERIFY2(answers.last().text.startsWith(language ? QString::fromUtf8("Aucune imprimante n'est installée")
                                                     : QString("No printer is installed")),
             qPrintable(answers.last().text));
  }
  f.action("file.language")->trigger();  // back to English
  QVERIFY(!dialogOpened);
  QCOMPARE(currentPrinterName(), QString("no such printer"));
}

void MainFrameTest::printSetupWithPrintersMakesTheChosenOneCurrent() {
  // A print server of the test's own with two queues: the set-up lists them, and
  // the one chosen becomes the program's current printer; Cancel keeps the old one.
  test::PrintServer server;
  // Queues are added only once the server runs. Where it cannot run, the test is skipped with the
  // server's own reason rather than failed.
  if (!server.running() || !server.addQueue("Office") || !server.addQueue("Labels"))
    QSKIP(qPrintable(server.skipReason()));
  MainFrame& f = startFrame();
  setCurrentPrinterName("Office");
  // Cancel comes first, while "Office" is still current: after an accepted "Labels", a Cancel that
  // wrongly took the choice would go unnoticed.
  for (bool accept : {false, true}) {
    QStringList listed;
    whenDialogOpens<QPrintDialog>([&](QPrintDialog* d) {
      // Qt offers no accessor for this box; "printers" is the object name it has inside Qt's own
      // dialog, so a Qt that names it otherwise breaks this lookup.
      auto* printers = d->findChild<QComboBox*>("printers");
      QVERIFY(printers);
      for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
      // "Labels" is picked in both passes, so the way the dialog is closed is the one difference
      // between them.
      printers->setCurrentIndex(printers->findText("Labels"));
      accept ? d->accept() : d->reject();
    });
    f.action("file.printSetup")->trigger();
    QVERIFY2(listed.contains("Office") && listed.contains("Labels"), qPrintable(listed.join(", ")));
    QCOMPARE(currentPrinterName(), QString(accept ? "Labels" : "Office"));
  }
  // Beside the queues, a PDF file, in both languages; chosen, it is the current
  // destination and the set-up shows it chosen when it opens again.
  for (int language : {0, 1}) {
    if (language) f.action("file.language")->trigger();
    const QString pdfFile = language ? "Fichier PDF" : "PDF file";
    QString shown;
    whenDialogOpens<QPrintDialog>([&](QPrintDialog* d) {
      auto* printers = d->findChild<QComboBox*>("printers");
      // Read before a new choice is made, so it is what the set-up showed on opening. In the
      // French pass that must be the PDF entry chosen in the English pass, under its French name.
      shown = printers->currentText();
      printers->setCurrentIndex(printers->findText(pdfFile));
      d->accept();
    });
    f.action("file.printSetup")->trigger();
    // The name kept for the PDF destination is the same in both languages; only the text in the
    // list is translated.
    QCOMPARE(currentPrinterName(), QString(kPdfFilePrinter));
    if (language) QCOMPARE(shown, pdfFile);
  }
  f.action("file.language")->trigger();
  // The current printer is not part of the frame, so it is cleared here instead of being left set
  // for the tests that follow.
  setCurrentPrinterName({});
}

void MainFrameTest::workerThreadReportsThroughTheWindowThread() {
  startFrame();
  Status duplicate;
  duplicate.message = msg::DuplicateKey;
  duplicate.value = "PYR:KeySumName";
  MessageBoxAnswers answers({QMessageBox::Ok});
  // The box has to appear on the window thread although the report comes from another one. The
  // wait must therefore keep events running, as QTRY_VERIFY does; a plain worker->wait() would
  // block the thread that has to show the box.
  std::unique_ptr<QThread> worker(QThread::create([&] { reportStatus(duplicate); }));
  worker->start();
  QTRY_VERIFY(worker->isFinished());
  // Read after the worker has ended, so the report has been dealt with by then.
  QCOMPARE(answers.count(), 1);
  QCOMPARE(answers.last().caption, QString("Duplicate Key Error"));
}

void MainFrameTest::f1OpensTheTopicOfTheFocusedWindow() {
  MainFrame& f = startFrame();
  QApplication::setActiveWindow(&f);
  f.action("internet.gateway")->trigger();
  QWidget* gateway = f.mdiArea()->activeSubWindow()->widget();
  // F1 goes to the window with the focus, so the topic expected is the gateway's and not the
  // frame's.
  gateway->setFocus();
  QTest::keyClick(gateway, Qt::Key_F1);
  QTRY_VERIFY(helpWindow().isVisible());
  QCOMPARE(helpWindow().currentTopic(), QString("InternetGateways.htm"));
}

void MainFrameTest::statusZonesAreMadeAgainInTheNewLanguage() {
  MainFrame& f = startFrame();
  // Never stored on file: the status texts come from the record handed to makePayerCurrent(). The
  // value "2" set below is the one shown as AMENDED, or MODIFIÉ in French.
  Payer p;
  p.AUTOINC = 7;
  p.SLIPNAME_01 = "Beta Holdings";
  p.DATAORGAMCXL = "2";
  makePayerCurrent(p);
  QCOMPARE(f.statusText(StatusZone::Payer), QString("Type = AMENDED"));
  QCOMPARE(f.statusText(StatusZone::Place), QString("Payer = Beta Holdings"));
  // The zones are not set again by the test. The frame has to make the texts anew by itself when
  // the language changes.
  f.action("file.language")->trigger();
  QCOMPARE(f.statusText(StatusZone::Payer), QString::fromUtf8("Type = MODIFIÉ"));
  QCOMPARE(f.statusText(StatusZone::Place), QString("Payeur = Beta Holdings"));
  f.action("file.language")->trigger();
  QCOMPARE(f.statusText(StatusZone::Payer), QString("Type = AMENDED"));
  QCOMPARE(f.statusText(StatusZone::Place), QString("Payer = Beta Holdings"));
  // Without a current payer the place zone names the data directory, in each language.
  f.setStatusText(StatusZone::Place, [] { return dataDirectoryStatusText(); });
  f.action("file.language")->trigger();
  QCOMPARE(f.statusText(StatusZone::Place), dataDirectoryStatusText(1));
  f.action("file.language")->trigger();
  QCOMPARE(f.statusText(StatusZone::Place), dataDirectoryStatusText(0));
}

void MainFrameTest::splashStaysCentredOnTheFrame() {
  frame_ = std::make_unique<MainFrame>();
  QVERIFY(frame_->initialise());
  // Set before the splash is shown, so the first check is against a known place.
  frame_->setGeometry(60, 40, 700, 500);
  frame_->showWithSplash();
  QPointer<SplashWindow> splash = frame_->splash();
  QVERIFY(splash && splash->isVisible());
  auto centred = [&] {
    // Both centres are compared in screen coordinates. For the 700 by 500 frame at 60,40 the
    // centre is 60 + 349 = 409 across and 40 + 249 = 289 down.
    const QPoint frameCentre = frame_->mapToGlobal(frame_->rect().center());
    const QPoint splashCentre = splash->geometry().center();
    // QRect::center() rounds to whole pixels, so an even and an odd size can differ by 1 in each
    // direction; 2 in total allows for that.
    return (frameCentre - splashCentre).manhattanLength() <= 2;
  };
  QTRY_VERIFY2(centred(), qPrintable(QString("splash at %1,%2").arg(splash->x()).arg(splash->y())));
  // The frame placed or sized afterwards (by the window manager): the splash follows.
  frame_->setGeometry(200, 120, 900, 640);
  // The centre has moved to 649,439, so a splash left at its first place would fail. The wait is
  // there because the splash may follow a moment later.
  QTRY_VERIFY(centred());
  splash->close();
}

QTEST_MAIN(MainFrameTest)
#include "main_frame_uitest.moc"
