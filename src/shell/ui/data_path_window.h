#pragma once
#include "shell/ui/child_window.h"

class QLabel;
class QPushButton;

// "Data files" (GetDataPath): shows the data directory and lets the operator pick
// another one, create a new one, or type a PostgreSQL server location. OK puts the shown directory in force (the
// current payer is cleared) and warns when it holds no data files yet; Cancel, or
// the close box, asks before a change is abandoned.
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
  // OK's steps; false when the operator chose to stay in the dialog.
  bool putInForce();
  // Cancel's question; true when the dialog may close.
  bool cancelAllowed();

  QString shown_;
  QString start_;
  bool finished_ = false;
  QLabel* field_;
  QPushButton* ok_;
  QPushButton* select_;
  QPushButton* create_;
  QPushButton* cancel_;
  QPushButton* server_;
};

}  // namespace t4e::ui
