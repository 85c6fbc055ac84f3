/*
 * Prints mailing labels to a PDF by combining the saved label settings with the options of one
 * run. Options are read as text, and each number given then overrides its saved setting. The
 * payers found are tagged for the label job under the operator's lock, because the printing
 * functions work from that selection and get no payer list. The PDF is committed only when labels
 * were made, and only after that is the position reached on the sheet stored for the next run. Bad
 * usage and refusals have separate helpers, since they differ in exit code.
 */
#include <QFileInfo>

#include "cli/command.h"
#include "cli/cli_operator.h"
#include "cli/payer_lookup.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "printing/label_settings.h"
#include "printing/payer_labels.h"
#include "printing/recipient_labels.h"
#include "printing/report_pdf.h"
#include "records/file_messages.h"
#include "records/file_walk.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "shell/globals.h"
#include "shell/settings.h"

// labels: the mailing labels of payers or recipients to a PDF file, without windows.
namespace t4e::cli {
namespace {

// An empty text means the option was not given, so the saved setting stays in force. This is why
// the numbers are kept as text: 0 is a value a user may ask for, as in --skip 0.
struct LabelOptions {
  bool payers = true;
  bool all = false, test = false, onFile = false, slips = false;
  QStringList ids;
  QString stock, skip, x, y, extras, pdf, operatorId;
};

int usageError(const QString& why) {
  err("t4e-cli labels: " + why + " (t4e-cli labels --help)");
  return kUsage;
}

// Window texts can hold several lines; they are joined with blanks so that stderr gets one line
// for each refusal.
int refuse(const QString& why) {
  err("t4e-cli labels: " + messageLines(why).replace('\n', ' '));
  return kRefused;
}

// Reads the arguments; an empty text when they are sound, else what is wrong.
QString readOptions(const QStringList& args, LabelOptions* o) {
  // The kind comes first and without dashes, so the option loop below starts at index 1. The empty
  // test has to stand before args[0] is read.
  if (args.isEmpty() || (args[0] != "payers" && args[0] != "recipients")) return "say payers or recipients first";
  o->payers = args[0] == "payers";
  bool payerGiven = false;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // Picks the field an option with a value fills; a null pointer means a flag, --payer or an
    // unknown argument, which the branches below sort out. The value is taken as it stands, so
    // that "--x -250" reaches readNumber with its minus sign.
    QString* value = a == "--stock" ? &o->stock : a == "--skip" ? &o->skip : a == "--x" ? &o->x : a == "--y" ? &o->y
                   : a == "--extras" ? &o->extras : a == "--pdf" ? &o->pdf
                   : a == "--operator" ? &o->operatorId : nullptr;
    if (value) {
      if (i + 1 >= args.size()) return a + " needs a value";
      *value = args[++i];
    } else if (a == "--all") o->all = true;
    else if (a == "--test") o->test = true;
    else if (a == "--on-file") o->onFile = true;
    else if (a == "--slips") o->slips = true;
    else if (a == "--payer") {
      payerGiven = true;
      // Compared with the count afterwards, so that a repeated --payer without identifiers is
      // noticed even when an earlier one filled the list.
      const qsizetype before = o->ids.size();
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) o->ids << args[++i];
      if (o->ids.size() == before) return "--payer needs at least one payer identifier";
    } else {
      return "unknown argument " + a;
    }
  }
  // Refuses both options together as well as neither.
  if (payerGiven == o->all) return "give either --payer ID ... or --all";
  if (o->pdf.isEmpty()) return "give --pdf FILE, where the labels go";
  if (!o->extras.isEmpty() && !o->payers) return "--extras is for payer labels only";
  return {};
}

// A whole number within limits, or why not.
QString readNumber(const QString& option, const QString& text, int lowest, int highest, int* n) {
  // toInt() reports failure for text that is no whole number or does not fit an int. A leading
  // plus, which toInt() would take, is refused separately. *n is written even on failure, so it
  // may be used only when the returned text is empty.
  bool ok = false;
  *n = text.toInt(&ok);
  if (!ok || text.startsWith('+') || *n < lowest || *n > highest)
    return QString("%1 takes a whole number from %2 to %3, not %4").arg(option).arg(lowest).arg(highest).arg(text);
  return {};
}

