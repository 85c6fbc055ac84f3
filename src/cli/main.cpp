#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "cli/command.h"
#include "records/data_directory.h"
#include "records/pg_location.h"
#include "shell/output_rule.h"
#include "shell/working_directory.h"

namespace t4e::cli {

using t4e::OutputCheck;

namespace {
bool outputRefused = false;  // an output named in this run was refused by the output rule

QList<Command>& registry() {
  static QList<Command> list;
  return list;
}
}  // namespace

CommandRegistration::CommandRegistration(Command c) { registry().append(std::move(c)); }
const QList<Command>& commands() { return registry(); }

QString callerPath(const Context& ctx, const QString& given) {
  if (t4e::isServerLocation(given)) return given;
  return QFileInfo(given).isAbsolute() ? given : QDir(ctx.callerDir).absoluteFilePath(given);
}

bool outputAllowed(const QString& command, const Context& ctx, const QString& given, QString* path,
                   const QStringList& inputs) {
  QStringList resolved;
  for (const QString& input : inputs) resolved << callerPath(ctx, input);
  const OutputCheck check = checkOutputFile(given, resolved, ctx.callerDir);
  *path = check.path;
  if (!check.ok()) err("t4e-cli " + command + ": " + check.message(0));
  if (!check.ok()) outputRefused = true;
  return check.ok();
}

bool folderAllowed(const QString& command, const Context& ctx, const QString& given, QString* path, bool create) {
  const OutputCheck check = checkOutputFolder(given, ctx.callerDir, create);
  *path = check.path;
  if (!check.ok()) err("t4e-cli " + command + ": the folder " + check.path + " cannot receive the files: " + check.reason + ".");
  if (!check.ok()) outputRefused = true;
  return check.ok();
}

void out(const QString& line) {
  std::fputs((t4e::withoutPassword(line) + '\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}
void err(const QString& line) {
  std::fputs((t4e::withoutPassword(line) + '\n').toUtf8().constData(), stderr);
}

namespace {
// The toolkit's own warnings ("QIODevice::write (QIODevice): device not open") are
// no message of the program: a batch run says only its own, in plain words.
void keepToolkitWarningsOut(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    std::fputs(("t4e-cli: " + text + '\n').toUtf8().constData(), stderr);
    std::abort();
  }
}

void printHelp() {
  out("Usage: t4e-cli [--workdir DIR] [--datadir DIR|LOCATION] COMMAND [ARGS...]");
  out("The batch companion of the T4E program.");
  out("");
  out("Options:");
  out("  --workdir DIR       the working directory of this run");
  out("  --datadir DIR|LOCATION");
  out("                      the data directory of this run: a folder, or a PostgreSQL");
  out("                      server location, postgresql://[user@]host[:port]/db#schema");
  out("  -h, --help          print this help");
  out("  --version           print the version");
  out("");
  out("Commands:");
  for (const Command& c : commands()) out("  " + c.name.leftJustified(16) + "  " + c.summary);
  out("");
  out("Every file or folder name given to a command is taken from the directory t4e-cli");
  out("is started in. No file is written over that is a data file, a file of the working");
  out("directory, a settings file, the run's own input, a folder, a device or a pipe:");
  out("such a name is refused before any work (exit 1) and nothing is touched.");
  out("");
  out("t4e-cli COMMAND --help tells more about a command.");
}
}  // namespace

}  // namespace t4e::cli

int main(int argc, char** argv) {
  using namespace t4e::cli;
  // The data, the returns and the slips are private: what is created is the owner's only.
  t4e::usePrivateModes();
  // Reports are painted (fonts, PDF pages), which needs a GUI application; the
  // batch companion never shows a window, so it needs no display either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Scripts and cron jobs often run without a session's runtime directory; give
  // the painting layer a private one instead of a warning on every run.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QByteArray runtime = QDir::tempPath().toUtf8() + "/t4e-runtime-" + QByteArray::number(getuid());
    if (QDir().mkpath(QString::fromUtf8(runtime)) &&
        QFile::setPermissions(QString::fromUtf8(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
      qputenv("XDG_RUNTIME_DIR", runtime);
  }
  qInstallMessageHandler(keepToolkitWarningsOut);
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  Context ctx;
  ctx.callerDir = QDir::currentPath();
  QString workDir;
  while (!args.isEmpty() && args.front().startsWith("--")) {
    const QString opt = args.takeFirst();
    if (opt == "--help" || opt == "-h") { printHelp(); return kOk; }
    if (opt == "--version") { out("t4e-cli " T4E_VERSION); return kOk; }
    if ((opt == "--workdir" || opt == "--datadir") && args.isEmpty()) {
      err("t4e-cli: " + opt + " needs a directory");
      return kUsage;
    }
    if (opt == "--workdir") workDir = args.takeFirst();
    else if (opt == "--datadir") {
      // A folder, or a server location (postgresql://...#schema) taken as written.
      const QString dir = args.takeFirst();
      QString problem;
      if (t4e::isServerLocation(dir) && !t4e::parseServerLocation(dir, nullptr, &problem)) {
        err("t4e-cli: --datadir " + dir + ": " + problem);
        return kUsage;
      }
      ctx.dataDir = t4e::isServerLocation(dir) ? dir : QFileInfo(dir).absoluteFilePath();
    }
    else { err("t4e-cli: unknown option " + opt); return kUsage; }
  }
  if (args.isEmpty()) { printHelp(); return kUsage; }
  const QString name = args.takeFirst();
  for (const Command& c : commands()) {
    if (c.name != name) continue;
    if (args.contains("--help")) { out(c.usage); return kOk; }
    QString problem;
    ctx.callerDir = QDir::currentPath();
    ctx.workDir = t4e::enterWorkingDirectory(workDir, &problem);
    if (ctx.workDir.isEmpty()) { err("t4e-cli: " + problem); return kRefused; }
    t4e::holdDataDirectoryWriteBack();
    const int code = c.run(ctx, args);
    // The data directory the setting named is written back as at start-up, but
    // not by a run that was refused before its work.
    if (code != kUsage && !outputRefused) t4e::writeHeldDataDirectory();
    return code;
  }
  err("t4e-cli: unknown command " + name + " (t4e-cli --help lists them)");
  return kUsage;
}
