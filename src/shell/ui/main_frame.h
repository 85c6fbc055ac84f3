#pragma once
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <functional>
#include <QPointer>
#include <memory>

#include "records/records.h"
#include "records/storage.h"
#include "shell/menu_table.h"
#include "shell/ui/splash_window.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main frame `Main`: the program's only top-level window, a multiple-document
// frame with the menu tree, the status bar and the child windows of the commands.
namespace t4e::ui {

class ProcedureWindow;
class SplashWindow;

enum class StatusZone {
  Payer = 2,  // "Payer = " and the payer's name, or "Type = " and the return type
  Place = 3,  // "Data Dir = " and the data directory, or the payer's name
};

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  MainFrame();
  ~MainFrame() override;

  // The frame of the program, or nullptr when none is open.
  static MainFrame* instance();

  // The start of `Main`: opens `Users`, sets the globals from the settings (data
  // directory, defaults, branding, previews, green bar), starts in English, makes
  // the only operator current, puts the frame where it was last closed. False when
  // `Users` could not be opened (its message has been shown).
  bool initialise();
  // Shows the frame and, over it, the splash window.
  void showWithSplash();

  // Shows a procedure's window as a child of the frame, where it was last closed.
  QMdiSubWindow* open(ProcedureWindow* window);
  // Starts the procedure of a menu entry, as its menu item does.
  void runCommand(const QString& entryId);

  void setStatusText(StatusZone zone, const QString& text);
  // A zone whose text depends on the language: made now and made again, in the
  // new language, when the language is switched.
  void setStatusText(StatusZone zone, std::function<QString()> text);
  QString statusText(StatusZone zone) const;
  // The end of a run in the status bar's message area: what was printed or saved where.
  void showRunOutcome(const QString& text);
  QString runOutcome() const;

  // The menu entries of the menu table, by id.
  QAction* action(const QString& id) const;
  QMenu* menu(const QString& id) const;
  QMdiArea* mdiArea() const { return mdi_; }
  SplashWindow* splash() const { return splash_; }

  // Closes the frame (every child first) once the event loop is free: the end of
  // the program after a fatal message.
  void endProgram();

 signals:
  // The splash window has closed and `Users` holds no record: the operators list
  // opens (BrowseOperators, when a window is registered for it).
  void noOperatorOnFile();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void applyMenuTexts(MenuStage stage);
  void refreshCommands();
  void switchLanguage();
  void printSetup();
  void editCommand(const char* slot);
  void arrangeIcons();
  void fillWindowMenu();
  void splashClosed();
  void runBuiltIn(const QString& id);

  QMdiArea* mdi_;
  QLabel* zone2_;
  QLabel* zone3_;
  std::function<QString()> zoneText2_, zoneText3_;
  QHash<QString, QAction*> actions_;
  QHash<QString, QMenu*> menus_;
  QList<QAction*> windowListActions_;
  QPointer<SplashWindow> splash_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<File<User>> users_;
  bool closing_ = false;
};

}  // namespace t4e::ui
