// t4e-cli info: where the program keeps its files and the settings it reads.
#include "cli/command.h"
#include "records/data_directory.h"
#include "records/pg_location.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shared_files.h"

namespace t4e::cli {
namespace {

int runInfo(const Context& ctx, const QStringList& args) {
  if (!args.isEmpty()) {
    err("t4e-cli info: takes no arguments");
    return kUsage;
  }
  startUpGlobals(ctx.dataDir);
  const GlobalValues g = G();
  out("Working directory:  " + ctx.workDir);
  const QString forRun = ctx.dataDir.isEmpty() ? QString() : QString("  (--datadir, this run only)");
  out("Data directory:     " + withoutPassword(g.dataPath) + forRun);
  out("Payer file:         " + withoutPassword(g.fileParent));
  out("Recipient file:     " + withoutPassword(g.fileChild));
  out("Returns and PDFs:   " + outputFolder());
  out("Shared settings:    " + sharedSettingsPath());
  out("Window settings:    " + programSettingsPath());
  out("Shared files:       " + sharedFilesDir());
  out("");
  out("Settings:");
  for (const SettingInfo& s : settingsTable()) {
    const QString name = QString("[%1] %2").arg(s.section, s.key);
    const QString origin = settingStored(s.id) ? QString() : QString("  (default)");
    out("  " + name.leftJustified(32) + " = " + settingValue(s.id) + origin);
    out("      " + QString(s.meaning) + "; default " + settingDefaultText(s.id));
  }
  return kOk;
}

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
                         "returns and report PDFs go to returns/SCHEMA/ of the working directory.",
                         runInfo});

}  // namespace
}  // namespace t4e::cli
