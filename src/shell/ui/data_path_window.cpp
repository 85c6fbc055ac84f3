/*
 * Lets the operator choose where the data files are and puts the choice in force. The buttons
 * change shown_ alone; start_ holds the location in force, and a difference between the two marks
 * a change not yet applied. OK, Cancel and the close box lead through putInForce() or
 * cancelAllowed() to a Step that says whether the window may close. A local directory is checked
 * at once, a server on a worker thread whose answer comes back to the window later. finish() is
 * the way out once the questions are settled.
 */
#include "shell/ui/data_path_window.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "records/data_directory.h"
#include "records/pg_location.h"
#include "records/server_setup.h"
#include "records/records.h"
#include "shell/globals.h"
#include "shell/ui/create_dir_dialog.h"
#include "shell/ui/dialog_units.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

DataPathWindow::DataPathWindow(QWidget* parent)
    : ProcedureWindow("GetDataPath", "Datapath.htm", parent) {
  setWindowTitle(tr("Data files"));
  auto* line = new QLabel(tr("are located in this directory"));
  field_ = new QLabel;
  field_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  field_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  field_->setMinimumWidth(dialogUnits(this, 220, 0).width());
  field_->setContentsMargins(4, 2, 4, 2);
  field_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* frame = new QGroupBox;
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(field_);

  ok_ = new QPushButton(tr("OK"));
  ok_->setDefault(true);
  select_ = new QPushButton(tr("&Select"));
  create_ = new QPushButton(tr("Create a &Directory"));
  create_->setToolTip(tr("Create a NEW directory"));
  cancel_ = new QPushButton(tr("Cancel"));
  server_ = new QPushButton(tr("Se&rver..."));
  server_->setToolTip(tr("Keep the payers and recipients on a PostgreSQL server"));
  connect(server_, &QPushButton::clicked, this, &DataPathWindow::pressServer);
  connect(ok_, &QPushButton::clicked, this, &DataPathWindow::pressOk);
  connect(select_, &QPushButton::clicked, this, &DataPathWindow::pressSelect);
  connect(create_, &QPushButton::clicked, this, &DataPathWindow::pressCreate);
  connect(cancel_, &QPushButton::clicked, this, &DataPathWindow::pressCancel);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(select_);
  buttons->addWidget(create_);
  buttons->addWidget(server_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(line);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  layout->addStretch();

  // With both values equal, closing an untouched window raises no question.
  start_ = G().dataPath;
  setShownDirectory(start_);
}

void DataPathWindow::setShownDirectory(const QString& dir) {
  shown_ = dir;
  field_->setText(dir);
}

void DataPathWindow::pressSelect() {
  // The picker opens on the shown directory; the working directory stays as it
  // is, since other windows open their files by names relative to it.
  const QString picked = QFileDialog::getExistingDirectory(this, tr("Select the data directory"), shown_);
  // A cancelled picker returns an empty string, which leaves the shown directory alone.
  if (!picked.isEmpty()) setShownDirectory(withTrailingSlash(picked));
}

QString DataPathWindow::acceptServerLocation(const QString& text) {
  ServerLocation location;
  QString problem;
  // Returning here comes before the shown directory is touched, so rejected text has no effect
  // beyond the reason returned.
  if (!parseServerLocation(text, &location, &problem)) return problem;
  setShownDirectory(location.text() + "/");
  return {};
}

void DataPathWindow::pressServer() {
  const QString current = isServerLocation(shown_) ? shown_.chopped(1) : QString("postgresql://");
  bool ok = false;
  const QString text = QInputDialog::getText(
      this, tr("Server location"),
      tr("PostgreSQL server and the office's schema:\npostgresql://[user@]host[:port]/database#schema\n"
         "(no password: the server's password file gives it)"),
      QLineEdit::Normal, current, &ok);
  if (!ok || text.trimmed().isEmpty()) return;
  const QString problem = acceptServerLocation(text);
  if (!problem.isEmpty()) showMessage(tr("Server location"), problem, MessageIcon::Exclamation);
}

// A cancelled dialog returns the directory passed in, so setting it again changes nothing.
void DataPathWindow::pressCreate() { setShownDirectory(CreateDirDialog::run(shown_, this)); }

DataPathWindow::Step DataPathWindow::putInForce() {
  // An unchanged location is not applied again, but the check for data files below still runs.
  if (shown_ != start_) {
    changeDataDirectory(shown_);
    // The change is in effect and saved from here on: Cancel no longer offers to
    // abandon it.
    start_ = shown_ = G().dataPath;
    if (MainFrame* frame = MainFrame::instance()) {
      frame->setStatusText(StatusZone::Payer, QString());
      frame->setStatusText(StatusZone::Place, [] { return dataDirectoryStatusText(); });
    }
  }
  ServerLocation server;
  // A path that does not parse as a server location is taken as local and checked directly. For a
  // server, Checking keeps the window open until the worker's answer arrives.
  if (parseServerLocation(G().dataPath, &server)) {
    startCheck(server);
    return Step::Checking;
  }
  return answerCheck(dataFilesPresent()) ? Step::Close : Step::Stay;
}

// Asks about going on only when no data files were found. "No" returns false with the focus on
// Select, ready for another choice; the new location nevertheless stays in force, since
// putInForce() applied it before the check.
bool DataPathWindow::answerCheck(bool present) {
  if (!present) {
    const DialogMessage m = dataDirectoryMessage(DataDirMessage::EmptyDatapath);
    if (!askYesNo(m.caption, m.text, QMessageBox::Yes, true, this)) {
      select_->setFocus();
      return false;
    }
  }
  if (MainFrame* frame = MainFrame::instance())
    frame->setStatusText(StatusZone::Place, [] { return dataDirectoryStatusText(); });
  return true;
}

void DataPathWindow::startCheck(const ServerLocation& location) {
  // The worker makes its own connection and closes it; it shares nothing with the
  // window but the answer, so an abandoned check may end after the window is gone.
  auto present = std::make_shared<std::atomic<bool>>(false);
  // Location and flag are captured by value: the worker holds its own copy and a share of the
  // flag, so neither depends on the window's life.
  QThread* thread = QThread::create([location, present] { *present = serverTableExists(location, serverTableName(kPayerFileName)); });
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  // With the window as context, the handler runs in the window's thread and is dropped if the
  // window is destroyed first.
  connect(thread, &QThread::finished, this, [this, thread, present] {
    // A finished() already queued when the check was abandoned can still be delivered; the
    // comparison with check_ discards it, and also one from an earlier check.
    if (check_ != thread) return;  // abandoned
    check_ = nullptr;
    showChecking(false);
    if (answerCheck(*present)) finish();
  });
  // Set before the thread starts, so that checking() is true for the whole run and the handler
  // recognises its thread.
  check_ = thread;
  showChecking(true);
  thread->start();
}

void DataPathWindow::showChecking(bool on) {
  for (QPushButton* b : {ok_, select_, create_, server_}) b->setEnabled(!on);
  if (on) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
  }
}

