#pragma once
#include "records/status.h"
#include "records/storage.h"

class QWidget;

// The window side of the file layer's errors: the message of the numbered table
// (file_messages.h) in the language in force, in a message box.
namespace t4e::ui {

// Shows the message of a status (nothing for success). A question returns true
// for Yes; other messages return false. After a fatal message the program ends
// through the frame's own close, as File > Exit does: every open window still
// saves or cancels first, so no other window's unsaved record is dropped.
// Callable from any thread: the message shows on the window thread.
bool reportStatus(const Status& s, QWidget* parent = nullptr);

// The storage layer's reporter for the desktop program (messages it gives while
// it works: a key rebuild, a failed rebuild).
class WindowStorageReporter : public StorageReporter {
 public:
  void notify(const Status& s) override { reportStatus(s); }
  bool ask(const Status& s) override { return reportStatus(s); }
};

// Ends the program as File > Exit does, once the event loop is free again.
void endProgram();

}  // namespace t4e::ui
