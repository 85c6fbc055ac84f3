#pragma once
#include <QPointer>

#include "shell/ui/child_window.h"

class QLabel;
class QPushButton;
class QThread;

// "Data files" (GetDataPath): shows the data directory and lets the operator pick
// another one, create a new one, or type a PostgreSQL server location. OK puts the shown directory in force (the
// current payer is cleared) and warns when it holds no data files yet; Cancel, or
// the close box, asks before a change is abandoned. On a server location the check
// for the data files runs on a worker thread, so that an unreachable server never
// freezes the frame: meanwhile the window shows a busy cursor with only Cancel
// enabled, and Cancel or the close box abandons the check.
namespace t4e {
struct ServerLocation;
}

namespace t4e::ui {

class DataPathWindow : public ProcedureWindow {
  Q_OBJECT
 public:
  explicit DataPathWindow(QWidget* parent = nullptr);

  QString shownDirectory() const { return shown_; }
  void setShownDirectory(const QString& dir);
  QPushButton* okButton() const { return ok_; }
  QPushButton* selectButton() const { return select_; }
  QPushButton* createButton() const { return create_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* serverButton() const { return server_; }
  // True while OK waits for a server's answer on the data files.
  bool checking() const { return !check_.isNull(); }
  // A typed server location (postgresql://...#schema) becomes the shown data
  // location; when it is malformed or holds a password, the reason, and nothing
  // changes.
  QString acceptServerLocation(const QString& text);

 protected:
  bool canClose() override;

 private:
  void pressOk();
  void pressCancel();
  void pressSelect();
  void pressCreate();
  void pressServer();
  // What a step of OK or Cancel leads to: the dialog stays, it closes, or it
  // waits for the server's answer, then closes or stays as the answer leads.
  enum class Step { Stay, Close, Checking };
  // OK's steps.
  Step putInForce();
  // Cancel's question.
  Step cancelAllowed();
  // The steps of OK after the check for data files; false when the operator chose
  // to stay in the dialog.
  bool answerCheck(bool present);
  void startCheck(const ServerLocation& location);
  void showChecking(bool on);
  void abandonCheck();
  void finish();

  QString shown_;
  QString start_;
  bool finished_ = false;
  QLabel* field_;
  QPushButton* ok_;
  QPushButton* select_;
  QPushButton* create_;
  QPushButton* cancel_;
  QPushButton* server_;
  QPointer<QThread> check_;  // the running check for data files on a server
};

}  // namespace t4e::ui
