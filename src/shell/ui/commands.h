#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

// The windows the menu commands open, by procedure name. The frame enables a menu
// item only when its procedure is here. Every window that a command opens has one
// line in registerWindows() of the desktop program (app/commands.cpp), which fills
// this registry at start; the shell holds the registry only.
namespace t4e::ui {

class ProcedureWindow;

// Creates the window of a procedure; the frame then shows it. A command whose
// procedure ends at once without a window of its own (it said why) returns nullptr.
using WindowFactory = std::function<ProcedureWindow*()>;

class CommandRegistry : public QObject {
  Q_OBJECT
 public:
  CommandRegistry();
  // Adds or replaces the factory of a procedure.
  void add(const QString& procedure, WindowFactory factory);
  void remove(const QString& procedure);
  bool has(const QString& procedure) const;
  ProcedureWindow* create(const QString& procedure) const;

 signals:
  void changed();

 private:
  QHash<QString, WindowFactory> factories_;
};

CommandRegistry& commands();

}  // namespace t4e::ui