// The record numbers of the payers given by identifier, or of every payer.
Status findPayers(Session& session, const LabelOptions& o, std::vector<int32_t>* numbers, QString* problem) {
  // Failures come back in two ways: a file that cannot be read in the returned Status, and an
  // identifier that does not fit in *problem with an ok Status. The caller must look at both
  // before using numbers.
  File<Payer> payers(session, payerFileName);
  Status s = payers.open();
  if (!s.ok()) return s;
  if (o.all) {
    // next() returns false at the end of the file and on a read failure alike; only walk.status()
    // tells them apart, so it is what is returned.
    FileWalk walk(payers);
    while (walk.next()) numbers->push_back(payers->AUTOINC);
    return walk.status();
  }
  for (const QString& id : o.ids) {
    std::vector<Payer> found;
    if (s = payersWithIdentifier(payers, id, &found); !s.ok()) return s;
    *problem = identifierProblem(id, found.size());
    if (!problem->isEmpty()) return {};
    // front() relies on the problem test just above having turned away an empty result.
    numbers->push_back(found.front().AUTOINC);
  }
  return {};
}

int runLabels(const Context& ctx, const QStringList& args) {
  LabelOptions o;
  if (const QString bad = readOptions(args, &o); !bad.isEmpty()) return usageError(bad);
  // The label job and the job code both follow o.payers and must stay paired: the first picks the
  // settings to read, the second the tags to write.
  const report::LabelJob labelJob = o.payers ? report::LabelJob::Payers : report::LabelJob::Recipients;
  const int16_t job = o.payers ? job::PayerLabels : job::RecipientLabels;

  startUpGlobals(ctx.dataDir);
  // The output is checked before any work: a name refused touches nothing.
  if (!outputAllowed("labels", ctx, o.pdf, &o.pdf)) return kRefused;
  report::LabelPrintRequest request;
  request.settings = report::readLabelSettings(labelJob);
  // A reference, so the overrides below change request.settings, which is what the printing
  // functions receive.
  report::LabelSettings& s = request.settings;
  // Starts from the saved offsets, so that giving only --x keeps the saved y.
  request.correction = {s.xOffset, s.yOffset};
  request.test = o.test;
  int n = 0;
  // One row for each numeric option: its name, its text, its limits and where the value goes. text
  // is a reference into o, which outlives the loop.
  struct Given {
    const char* option;
    const QString& text;
    int lowest, highest;
    std::function<void(int)> take;
  };
  for (const Given& g : {Given{"--stock", o.stock, 1, 2, [&](int v) { s.formType = v; }},
                         Given{"--skip", o.skip, 0, report::kMostExtras, [&](int v) { s.skip = v; }},
                         Given{"--extras", o.extras, 0, report::kMostExtras, [&](int v) { s.extras = v; }},
                         Given{"--x", o.x, report::kLowestXOffset, report::kHighestXOffset,
                               [&](int v) { request.correction.setX(v); }},
                         Given{"--y", o.y, report::kLowestYOffset, report::kHighestYOffset,
                               [&](int v) { request.correction.setY(v); }}}) {
    // Skipping an empty text is what leaves the saved setting in place.
    if (g.text.isEmpty()) continue;
    if (const QString bad = readNumber(g.option, g.text, g.lowest, g.highest, &n); !bad.isEmpty())
      return usageError(bad);
    g.take(n);
  }
  // Has to follow the loop, since the sheet size depends on the final stock. By the modulo rule in
  // the help text, --skip 25 on stock 1, with 20 labels a sheet, starts after position 5.
  s.skip = report::skipWithinSheet(s.skip, s.formType);
  // Either flag replaces the whole saved choice of quantities: --slips alone also switches off a
  // saved onFile and sets the extras to 0 unless --extras is given. --extras alone leaves the
  // saved onFile and slips as they are.
  if (o.onFile || o.slips) {
    s.onFile = o.onFile;
    s.slips = o.slips;
    if (o.extras.isEmpty()) s.extras = 0;
  }
  if (!s.anyQuantity())
    return refuse("no labels to print: the settings ask for none; give --on-file, --slips or --extras N, or "
                  "choose the labels to print in the window once");

  const Status tables = ensureCodeTables();
  if (!tables.ok()) return refuse(batchText(tables));
  Session session;
  QString why;
  // Kept in a variable to the end of the function, so the run is held through tagging, printing
  // and saving the sheet position.
  const auto runLock = startOperatorRun(session, o.operatorId, &why);
  if (!runLock) return refuse(why);
  std::vector<int32_t> payers;
  QString problem;
  const Status found = findPayers(session, o, &payers, &problem);
  if (!found.ok()) return refuse(batchText(found));
  if (!problem.isEmpty()) return refuse(problem);
  if (payers.empty()) return refuse("there is no payer on file");

  // The payers tagged as the selection window leaves them, for this run's job.
  TagStore store(session, G().user);
  const Status opened = store.open();
  if (!opened.ok()) return refuse(batchText(opened));
  // Clearing the job and setting the new tags go to the store in one apply() call. Without the
  // clearing, payers tagged by an earlier run would get labels too.
  TagStore::Changes chosen;
  chosen.untagWholeJob = true;  // the operator's earlier tags of the job go with it
  chosen.tag = payers;
  Status untagged;
  if (!store.apply(job, chosen, &untagged)) return refuse(batchText(untagged));
  Status unreadable;
  // The result carries three cases: below zero is a failure described in unreadable, zero means
  // there is no one to label, and above zero is the count passed on to printing.
  request.selected = confirmPayerSelection(store, job, {}, &unreadable);
  if (request.selected < 0) return refuse(batchText(unreadable));
  if (request.selected == 0) return refuse("none of the payers has a recipient to label");

  report::PdfOutput pdf(o.pdf);
  const report::LabelPrintResult made = o.payers ? report::PrintPayerLabels(session, request, pdf.canvas())
                                                 : report::PrintRecipientLabels(session, request, pdf.canvas());
  if (!made.status.ok()) return refuse(batchText(made.status));
  // Leaving before commit() is what keeps an empty PDF from being written under the name.
  if (made.labels == 0) return refuse("none of the selected gets a label with these quantities; no file was written");
  if (!pdf.commit()) return refuse(pdf.problem());
  // The labels are out: the next run starts where they ended on the sheet.
  if (!report::writeLabelSkip(made.nextSkip))
    err("t4e-cli labels: the position on the label sheet could not be saved in " + sharedSettingsPath());
  out(QString("%1: %2 labels on %3 pages; the next run starts after position %4 of the sheet")
          .arg(o.pdf).arg(made.labels).arg(made.pages).arg(made.nextSkip));
  return kOk;
}

