#pragma once
#include <QDialog>
#include <QString>
#include <QWidget>
#include <memory>

namespace t4e {
class Session;
}

// The base of every window a procedure shows.
//
// ProcedureWindow: a child window of the main frame (MainFrame::open shows it as an
// MDI subwindow). It has its procedure name, its help topic (F1), its own storage
// session (its record buffers and positions), and its size and position kept in
// "Slx12.INI" under the procedure name: they come back when it next opens.
//
// ProcedureDialog: a dialog of a procedure (a form opened from a list, a
// question window), with the same help topic and size-and-position rules. It has
// no session of its own: it works on the files of the window that opened it.
// exec() waits for it as usual, but blocks only the window that opened it: the
// other windows and the frame's menus stay usable meanwhile.
//
// Texts: build every text with tr() in the constructor. A window built after a
// switch to French is French; a window already open keeps its texts. Update the
// French catalog with the include path, so that contexts carry the namespace:
//   lupdate -no-obsolete -I src src/<subsystem> -ts resources/translations/t4e_fr_<subsystem>.ts
//
// Help: each window names its topic, a page of resources/help/ (see help_catalog.h
// for the page's head); F1 opens it.
// Opening: one line in registerWindows() (commands.cpp) makes the menu item open
// the window; code that opens one itself calls MainFrame::instance()->open(w).
namespace t4e::ui {

class ProcedureWindow : public QWidget {
  Q_OBJECT
 public:
  ProcedureWindow(const QString& procedure, const QString& helpTopic, QWidget* parent = nullptr);
  ~ProcedureWindow() override;

  QString procedure() const { return procedure_; }
  QString helpTopic() const;
  void setHelpTopic(const QString& topic);

  // The window's own storage session, made on first use.
  Session& session();

  // Closes the window as its close box does: canClose() has its say first.
  void closeWindow();

 signals:
  void closed();

 protected:
  // Asked before the window closes (close box, closeWindow(), File > Exit, the end
  // of the program after a fatal message). A form asks to save or cancel here;
  // returning false keeps the window open.
  virtual bool canClose() { return true; }
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Enter that no control took presses the window's default button, as in a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString procedure_;
  std::unique_ptr<Session> session_;
  bool shown_ = false;
};

class ProcedureDialog : public QDialog {
  Q_OBJECT
 public:
  ProcedureDialog(const QString& procedure, const QString& helpTopic, QWidget* parent = nullptr);

  QString procedure() const { return procedure_; }
  QString helpTopic() const;
  void setHelpTopic(const QString& topic);

  int exec() override;
  // The dialogs waited for now, the one opened last at the end.
  static QList<ProcedureDialog*> waiting();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  QString procedure_;
  bool placed_ = false;
};

// The help topic of the window that holds `w` (the nearest one that has a topic),
// or "Overview.htm".
QString helpTopicOf(const QWidget* w);

// Puts the keyboard where the window's work starts: the control the window chose
// (setFocus() while it was built), else its list, else its first control in tab
// order. A list window then takes typing for its locator at once.
void giveFirstFocus(QWidget* window);

// A window is never smaller than its texts need in the current language: the
// size it was given (or saved while the program ran in another language) grows
// to the size its layout asks for.
void keepTextsWhole(QWidget* window);

}  // namespace t4e::ui
