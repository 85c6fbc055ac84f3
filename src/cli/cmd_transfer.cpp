/*
 * Runs three transfers into data files: payers between directories, last year's files, and a text
 * file of recipients. Each command parses its arguments, starts the globals, resolves names from
 * the caller's directory, checks its source and fills a request for the transfer routine. Messages
 * are printed where a check fails, so the callers return just an exit code. The results of all
 * three go through finish, which prints the summary and turns completeness into the exit code.
 */
#include <QFileInfo>
#include <algorithm>
#include <set>

#include "cli/command.h"
#include "cli/payer_arguments.h"
#include "cli/payer_lookup.h"
#include "maintenance/code_table_builder.h"
#include "records/data_directory.h"
#include "records/file_messages.h"
#include "records/file_walk.h"
#include "records/pg_location.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "transfer/payer_copy.h"
#include "transfer/prior_import.h"
#include "transfer/special_import.h"
#include "transfer/transfer_dirs.h"

// copy, import-prior, import-special: the transfer runs without their windows.
namespace t4e::cli {
namespace {

// The directory checks in plain words; true when the run may go on.
bool directoriesReady(const QString& command, const DirVerdict& v, bool sameAllowed) {
  // Each verdict returns from its own case. The return after the switch refuses a value that
  // matches none of them.
  switch (v.check) {
    case DirCheck::Ready: return true;
    case DirCheck::NoData:
      err("t4e-cli " + command + ": No Data Available: the from directory " + v.file +
          " contains no data available for transfer");
      return false;
    case DirCheck::Unusable:
      err("t4e-cli " + command + ": " + v.file + ": " + v.reason);
      return false;
    // The one verdict that depends on the command: copy passes true here when --same was given,
    // and import-prior passes false.
    case DirCheck::SameDirectory:
      if (sameAllowed) return true;
      err("t4e-cli " + command + ": From = To: the directories are identical; give --same to duplicate "
          "the payers in the same directory");
      return false;
  }
  return false;
}

// The summary is printed for partial results as well, so the user sees what was stored and what
// was left out. Anything short of complete exits with kRefused.
int finish(const TransferSummary& summary, TransferKind kind) {
  for (const QString& line : summaryLines(summary, kind)) out(line);
  return summary.complete() ? kOk : kRefused;
}

int runCopy(const Context& ctx, const QStringList& args) {
  Arguments a;
  // The first list holds the options that take values, the second the plain switches. A switch is
  // later read by whether its key is present in a.values.
  if (!parse("copy", args, {"--from", "--to", "--payer"}, {"--all", "--same"}, &a)) return kUsage;
  // Both directories are required and stray words are refused. Equal answers for --payer and --all
  // mean both or neither, which is refused too.
  if (!a.positional.isEmpty() || !a.values.contains("--from") || !a.values.contains("--to") ||
      a.values.contains("--payer") == a.values.contains("--all")) {
    err("t4e-cli copy: give --from DIR, --to DIR and either --payer ID ... or --all (t4e-cli copy --help)");
    return kUsage;
  }
  startUpGlobals(ctx.dataDir);
  CopyRequest r;
  r.fromDir = callerPath(ctx, a.values["--from"].front());
  r.toDir = callerPath(ctx, a.values["--to"].front());
  // Comes before the payers are chosen, because choosePayers reads the payer file in the From
  // directory.
  if (!directoriesReady("copy", checkCopyDirectories(r.fromDir, r.toDir), a.values.contains("--same")))
    return kRefused;
  // Turns identifiers, or --all, into the payer numbers of the From directory. With --all the
  // identifier list is empty, which value() supplies without the key being present.
  if (!choosePayers("copy", directoryOf(r.fromDir) + kPayerFileName, a.values.value("--payer"), a.values.contains("--all"),
                    &r.payers))
    return kRefused;
  return finish(copyPayers(r), TransferKind::Copy);
}

int runImportPrior(const Context& ctx, const QStringList& args) {
  Arguments a;
  if (!parse("import-prior", args, {"--from"}, {"--keep-year", "--keep-amounts", "--keep-empty"}, &a)) return kUsage;
  if (!a.positional.isEmpty() || !a.values.contains("--from")) {
    err("t4e-cli import-prior: give --from DIR (t4e-cli import-prior --help)");
    return kUsage;
  }
  startUpGlobals(ctx.dataDir);
  // Taken after startUpGlobals, which sets up the data directory whose file names are used as the
  // target below.
  const GlobalValues g = G();
  PriorRequest r;
  r.fromDir = callerPath(ctx, a.values["--from"].front());
  r.payerFile = g.fileParent;
  r.recipientFile = g.fileChild;
  r.thisYear = g.currentTaxYear;
  // The switches are worded as exceptions, so each is negated: without any of them the year is
  // set, the amounts are cleared and empty recipients are skipped.
  r.options.setTaxYear = !a.values.contains("--keep-year");
  r.options.clearAmounts = !a.values.contains("--keep-amounts");
  r.options.skipEmpty = !a.values.contains("--keep-empty");
  // The target is the data directory in use, so there is no --to and no allowance for identical
  // directories.
  if (!directoriesReady("import-prior", checkPriorDirectories(r.fromDir, g.dataPath), false)) return kRefused;
  return finish(importPriorYear(r), TransferKind::PriorYear);
}

int runImportSpecial(const Context& ctx, const QStringList& args) {
  Arguments a;
  if (!parse("import-special", args, {"--payer"}, {"--again"}, &a)) return kUsage;
  // --payer can take several values in the parser, but imported lines belong to one payer, so
  // exactly one is required. A missing --payer gives an empty list and fails the same test.
  if (a.positional.size() != 1 || a.values.value("--payer").size() != 1) {
    err("t4e-cli import-special: give the FILE and --payer ID (t4e-cli import-special --help)");
    return kUsage;
  }
  startUpGlobals(ctx.dataDir);
  const GlobalValues g = G();
  SpecialRequest r;
  r.file = callerPath(ctx, a.positional.front());
  r.payerFile = g.fileParent;
  r.recipientFile = g.fileChild;
  r.again = a.values.contains("--again");
  // isFile() is false for a missing path and for a folder alike; the second look only picks the
  // wording.
  if (!QFileInfo(r.file).isFile()) {
    err("t4e-cli import-special: the special file " + r.file +
        (QFileInfo(r.file).isDir() ? " is a folder, not a file" : " does not exist"));
    return kRefused;
  }
  std::vector<int32_t> payer;
  // Asked before choosePayers opens the payer file, so a problem with the data files is told as
  // such and not as an unknown identifier.
  if (const QString why = payerFileProblem(g.dataPath, g.fileParent, g.fileChild); !why.isEmpty()) {
    err("t4e-cli import-special: " + why);
    return kRefused;
  }
  if (!choosePayers("import-special", g.fileParent, a.values["--payer"], false, &payer)) return kRefused;
  // The province and country look-ups read the code table of the working directory.
  if (const Status tables = ensureCodeTables(); !tables.ok()) {
    err("t4e-cli import-special: " + plainMessageText(tables));
    return kRefused;
  }
  // Relies on choosePayers having put at least one number in the list when it returned true.
  r.payer = payer.front();
  const TransferSummary summary = importSpecial(r);
  // Handled apart from finish so that the way to go on, --again, can be added to the reason. No
  // summary lines are printed in this case.
  if (summary.importedBefore) {
    err("t4e-cli import-special: " + summary.failure + " Give --again to import it once more.");
    return kRefused;
  }
  return finish(summary, TransferKind::Special);
}

const CommandRegistration copyReg({
    "copy", "copies payers with their recipients to another data directory",
    "usage: t4e-cli copy --from DIR --to DIR (--payer ID ... | --all) [--same]\n"
    "Copies the payers with the given identifiers (or every payer) of the data\n"
    "directory DIR, each with all its recipients, to the data files of the To\n"
    "directory, in payer-name order; the copies get new numbers there. The To files\n"
    "are created when missing; the From files are only read. Each payer is copied\n"
    "whole or not at all. --same allows From and To to be one directory (the payers\n"
    "are then duplicated). Prints what was stored and what was left out, and why.\n"
    "Exit 0 when every payer and recipient went, 1 when some were refused, 2 on bad\n"
    "arguments. Both DIRs are from the directory t4e-cli is started in.",
    runCopy});

// Registered during static initialisation like the other two commands here; the help text and
// runImportPrior have to name the same switches.
const CommandRegistration priorReg({
    "import-prior", "imports last year's payers and recipients",
    "usage: t4e-cli import-prior --from DIR [--keep-year] [--keep-amounts] [--keep-empty]\n"
    "Appends every payer of last year's files T4EP110.TPS and T4EC110.TPS in DIR,\n"
    "each with its recipients, to the data directory, with new numbers. By default\n"
    "the payers of earlier years move to this year as original returns, last year's\n"
    "amounts are cleared and recipients without a slip are left out; --keep-year,\n"
    "--keep-amounts and --keep-empty turn each of these off. Last year's files are\n"
    "only read, and nothing is made beside them. DIR is from the directory t4e-cli is\n"
    "started in. Exit 0 when every record went, 1 when some were refused (listed),\n"
    "2 on bad arguments.",
    runImportPrior});

const CommandRegistration specialReg({
    "import-special", "imports recipients from a special text file",
    "usage: t4e-cli import-special FILE --payer ID [--again]\n"
    "Makes each line of FILE (fixed columns: name, address, city, province, postal\n"
    "code, SIN, box 17, box 22) a new recipient of the payer with identifier ID in\n"
    "the data directory. Refused lines and lines stored with a note are listed with\n"
    "their numbers and reasons, and the list is saved beside FILE as a .log file.\n"
    "Lines are stored 5 000 at a time; a run cut short is taken up by running the\n"
    "same file again, which goes on after the last line stored. A file imported\n"
    "completely for the payer is refused unless --again is given.\n"
    "Exit 0 when every line was stored, 1 when some were refused, 2 on bad\n"
    "arguments.",
    runImportSpecial});

}  // namespace
}  // namespace t4e::cli
