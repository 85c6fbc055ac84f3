// t4e-cli info: where the program keeps its files and the settings it reads.
#include "cli/command.h"
#include "records/data_directory.h"
#include "records/file_messages.h"
#include "records/pg_location.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shared_files.h"

namespace t4e::cli {
namespace {

// Prints the locations and settings as they stand after startUpGlobals, one per line. For a server
// location it also tests the connection, and that test alone decides between kOk and kRefused; a
// folder is shown without a check of its files.
int runInfo(const Context& ctx, const QStringList& args) {
  if (!args.isEmpty()) {
    err("t4e-cli info: takes no arguments");
    return kUsage;
  }
  startUpGlobals(ctx.dataDir);
  writeHeldDataDirectory();  // info writes no output: the setting it shows is the one stored
  // Copied after the two calls above, so the paths printed are the ones they settled.
  const GlobalValues g = G();
  out("Working directory:  " + ctx.workDir);
  // An empty ctx.dataDir means --datadir was not given, and then no note follows the path.
  const QString forRun = ctx.dataDir.isEmpty() ? QString() : QString("  (--datadir, this run only)");
  out("Data directory:     " + g.dataPath + forRun);
  out("Payer file:         " + g.fileParent);
  out("Recipient file:     " + g.fileChild);
  // A server location is connected to: opening its two tables checks that the
  // server is reached, the login accepted, the schema and tables set up and the
  // role's rights.
  Status ready;
  // For a folder this block is skipped and ready keeps its initial value, which counts as ok in
  // the return below.
  if (isServerLocation(g.dataPath)) {
    Session session;
    File<Payer> payers(session, g.fileParent);
    File<Employee> recipients(session, g.fileChild);
    ready = payers.open();
    // The recipient table is tried only when the payer table opened, so ready keeps the first
    // failure and the line below shows that one.
    if (ready.ok()) ready = recipients.open();
    out("Server location:    " + (ready.ok() ? QString("reachable and ready (schema, tables and rights checked)")
                                             : "not ready: " + plainMessageText(ready)));
  }
  out("Returns and PDFs:   " + outputFolder());
  out("Shared settings:    " + sharedSettingsPath());
  out("Window settings:    " + programSettingsPath());
  out("Shared files:       " + sharedFilesDir());
  out("");
  out("Settings:");
  // Driven by settingsTable(), so a setting added there appears here without a change.
  for (const SettingInfo& s : settingsTable()) {
    const QString name = QString("[%1] %2").arg(s.section, s.key);
    // A setting that is not stored is marked as a default, even though settingValue() still gives
    // a value for it.
    const QString origin = settingStored(s.id) ? QString() : QString("  (default)");
    out("  " + name.leftJustified(32) + " = " + settingValue(s.id) + origin);
    out("      " + QString(s.meaning) + "; default " + settingDefaultText(s.id));
  }
  return ready.ok() ? kOk : kRefused;
}

// The exit code promised at the end of this text comes from ready in runInfo.
CommandRegistration reg({"info", "where the files are and the settings in use",
                         "usage: t4e-cli [--workdir DIR] [--datadir DIR|LOCATION] info\n"
                         "\n"
                         "Prints the working directory, the data directory, the paths of the\n"
                         "payer and recipient files, the settings files in use, the folder of\n"
                         "the program's shared files (help, forms, code tables) and every\n"
                         "setting with its value. Without --datadir the data directory is the\n"
                         "one of the setting DataPathSLX12 (the working directory when none is\n"
                         "stored), which is written back; --datadir DIR is used for this run\n"
                         "only and leaves the setting as it was. A server location\n"
                         "(postgresql://...#schema) is used as a data directory is; its XML\n"
                         "returns and report PDFs go to returns/SCHEMA/ of the working directory.\n"
                         "For a server location it connects and tells whether the location is\n"
                         "reachable and ready (schema, tables, rights); exit 1 when it is not.",
                         runInfo});

}  // namespace
}  // namespace t4e::cli
