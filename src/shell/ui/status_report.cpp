/*
 * Turns a status into a message box and the answer into a bool. The severity picks the kind of
 * box, and only a question can give true. A call from a worker thread is passed to the window
 * thread and blocks until the box is closed.
 */
#include "shell/ui/status_report.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "records/file_messages.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/message_box.h"

namespace t4e::ui {

bool reportStatus(const Status& s, QWidget* parent) {
  if (s.ok()) return false;
  // A run on a worker thread reports through the window thread and waits for the
  // answer there.
  if (QThread::currentThread() != qApp->thread()) {
    bool answer = false;
    // Capturing by reference holds because the call returns only after the lambda has run. The
    // window thread must be free to process events, or the worker waits on.
    QMetaObject::invokeMethod(qApp, [&] { answer = reportStatus(s, nullptr); },
                              Qt::BlockingQueuedConnection);
    return answer;
  }
  const FileMessage m = fileMessage(s);
  switch (m.severity) {
    case Severity::Question:
      return askYesNo(m.caption, m.text, QMessageBox::Yes, false, parent);
    case Severity::Fatal:
      showMessage(m.caption, m.text, MessageIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, true, parent);
      endProgram();
      return false;
    case Severity::ProgramError:
      showMessage(m.caption, m.text, MessageIcon::Stop, QMessageBox::Ok, QMessageBox::Ok, true, parent);
      return false;
    case Severity::Notify:
      break;
  }
  showMessage(m.caption, m.text, MessageIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, false, parent);
  return false;
}

void endProgram() {
  // Without a frame the exit is queued, since exit() has no effect before the event loop runs.
  if (MainFrame* frame = MainFrame::instance()) frame->endProgram();
  else QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

}  // namespace t4e::ui