// The offset limits and sheet sizes stand here as plain numbers, while runLabels takes its limits
// from constants of report; both have to be kept in step.
const CommandRegistration reg({
    "labels", "prints mailing labels of payers or recipients to a PDF file",
    "usage: t4e-cli labels (payers | recipients) (--payer ID ... | --all) [--stock 1|2]\n"
    "                      [--skip N] [--x N --y N] [--test] [--on-file] [--slips]\n"
    "                      [--extras N] [--operator N] --pdf FILE\n"
    "The mailing labels without windows, written to the PDF file FILE. payers: the labels of\n"
    "the payers with the identifiers ID (or with --all every payer); recipients: one label per\n"
    "recipient of those payers. What is not given comes from section Labels of Vemba.ini, as\n"
    "the windows leave it: --stock 1 (two across, 20 a sheet) or 2 (three across, 30 a sheet),\n"
    "--skip N positions already used on the first sheet (taken modulo the sheet), --x and --y\n"
    "the sheet offsets in thousandths of an inch (x -250 to 1000, y -198 to 1000), and the\n"
    "quantities: --on-file (payers: a label per recipient on file; recipients: every one),\n"
    "--slips (payers: a label per T4E slip; recipients: those who get a slip), --extras N\n"
    "(payers: N more each). --test prints one row of X labels for the first that has labels.\n"
    "The payers are tagged for the labels of the operator N (default: the only one on file).\n"
    "Options given are for this run only; once the file is written, the position the sheet\n"
    "reached is stored as SkipQty, where the next run starts. FILE is from the directory\n"
    "t4e-cli is started in; a FILE the output rule refuses (t4e-cli --help) stops the run\n"
    "before any work.\n"
    "Exit 0 when the file was written, 1 when refused, 2 on bad usage.",
    runLabels});

}  // namespace
}  // namespace t4e::cli