void DataPathWindow::abandonCheck() {
  // The location is in force already; only the question on an empty one is left
  // unasked. The worker runs on to its end and then deletes itself.
  disconnect(check_, &QThread::finished, this, nullptr);
  check_ = nullptr;
  showChecking(false);
}

// Decides what leaving without OK means. With start_ "A/" and shown_ "B/", "Yes" drops B/ and
// closes, while "No" applies B/ just as OK would, including its check, and so may end in Stay or
// Checking.
DataPathWindow::Step DataPathWindow::cancelAllowed() {
  if (shown_ == start_) return Step::Close;
  const DialogMessage m = dataDirectoryMessage(DataDirMessage::DatapathConfusion);
  const auto defaultButton = french() ? QMessageBox::Yes : QMessageBox::No;
  if (askYesNo(m.caption, m.text, defaultButton, true, this)) return Step::Close;  // abandoned
  return putInForce();
}

void DataPathWindow::finish() {
  // Set before closeWindow(), which asks canClose(); without it the operator would be questioned a
  // second time.
  finished_ = true;
  closeWindow();
}

void DataPathWindow::pressOk() {
  // On Stay or Checking the window remains; after Checking, the thread's handler calls finish() if
  // the answer allows it.
  if (putInForce() == Step::Close) finish();
}

void DataPathWindow::pressCancel() {
  if (checking()) {
    abandonCheck();
    finish();
    return;
  }
  if (cancelAllowed() == Step::Close) finish();
}

bool DataPathWindow::canClose() {
  if (finished_) return true;
  // A running check means the location was already applied, so there is no change to ask about.
  if (checking()) {
    abandonCheck();
    return true;
  }
  // While a check started here runs, the window stays; its answer closes it.
  return cancelAllowed() == Step::Close;
}

}  // namespace t4e::ui
