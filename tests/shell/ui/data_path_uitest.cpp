/*
 * Exercises the data path window inside a running main frame: choosing, creating and confirming a
 * directory, and naming a database server instead. init() sets up a scratch place, a frame and a
 * current payer, and openWindow() opens the window through its menu command. The tests lay down
 * answers for message boxes or a callback for a dialog, press a button, then compare the globals,
 * the saved setting and the status bar. For server locations the check runs beside the event loop,
 * so those tests wait for its end, and SilentServer plays a server that hangs.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "shell/globals.h"
#include "shell/ini_file.h"
#include "shell/ui/create_dir_dialog.h"
#include "shell/ui/data_path_window.h"
#include "shell/ui/main_frame.h"
#include "pg_server.h"
#include "ui_support.h"

using namespace t4e;
using namespace t4e::ui;

namespace {

// A server socket that takes connections and never answers, as a server that
// hangs: a connection waits there for its whole timeout.
class SilentServer {
 public:
  // The PostgreSQL client looks for a socket file of this name when its host is a folder, and the
  // port is only part of the name. No connection is accepted here: the kernel completes the
  // connect from the backlog of 8, and the client then waits for a reply that does not come.
  SilentServer(const QString& dir, int port) {
    const QByteArray path = QString("%1/.s.PGSQL.%2").arg(dir).arg(port).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    // qstrncpy() cuts a path that is too long, and the socket would then be bound under another
    // name. The length test turns that into a failure: on Linux sun_path holds 108 bytes, so 107
    // characters is the longest path that passes with its closing zero.
    listening_ = fd_ >= 0 && path.size() < int(sizeof address.sun_path) &&
                 bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 8) == 0;
  }
  ~SilentServer() {
    if (fd_ >= 0) close(fd_);
  }
  bool listening() const { return listening_; }

 private:
  int fd_ = -1;
  bool listening_ = false;
};

// Only used in the name of a socket file in the test's own folder, so a real server on the same
// port is not in the way.
constexpr int kSilentPort = 5432;

// A server location on the socket folder dir, given up after 2 seconds.
QString locationAt(const QString& dir) {
  // The user is followed by an empty host, so the folder in the host parameter decides where to
  // connect. The part after "#" is the schema, without which a location is refused.
  return QString("postgresql://t4e@/office?host=%1&port=%2&connect_timeout=2#acme").arg(dir).arg(kSilentPort);
}

}  // namespace

class DataPathTest : public QObject {
  Q_OBJECT
 private slots:
  // Tests close their windows and frames one after another; by default Qt would quit the
  // application with the last of them.
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
  // The payer is set after the frame has started, so a test can tell a payer that was kept (12)
  // from one that was cleared (0).
  void init() {
    scratch_ = std::make_unique<UiScratch>();
    frame_ = std::make_unique<MainFrame>();
    QVERIFY(frame_->initialise());
    frame_->show();
    globals().update([](GlobalValues& g) {
      g.currentPayer = 12;
      g.currentPayerName = "North Shore Ltd";
    });
    frame_->setStatusText(StatusZone::Payer, "Payer = North Shore Ltd");
    other_ = scratch_->path() + "other/";
    QDir().mkpath(other_);
  }
  // The frame goes first, while the scratch directory it works in still exists.
  void cleanup() {
    frame_.reset();
    scratch_.reset();
  }

  void okWithoutChangeStillWarnsOfAnEmptyDirectory();
  void okWithDataFilesClosesWithoutAQuestion();
  void okWithAChangePutsItInForceAndClearsThePayer();
  void noToEmptyDatapathKeepsTheWindowOpenWithTheChangeMade();
  void cancelAsksBeforeAbandoningAChange_data();
  void cancelAsksBeforeAbandoningAChange();
  void selectShowsThePickedDirectory();
  void createDirectoryMakesEveryLevel();
  void createDirectoryRefusesABadName();
  void frenchTexts();
  void aServerLocationIsShownAndPutInForceWithoutAPassword();
  void aServerOfficeWithItsTablesClosesWithoutAQuestion();
  void theServerCheckLeavesTheFrameRunning_data();
  void theServerCheckLeavesTheFrameRunning();
  void cancelOrCloseAbandonsTheServerCheck_data();
  void cancelOrCloseAbandonsTheServerCheck();

 private:
  // Opens the window by its menu command and takes it from the active subwindow. qFatal() stands
  // in for QVERIFY, which returns without a value and cannot be used in a function that returns a
  // pointer.
  DataPathWindow* openWindow() {
    frame_->action("file.datapath")->trigger();
    auto* w = qobject_cast<DataPathWindow*>(frame_->mdiArea()->activeSubWindow()->widget());
    if (!w) qFatal("no data path window");
    window_ = w;
    return w;
  }
  // window_ turns null when the window is destroyed, so a hidden window and a deleted one both
  // count as closed.
  bool windowOpen() const { return window_ && window_->isVisible(); }
  // Reads the file anew at each call, so it tells what was saved and not what the globals hold.
  QString setting() const {
    return IniFile(scratch_->sharedSettingsFile()).text("Initialization", "DataPathSLX12");
  }

  std::unique_ptr<UiScratch> scratch_;
  std::unique_ptr<MainFrame> frame_;
  QPointer<DataPathWindow> window_;
  QString other_;
};

void DataPathTest::okWithoutChangeStillWarnsOfAnEmptyDirectory() {
  DataPathWindow* w = openWindow();
  QCOMPARE(w->shownDirectory(), scratch_->path());
  // The answer has to be in place before the click, because the question is asked during it and
  // counted right after.
  MessageBoxAnswers answers({QMessageBox::Yes});
  w->okButton()->click();
  QCOMPARE(answers.count(), 1);
  QCOMPARE(answers.last().caption, QString("Empty Datapath"));
  QCOMPARE(answers.last().text,
           QString("Currently there are no data\nfiles in your selected directory. \nDo you want to use this directory?"));
  QCOMPARE(answers.last().defaultButton, QMessageBox::Yes);
  QCOMPARE(answers.last().icon, QMessageBox::Question);
  QTRY_VERIFY(!windowOpen());
  QCOMPARE(G().currentPayer, 12);  // nothing changed: the payer stays
}

void DataPathTest::okWithDataFilesClosesWithoutAQuestion() {
  // An empty file is enough: its presence alone makes the directory count as one with data. The
  // temporary QFile closes it at the end of the statement.
  QFile(scratch_->file("T4EP120.TPS")).open(QIODevice::WriteOnly);
  // With no answers laid down, the count of 0 below shows that no question came up.
  MessageBoxAnswers none({});
  openWindow()->okButton()->click();
  QTRY_VERIFY(!windowOpen());
  QCOMPARE(none.count(), 0);
}

void DataPathTest::okWithAChangePutsItInForceAndClearsThePayer() {
  DataPathWindow* w = openWindow();
  w->setShownDirectory(other_);
  {
    MessageBoxAnswers answers({QMessageBox::Yes});
    w->okButton()->click();
    QTRY_VERIFY(!windowOpen());
  }
  const GlobalValues g = G();
  QCOMPARE(g.dataPath, other_);
  QCOMPARE(g.fileParent, other_ + "T4EP120.TPS");
  QCOMPARE(g.fileChild, other_ + "T4EC120.TPS");
  QCOMPARE(g.currentPayer, 0);
  QCOMPARE(g.currentPayerName, QString());
  QCOMPARE(setting(), other_);
  // The status bar shows the directory without its closing slash, while the globals and the
  // setting keep it.
  QCOMPARE(frame_->statusText(StatusZone::Place), "Data Dir = " + other_.chopped(1));
  QCOMPARE(frame_->statusText(StatusZone::Payer), QString());
  // Browse > T4E Employees asks for a payer again.
  MessageBoxAnswers payer({QMessageBox::Ok});
  // With the current payer back at 0 the command ends in a message.
  frame_->runCommand("browse.employees");
  QCOMPARE(payer.count(), 1);
  QCOMPARE(payer.last().caption, QString("Payer Required"));
}

void DataPathTest::noToEmptyDatapathKeepsTheWindowOpenWithTheChangeMade() {
  DataPathWindow* w = openWindow();
  w->setShownDirectory(other_);
  {
    MessageBoxAnswers answers({QMessageBox::No});
    w->okButton()->click();
    QCOMPARE(answers.count(), 1);
  }
  QVERIFY(windowOpen());
  // After No, the focus goes to the button for picking another directory.
  QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->selectButton()));
  QCOMPARE(G().dataPath, other_);  // already in force and saved
  QCOMPARE(setting(), other_);
  // The change is made: Cancel has nothing to abandon and closes at once.
  MessageBoxAnswers none({});
  w->cancelButton()->click();
  QTRY_VERIFY(!windowOpen());
  QCOMPARE(none.count(), 0);
  QCOMPARE(G().dataPath, other_);
}

// The default button depends on the language: No in English, Yes in French. The last column says
// whether the new directory ends up in force, which happens with No, since that answer acts as OK.
void DataPathTest::cancelAsksBeforeAbandoningAChange_data() {
  QTest::addColumn<bool>("french");
  QTest::addColumn<int>("answer");
  QTest::addColumn<int>("expectedDefault");
  QTest::addColumn<bool>("changed");
  QTest::newRow("English, Yes abandons") << false << int(QMessageBox::Yes) << int(QMessageBox::No) << false;
  QTest::newRow("English, No acts as OK") << false << int(QMessageBox::No) << int(QMessageBox::No) << true;
  QTest::newRow("French, Yes abandons") << true << int(QMessageBox::Yes) << int(QMessageBox::Yes) << false;
}

void DataPathTest::cancelAsksBeforeAbandoningAChange() {
  QFETCH(bool, french);
  QFETCH(int, answer);
  QFETCH(int, expectedDefault);
  QFETCH(bool, changed);
  // The language is switched before the window opens, so the window is built with French texts.
  if (french) frame_->action("file.language")->trigger();
  QFile(other_ + "T4EP120.TPS").open(QIODevice::WriteOnly);  // no "Empty Datapath" here
  DataPathWindow* w = openWindow();
  w->setShownDirectory(other_);
  MessageBoxAnswers answers({QMessageBox::StandardButton(answer)});
  w->cancelButton()->click();
  QCOMPARE(answers.count(), 1);
  QCOMPARE(answers.last().caption, french ? QString("Trouble de chemin de données") : QString("Datapath confusion"));
  QCOMPARE(answers.last().defaultButton, QMessageBox::StandardButton(expectedDefault));
  QTRY_VERIFY(!windowOpen());
  QCOMPARE(G().dataPath, changed ? other_ : scratch_->path());
  QCOMPARE(setting(), changed ? other_ : scratch_->path());
  // The payer is cleared only along with a change of directory: 12 stays after Yes, 0 follows No.
  QCOMPARE(G().currentPayer, changed ? 0 : 12);
}

void DataPathTest::selectShowsThePickedDirectory() {
  DataPathWindow* w = openWindow();
  QString openedOn;
  // The callback is registered before the click, since the click returns only once the dialog has
  // closed.
  whenDialogOpens<QFileDialog>([&](QFileDialog* d) {
    openedOn = d->directory().absolutePath() + "/";
    d->setDirectory(other_);
    // QFileDialog makes done() protected while QDialog has it public. Calling through the base
    // class gets past that, and being virtual the call still runs QFileDialog's version.
    static_cast<QDialog*>(d)->done(QDialog::Accepted);
  });
  w->selectButton()->click();
  QCOMPARE(openedOn, scratch_->path());
  QCOMPARE(w->shownDirectory(), other_);
  QCOMPARE(QDir::currentPath() + "/", scratch_->path());  // the working directory stays
  QCOMPARE(G().dataPath, scratch_->path());               // in force only through OK
}

void DataPathTest::createDirectoryMakesEveryLevel() {
  DataPathWindow* w = openWindow();
  // Neither "clients" nor the levels below it exist yet. The path is typed without a closing
  // slash, and the window adds one when it shows the result.
  const QString wanted = scratch_->path() + "clients/north/2012";
  QString given, title;
  whenDialogOpens<CreateDirDialog>([&](CreateDirDialog* d) {
    given = d->entry()->text();
    title = d->windowTitle();
    d->entry()->setText(wanted);
    // The button is found by its label, in which the "&" of the shortcut is part of the text.
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == "&Do it") b->click();
  });
  w->createButton()->click();
  QCOMPARE(given, scratch_->path());
  QCOMPARE(title, QString("Directory to Create"));
  QVERIFY(QFileInfo(wanted).isDir());
  QCOMPARE(w->shownDirectory(), wanted + "/");
}

void DataPathTest::createDirectoryRefusesABadName() {
  DataPathWindow* w = openWindow();
  MessageBoxAnswers answers({QMessageBox::Ok});
  bool stayedOpen = false;
  whenDialogOpens<CreateDirDialog>([&](CreateDirDialog* d) {
    d->entry()->setText("clients/north");
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->text() == "&Do it") b->click();
    // Noted inside the callback, because the dialog is gone by the time the click returns.
    // reject() then closes it, without which the click would not come back.
    stayedOpen = d->isVisible();
    d->reject();
  });
  w->createButton()->click();
  QCOMPARE(answers.count(), 1);
  QCOMPARE(answers.last().caption, QString("Incorrect format"));
  QCOMPARE(answers.last().icon, QMessageBox::Warning);
  QVERIFY(stayedOpen);
  QCOMPARE(w->shownDirectory(), scratch_->path());  // Cancel gives back what it was given
  QVERIFY(!QFileInfo(scratch_->path() + "clients").exists());
}

void DataPathTest::frenchTexts() {
  frame_->action("file.language")->trigger();
  DataPathWindow* w = openWindow();
  QCOMPARE(w->windowTitle(), QString("Les données"));
  QCOMPARE(w->selectButton()->text(), QString("&Sélectionner"));
  QCOMPARE(w->createButton()->text(), QString("&Créer un répertoire"));
  QCOMPARE(w->cancelButton()->text(), QString("&Annuler"));
  // findChild() returns the first label it meets, so this text has to belong to the window's first
  // label.
  QVERIFY(w->findChild<QLabel*>() && w->findChild<QLabel*>()->text() == "se trouvent dans ce répertoire");
  MessageBoxAnswers answers({QMessageBox::Yes});
  w->okButton()->click();
  QCOMPARE(answers.last().caption, QString("Chemin de données vide"));
  QCOMPARE(answers.last().buttons, QMessageBox::Yes | QMessageBox::No);
}

void DataPathTest::aServerLocationIsShownAndPutInForceWithoutAPassword() {
  DataPathWindow* w = openWindow();
  const QString before = w->shownDirectory();
  // acceptServerLocation() returns the reason for a refusal, or an empty string when it takes the
  // location. A password in the location and a missing schema are both refused, and the directory
  // shown stays as it was.
  QVERIFY(w->acceptServerLocation("postgresql://clerk:secret@db/t4e#acme").contains("password"));
  QVERIFY(w->acceptServerLocation("postgresql://db/t4e").contains("schema"));
  QCOMPARE(w->shownDirectory(), before);
  // The "invalid" top-level domain is reserved and does not resolve, so the outcome does not
  // depend on the network. The schema is written "Acme" and comes back as "acme", with a closing
  // slash added.
  const QString location = "postgresql://clerk@db.invalid/t4e?connect_timeout=1#Acme";
  QCOMPARE(w->acceptServerLocation(location), QString());
  const QString shown = "postgresql://clerk@db.invalid/t4e?connect_timeout=1#acme/";
  QCOMPARE(w->shownDirectory(), shown);
  {
    // No server answers there: it holds no data files yet, as an empty folder.
    MessageBoxAnswers answers({QMessageBox::Yes});
    w->okButton()->click();
    QTRY_VERIFY(!windowOpen());
    QCOMPARE(answers.last().caption, QString("Empty Datapath"));
  }
  QCOMPARE(G().dataPath, shown);
  QCOMPARE(G().fileParent, shown + "T4EP120.TPS");
  QCOMPARE(setting(), shown.chopped(1));  // the location as written, without the "/"
  QCOMPARE(frame_->statusText(StatusZone::Place), "Data Dir = " + shown.chopped(1));
}

void DataPathTest::aServerOfficeWithItsTablesClosesWithoutAQuestion() {
  PgTestServer* server = PgTestServer::shared();
  // Without a test server the test is skipped, not failed.
  if (!server) QSKIP(qPrintable(PgTestServer::skipReason()));
  const QString location = server->newLocation();
  QVERIFY(!location.isEmpty());
  DataPathWindow* w = openWindow();
  QCOMPARE(w->acceptServerLocation(location), QString());
  MessageBoxAnswers none({});
  w->okButton()->click();
  // The check is still under way when the click returns, so the closing of the window has to be
  // waited for.
  QVERIFY(w->checking());
  QTRY_VERIFY(!windowOpen());
  QCOMPARE(none.count(), 0);
  QCOMPARE(G().dataPath, location + "/");
  QCOMPARE(frame_->statusText(StatusZone::Place), "Data Dir = " + location);
}

// Two ways to get no answer: with no socket file the connection fails at once, while the silent
// server holds it until the 2 second limit in the location.
void DataPathTest::theServerCheckLeavesTheFrameRunning_data() {
  QTest::addColumn<bool>("hangs");
  QTest::newRow("no server at the socket folder") << false;
  QTest::newRow("a server that never answers") << true;
}

void DataPathTest::theServerCheckLeavesTheFrameRunning() {
  QFETCH(bool, hangs);
  const QString dir = scratch_->path() + "sock";
  QDir().mkpath(dir);
  std::unique_ptr<SilentServer> silent;
  if (hangs) {
    silent = std::make_unique<SilentServer>(dir, kSilentPort);
    QVERIFY(silent->listening());
  }
  DataPathWindow* w = openWindow();
  QCOMPARE(w->acceptServerLocation(locationAt(dir)), QString());
  const QString shown = w->shownDirectory();
  int ticks = 0;
  QTimer tick;
  // The timer fires only while this thread's event loop runs, so its ticks show that the frame is
  // not blocked.
  connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(20);
  MessageBoxAnswers answers({QMessageBox::Yes});
  w->okButton()->click();
  // The click comes back before the answer: the check runs on a thread of its own,
  // the window waits with only Cancel to press.
  QCOMPARE(answers.count(), 0);
  QVERIFY(w->checking());
  for (QPushButton* b : {w->okButton(), w->selectButton(), w->createButton(), w->serverButton()})
    QVERIFY(!b->isEnabled());
  QVERIFY(w->cancelButton()->isEnabled());
  QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
  QCOMPARE(G().dataPath, shown);  // in force already, as before the check
  // Only the hanging server is sure to keep the check going for half a second. At one tick per 20
  // ms about 25 fit into 500 ms; asking for 10 leaves room for a slow machine.
  if (hangs) {
    QTest::qWait(500);
    QVERIFY(w->checking());
    QCOMPARE(answers.count(), 0);
    QVERIFY(ticks >= 10);  // the frame's events ran meanwhile
  }
  // The question comes once the connection is given up after 2 seconds; 15 seconds is a generous
  // upper bound.
  QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 15000);
  QCOMPARE(answers.last().caption, QString("Empty Datapath"));
  QCOMPARE(answers.last().text,
           QString("Currently there are no data\nfiles in your selected directory. \nDo you want to use this directory?"));
  QCOMPARE(answers.last().defaultButton, QMessageBox::Yes);
  QTRY_VERIFY(!windowOpen());
  QCOMPARE(G().dataPath, shown);
  QCOMPARE(setting(), shown.chopped(1));  // the location as written, without the "/"
  QCOMPARE(frame_->statusText(StatusZone::Place), "Data Dir = " + shown.chopped(1));
}

void DataPathTest::cancelOrCloseAbandonsTheServerCheck_data() {
  QTest::addColumn<bool>("closeBox");
  QTest::newRow("Cancel") << false;
  QTest::newRow("close box") << true;
}

void DataPathTest::cancelOrCloseAbandonsTheServerCheck() {
  QFETCH(bool, closeBox);
  const QString dir = scratch_->path() + "sock";
  QDir().mkpath(dir);
  // The server lives to the end of the test, so the check would last its full 2 seconds. The
  // window has to be gone within 1 second, which proves it did not wait, and the 2.5 seconds after
  // that cover the end of the abandoned check.
  SilentServer silent(dir, kSilentPort);
  QVERIFY(silent.listening());
  DataPathWindow* w = openWindow();
  QCOMPARE(w->acceptServerLocation(locationAt(dir)), QString());
  const QString shown = w->shownDirectory();
  MessageBoxAnswers none({});
  w->okButton()->click();
  QVERIFY(w->checking());
  if (closeBox) {
    w->closeWindow();
  } else {
    w->cancelButton()->click();
  }
  QTRY_VERIFY_WITH_TIMEOUT(!windowOpen(), 1000);  // at once, not at the server's timeout
  // The abandoned check ends after the window is gone, and asks nothing.
  QTest::qWait(2500);
  QCOMPARE(none.count(), 0);
  // OK put the location in force before the check began, so abandoning the check does not take it
  // back.
  QCOMPARE(G().dataPath, shown);  // the location stays in force
  QCOMPARE(setting(), shown.chopped(1));  // the location as written, without the "/"
}

QTEST_MAIN(DataPathTest)
#include "data_path_uitest.moc"
