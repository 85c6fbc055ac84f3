#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The commands of t4e-cli. Each command file registers itself with a static
// CommandRegistration; main() parses the common options and dispatches.
namespace t4e::cli {

// Exit codes.
inline constexpr int kOk = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;

struct Context {
  QString workDir;  // from --workdir, else $T4E_WORKDIR, else the default; already current
  QString dataDir;  // from --datadir: used for this run only (empty: the setting)
  QString callerDir;  // the directory t4e-cli was started in: relative paths given to a command
};

struct Command {
  QString name;
  QString summary;  // one line for the command list
  QString usage;    // what `t4e-cli COMMAND --help` prints
  std::function<int(const Context&, const QStringList& args)> run;
};

struct CommandRegistration {
  explicit CommandRegistration(Command c);
};

const QList<Command>& commands();

// A path given on the command line, absolute (relative ones are the caller's);
// a server location as it was given.
QString callerPath(const Context& ctx, const QString& given);

// The output rule (shell/output_rule.h) for a file the command is to write, before
// any work: *path receives the name resolved from the caller's directory. False
// after telling on stderr which file is refused and why. `inputs`: the run's input files.
bool outputAllowed(const QString& command, const Context& ctx, const QString& given, QString* path,
                   const QStringList& inputs = {});
// The same for a folder that receives files; `create` makes a missing one.
bool folderAllowed(const QString& command, const Context& ctx, const QString& given, QString* path,
                   bool create = false);

// Output helpers: plain words on stdout / stderr.
void out(const QString& line);
void err(const QString& line);

}  // namespace t4e::cli
