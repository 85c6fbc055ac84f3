/*
 * Turns the arguments of the import-csv and export commands into a request, has other modules
 * carry it out and maps the result to an exit code. Both settle the spelling and combination of
 * their options first and end with kUsage before startUpGlobals has run. After that the payer and
 * recipient file names come from G(), payers are chosen by identifier, and a failure is told
 * through err() and ends with kRefused. The import hands its request to importCsv; the export
 * picks a writer by list name and passes it to saveCsv.
 */
#include <QFileInfo>

#include "cli/command.h"
#include "cli/payer_arguments.h"
#include "cli/payer_lookup.h"
#include "cli/recon_boxes.h"
#include "maintenance/code_table_builder.h"
#include "records/file_messages.h"
#include "records/records.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "maintenance/csv_export.h"
#include "maintenance/csv_fields.h"
#include "transfer/csv_import.h"
#include "transfer/csv_mappings.h"
#include "printing/listing_csv.h"
#include "reports/control_csv.h"

// import-csv and export: recipients from a CSV file, lists out as CSV.
namespace t4e::cli {
namespace {

// Accepts the separator as the character, as a word, or for tab also as the two characters
// backslash and t, which can be typed where a real tab is awkward. On false *separator is left as
// it was. The comparison is exact, so "Comma" gives false.
bool separatorOf(const QString& text, char* separator) {
  if (text == "," || text == "comma") *separator = ',';
  else if (text == ";" || text == "semicolon") *separator = ';';
  else if (text == "tab" || text == "\\t" || text == "\t") *separator = '\t';
  else return false;
  return true;
}

// The checks run in the order arguments, saved mapping, CSV file, payer file, payer, code tables.
// A refusal at one step leaves the later ones undone, so importCsv is reached only when each of
// them has passed.
int runImportCsv(const Context& ctx, const QStringList& args) {
  const QString name = "import-csv";
  Arguments a;
  if (!parse(name, args, {"--payer", "--map", "--columns", "--separator", "--encoding"},
             {"--update", "--dry-run", "--again", "--no-header"}, &a))
    return kUsage;
  // values.value() gives an empty list for an option that was not given, so the size test refuses
  // a missing --payer as well as two identifiers: one import fills one payer.
  if (a.positional.size() != 1 || a.values.value("--payer").size() != 1 ||
      (a.values.contains("--map") && a.values.contains("--columns"))) {
    err("t4e-cli import-csv: give the FILE, --payer ID and at most one of --map NAME and --columns FIELD,... "
        "(t4e-cli import-csv --help)");
    return kUsage;
  }
  CsvImportRequest r;
  r.file = callerPath(ctx, a.positional.front());
  r.update = a.values.contains("--update");
  r.dryRun = a.values.contains("--dry-run");
  r.again = a.values.contains("--again");
  r.header = !a.values.contains("--no-header");
  // Without --separator the request keeps its default, and the && keeps front() from being called
  // on a list that is not there.
  if (a.values.contains("--separator") && !separatorOf(a.values["--separator"].front(), &r.separator)) {
    err("t4e-cli import-csv: the separator is one of , ; tab (t4e-cli import-csv --help)");
    return kUsage;
  }
  if (a.values.contains("--encoding")) {
    // Lower-casing first lets UTF-8 and utf-8 match alike.
    const QString e = a.values["--encoding"].front().toLower();
    if (e == "utf-8" || e == "utf8") r.encoding = CsvEncoding::Utf8;
    else if (e == "cp1252" || e == "windows-1252") r.encoding = CsvEncoding::Cp1252;
    else {
      err("t4e-cli import-csv: the encoding is utf-8 or cp1252 (t4e-cli import-csv --help)");
      return kUsage;
    }
  }
  if (a.values.contains("--columns")) {
    QString unknown;
    // On failure the name not recognised comes back in unknown. The reply lists the keys from
    // csvFields(), so it follows that table when a field is added.
    if (!parseMappingText(a.values["--columns"].front(), &r.mapping, &unknown)) {
      QStringList keys;
      for (const CsvFieldDesc& f : csvFields()) keys << QLatin1String(f.key);
      err("t4e-cli import-csv: " + unknown + " is not a recipient field; the fields are " + keys.join(", "));
      return kUsage;
    }
  }
  startUpGlobals(ctx.dataDir);
  // At most one of --map and --columns got past the check above, so this cannot overwrite a
  // mapping given by --columns. A name that is not stored is a refusal, not a usage error, since
  // the arguments themselves were well formed.
  if (a.values.contains("--map") && !loadCsvMapping(a.values["--map"].front(), &r.mapping)) {
    err("t4e-cli import-csv: no mapping is saved under the name " + a.values["--map"].front() + " in " +
        sharedSettingsPath());
    return kRefused;
  }
  const GlobalValues g = G();
  r.payerFile = g.fileParent;
  r.recipientFile = g.fileChild;
  r.language = g.language;
  // isFile() is false for a missing path and for a folder alike; isDir() then only picks the
  // wording.
  if (!QFileInfo(r.file).isFile()) {
    err("t4e-cli import-csv: the file " + r.file +
        (QFileInfo(r.file).isDir() ? QString(" is a folder, not a file") : QString(" does not exist")));
    return kRefused;
  }
  if (const QString why = payerFileProblem(g.dataPath, g.fileParent, g.fileChild); !why.isEmpty()) {
    err("t4e-cli import-csv: " + why);
    return kRefused;
  }
  std::vector<int32_t> payer;
  // The false stands for "not every payer"; runExport fills the same argument from --all.
  if (!choosePayers(name, g.fileParent, a.values["--payer"], false, &payer)) return kRefused;
  if (const Status tables = ensureCodeTables(); !tables.ok()) {
    err("t4e-cli import-csv: " + plainMessageText(tables));
    return kRefused;
  }
  // front() needs an element, so this rests on choosePayers returning true only with a payer in
  // the list.
  r.payer = payer.front();
  const TransferSummary summary = importCsv(r);
  // A file imported before is told apart from refused rows, so that the hint about --again appears
  // in place of the summary.
  if (summary.importedBefore) {
    err("t4e-cli import-csv: " + summary.failure + " Give --again to import it once more.");
    return kRefused;
  }
  // The summary is printed even when rows were refused; only the exit code then differs.
  for (const QString& line : summaryLines(summary, TransferKind::Csv)) out(line);
  return summary.complete() ? kOk : kRefused;
}

int runExport(const Context& ctx, const QStringList& args) {
  const QString name = "export";
  Arguments a;
  if (!parse(name, args, {"--payer", "--csv", "--boxes"}, {"--all"}, &a)) return kUsage;
  const QStringList lists = {"payers", "recipients", "payer-status", "recipients-list", "recon", "audit"};
  // Comparing the two contains() results refuses two mistakes at once: with neither option both
  // are false, with both options both are true.
  if (a.positional.size() != 1 || !a.values.contains("--csv") || a.values.contains("--payer") == a.values.contains("--all")) {
    err("t4e-cli export: give the list, --csv FILE and either --payer ID ... or --all (t4e-cli export --help)");
    return kUsage;
  }
  const QString list = a.positional.front();
  if (!lists.contains(list)) {
    err("t4e-cli export: the lists are " + lists.join(", ") + " (t4e-cli export --help)");
    return kUsage;
  }
  // The empty braces give the columns a defined start value: only recon fills them, but the lambda
  // below captures them whatever the list.
  reports::ReconColumns columns{};
  // The two conditions must agree, so recon without --boxes is refused, and so is audit with
  // --boxes.
  if ((list == "recon") != a.values.contains("--boxes")) {
    err(list == "recon" ? QString("t4e-cli export: recon needs --boxes N,N,..., the slip boxes of its columns")
                        : QString("t4e-cli export: --boxes applies to recon only"));
    return kUsage;
  }
  if (list == "recon")
    if (const QString why = readBoxes(a.values["--boxes"].front(), &columns); !why.isEmpty()) {
      err("t4e-cli export: " + why);
      return kUsage;
    }
  startUpGlobals(ctx.dataDir);
  const GlobalValues g = G();
  QString file;
  // The output name is settled before payers are looked up. file receives the path that saveCsv
  // writes to and the closing message shows.
  if (!outputAllowed(name, ctx, a.values["--csv"].front(), &file)) return kRefused;
  CsvExportRequest r;
  r.payerFile = g.fileParent;
  r.recipientFile = g.fileChild;
  // With --all, value("--payer") is an empty list and the flag asks for every payer instead.
  if (!choosePayers(name, g.fileParent, a.values.value("--payer"), a.values.contains("--all"), &r.payers)) return kRefused;
  int64_t rows = 0;
  QString problem;
  // saveCsv gets the writer as a callback, so the choice of list stays here and the handling of
  // the file stays there. Inside the lambda the parameter out hides the function out().
  const bool saved = saveCsv(file, [&](QIODevice& out, int64_t* n) {
    if (list == "payers") return exportPayersCsv(r, out, n);
    if (list == "payer-status") return exportPayerStatusCsv(r, g.language, out, n);
    if (list == "recipients-list") return exportRecipientListCsv(r, out, n);
    if (list == "recon") return reports::exportReconCsv(r, columns, false, out, n);
    if (list == "audit") return reports::exportAuditCsv(r, out, n);
    // Reached for "recipients" alone, because list was checked against lists above. A name added
    // to lists needs its own line before this one, or it would export recipients.
    return exportRecipientsCsv(r, out, n);
  }, &rows, &problem);
  if (!saved) {
    err("t4e-cli export: " + problem);
    return kRefused;
  }
  out(QString("%1 lines written to %2.").arg(rows).arg(file));
  return kOk;
}

// Constructed during static initialisation, so no call in this code registers the command. The
// options in the text repeat those given to parse() in runImportCsv; a change to one needs the
// other.
const CommandRegistration importReg({
    "import-csv", "imports recipients from a CSV file",
    "usage: t4e-cli import-csv FILE --payer ID [--map NAME | --columns FIELD,FIELD,...]\n"
    "                  [--separator , | ; | tab] [--encoding utf-8|cp1252] [--no-header]\n"
    "                  [--update] [--dry-run] [--again]\n"
    "Makes each row of the CSV file FILE a recipient of the payer with identifier ID,\n"
    "through the recipient form's rules. The columns are matched with recipient\n"
    "fields by their names on the first line (English or French), by a mapping\n"
    "saved in the window under NAME, or by --columns, which names the field of each\n"
    "column in order (leave a place empty to pass a column over): surname, given,\n"
    "initial, address1, address2, city, province, postal, country, sin, number,\n"
    "language, box07, box14 ... box36, print. The separator and the encoding are\n"
    "found from the file unless given. A row whose SIN the payer holds already is\n"
    "refused as a duplicate; with --update it updates that recipient instead.\n"
    "--dry-run checks every row and stores nothing. Rows are stored 5 000 at a time:\n"
    "running the same file again goes on after the last row stored; a file imported\n"
    "completely is refused unless --again is given. Refused rows are listed with\n"
    "their lines and reasons, and the list is saved beside FILE as a .log file.\n"
    "FILE is taken from the directory the command is started in.\n"
    "Exit 0 when every row was stored, 1 when some were refused, 2 on bad arguments.",
    runImportCsv});

// The list names stand in three places that must agree: this text, lists in runExport and the
// lambda that picks the writer.
const CommandRegistration exportReg({
    "export", "writes payers, recipients or a report's data as a CSV file",
    "usage: t4e-cli export (payers | recipients | payer-status | recipients-list |\n"
    "                       recon --boxes N,N,... | audit)\n"
    "                      (--payer ID ... | --all) --csv FILE\n"
    "Writes the payers with the given identifiers (or every payer), or their\n"
    "recipients, to FILE as CSV: UTF-8, a first line of field names that import-csv\n"
    "recognises, amounts as plain numbers with a point, RFC 4180 quoting.\n"
    "payer-status, recipients-list, recon and audit write the data of those reports:\n"
    "recon a line per recipient with an amount in one of the slip boxes N (at most\n"
    "six, e.g. --boxes 14,22) and a totals line per payer; audit the lines of each\n"
    "payer's slips and a totals line with the slips, remittances and balance. FILE is\n"
    "taken from the directory the command is started in; it is written under a\n"
    "temporary name and put in place when complete.\n"
    "Exit 0 when written, 1 when refused, 2 on bad arguments.",
    runExport});

}  // namespace
}  // namespace t4e::cli
