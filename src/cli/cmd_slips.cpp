/*
 * Prints the T4E slips of chosen payers without windows, into one PDF, into one file per
 * recipient, or both. runSlips checks the arguments and the output names, takes the operator's run
 * lock and lets queueSlips tag the payers and build the print queue. printCopies and printEach
 * then read that same queue, so it must be complete before either starts. The functions print
 * their own reason for a failure and return an exit code, which runSlips passes on unchanged.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/command.h"
#include "cli/cli_operator.h"
#include "cli/payer_lookup.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "printing/report_pdf.h"
#include "printing/slip_forms.h"
#include "printing/slip_settings.h"
#include "records/file_messages.h"
#include "records/file_walk.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "selection/selection_readers.h"
#include "shell/globals.h"
#include "shell/output_rule.h"
#include "shell/settings.h"

// slips: the slip run without windows, every chosen copy into one PDF, and the
// employee copy of each recipient as a PDF file of its own.
namespace t4e::cli {
namespace {

using printing::SlipCopy;

// pdf and each hold the names as typed until runSlips replaces them with the checked paths. Either
// may stay empty, but not both.
struct SlipOptions {
  QStringList payers;
  bool all = false;
  std::vector<SlipCopy> copies;
  QString pdf, each, operatorId;
};

int usage(const QString& why) {
  err("t4e-cli slips: " + why + " (t4e-cli slips --help)");
  return kUsage;
}

int refuse(const QString& why) {
  err("t4e-cli slips: " + messageLines(why).replace('\n', ' '));
  return kRefused;
}

// The copies of "employee,payer,office,extra", printed in the run's order.
bool readCopies(const QString& text, std::vector<SlipCopy>* copies) {
  printing::SlipChoices chosen;
  // Words only set flags, so repeats collapse and the order typed does not matter: "office,
  // Employee,office" chooses the same copies as "employee,office". Empty parts are skipped, and an
  // unknown word fails with the list left as it was.
  for (const QString& word : text.split(',', Qt::SkipEmptyParts)) {
    const QString w = word.trimmed().toLower();
    if (w == "employee") chosen.rcpt = 1;
    else if (w == "payer") chosen.payer = 1;
    else if (w == "office") chosen.office = 1;
    else if (w == "extra") chosen.extra = 1;
    else return false;
  }
  *copies = printing::copiesToPrint(chosen);
  // A list such as "," names no copy and counts as a failure, so printCopies can rely on at least
  // one copy.
  return !copies->empty();
}

// Prints the usage message itself and returns kUsage, so the caller passes the code on without
// adding text.
int readOptions(const QStringList& args, SlipOptions* o) {
  bool payerGiven = false;
  // All four copies unless --copies replaces the list.
  o->copies = {SlipCopy::Employee, SlipCopy::Payer, SlipCopy::Office, SlipCopy::Extra};
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    auto value = [&](QString* into) {
      if (i + 1 >= args.size() || args[i + 1].startsWith("--")) return false;
      *into = args[++i];
      return true;
    };
    QString copies;
    if (a == "--all") o->all = true;
    else if (a == "--payer") {
      payerGiven = true;
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) o->payers << args[++i];
      if (o->payers.isEmpty()) return usage("--payer needs at least one payer identifier");
    } else if (a == "--copies") {
      if (!value(&copies) || !readCopies(copies, &o->copies))
        return usage("--copies takes a list of employee, payer, office and extra, joined by commas");
    } else if (a == "--pdf") {
      if (!value(&o->pdf)) return usage("--pdf needs a file name");
    } else if (a == "--each") {
      if (!value(&o->each)) return usage("--each needs a folder");
    } else if (a == "--operator") {
      if (!value(&o->operatorId)) return usage("--operator needs a number");
    } else {
      return usage("unknown argument " + a);
    }
  }
  // Equal flags mean that both or neither were given; one of the two is required.
  if (payerGiven == o->all) return usage("give either --payer ID ... or --all");
  if (o->pdf.isEmpty() && o->each.isEmpty()) return usage("give --pdf FILE, --each DIR or both");
  return kOk;
}

// Tags the payers for job 501 (every payer with --all) and builds the queue as the
// selection window does on "&Continue": the recipients that get a slip.
int queueSlips(Session& session, const SlipOptions& o, int32_t* queued) {
  File<Payer> payers(session, payerFileName);
  Status s = payers.open();
  if (!s.ok()) return refuse(batchText(s));
  std::vector<int32_t> numbers;
  if (o.all) {
    // Walks the payers by their own number. The walk moves the record that payers-> reads, so the
    // number has to be taken inside the loop.
    payers.setOrder(payers.layout().keyIndex("PYR:KeyAutoInc"));
    FileWalk walk(payers);
    while (walk.next()) numbers.push_back(payers->AUTOINC);
    // next() also ends the loop on a read error, so the status is what tells a full list from a
    // broken one. Without this test a cut list would print as if it were all payers.
    if (!walk.status().ok()) return refuse(batchText(walk.status()));
  } else {
    for (const QString& id : o.payers) {
      std::vector<Payer> found;
      if (s = payersWithIdentifier(payers, id, &found); !s.ok()) return refuse(batchText(s));
      if (found.empty()) return refuse(identifierProblem(id, 0));
      // An identifier may belong to several payers, and all of them are taken.
      for (const Payer& p : found) numbers.push_back(p.AUTOINC);
    }
  }
  TagStore tags(session, G().user);
  if (s = tags.open(); !s.ok()) return refuse(batchText(s));
  // The operator's earlier tags of the job go in the same change: a run never
  // prints payers it was not asked for.
  TagStore::Changes changes;
  changes.untagWholeJob = true;
  changes.tag = numbers;
  if (!tags.apply(job::Slips, changes, &s)) return refuse(batchText(s));
  Status unreadable;
  *queued = confirmPayerSelection(tags, job::Slips, {}, &unreadable);
  // Negative means that a record could not be read; zero means that the payers are tagged but no
  // recipient gets a slip. Both end the run before an output file is begun.
  if (*queued < 0) return refuse(batchText(unreadable));
  if (*queued == 0) return refuse("nothing could be printed: the payers chosen have no recipient that gets a slip");
  return kOk;
}

// A record error comes first; the output's own problem is given only when reading went well.
QString reportProblem(const printing::SlipReportResult& r) {
  if (!r.error.ok()) return batchText(r.error);
  return r.outputProblem;
}

// Every chosen copy, one after the other, into one PDF file.
int printCopies(Session& session, const SlipOptions& o, int32_t queued) {
  report::PdfOutput pdf(o.pdf);
  // The document is begun once on the canvas itself, and the copies are printed through this
  // wrapper, so that they follow one another in a single document.
  report::ContinuedDocument copies(pdf.canvas());
  pdf.canvas().beginDocument("PrintT4ESlips");
  printing::SlipReportResult last;
  for (SlipCopy copy : o.copies) {
    // Each copy overwrites last, so the counts told below are those of one copy. A row skipped in
    // all four copies is not told as four rows.
    last = printing::printSlips(printing::formOf(copy), session, copies, G().user, queued, {});
    if (!last.ended()) return refuse(reportProblem(last));
  }
  // Checked before commit(), so a run without slips delivers no file.
  if (last.slips == 0) return refuse("nothing could be printed: " + printing::skippedRowsText(last));
  if (!pdf.commit()) return refuse(pdf.problem());
  // Rows left out do not fail the run: the file stands, the message goes out and the exit code
  // stays kOk.
  if (last.skipped()) err("t4e-cli slips: " + printing::skippedRowsText(last));
  out(o.pdf);
  return kOk;
}

// A file name from its parts: letters, digits, "-" and "_" kept, the rest "_".
QString filePart(const QString& text) {
  static const QRegularExpression unsafe("[^A-Za-z0-9_-]+");
  // Splits an accented letter into its base letter and a combining mark. The next line drops the
  // marks, so "é" becomes "e" and not "_".
  QString s = text.normalized(QString::NormalizationForm_KD);
  s.remove(QRegularExpression("[\\x{0300}-\\x{036f}]"));
  // A run of other characters becomes a single "_", and those at the ends are then cut: "Éric Roy
  // (2)" gives "Eric_Roy_2_" and then "Eric_Roy_2".
  s = s.trimmed().replace(unsafe, "_");
  while (s.startsWith('_')) s.remove(0, 1);
  while (s.endsWith('_')) s.chop(1);
  // Text without a usable character still gives a part, so the file name keeps its three parts.
  return s.isEmpty() ? QStringLiteral("_") : s;
}

// The employee copy of each queued recipient in a file of its own, named by the
// payer's identifier, the recipient's identifier and name.
int printEach(Session& session, const SlipOptions& o) {
  const QString& dir = o.each;
  PrintQueue queue(session, G().user, job::Slips);
  File<Payer> payers(session, payerFileName);
  File<Employee> recipients(session, recipientFileName);
  for (Status s : {queue.open(), payers.open(), recipients.open()})
    if (!s.ok()) return refuse(batchText(s));
  // Used as a counter for the rows this function leaves out, so that skippedRowsText can word them
  // as it does for a whole slip run.
  printing::SlipReportResult skipped;
  std::vector<QString> written;
  // A recipient or payer that is on file but cannot be used stops the run: the
  // files written so far go, so that no part of the run is taken for the whole.
  // The same for a file that cannot be made or written.
  auto stop = [&written](const QString& why) {
    for (const QString& path : written) QFile::remove(path);
    return refuse(why);
  };
  auto unreadable = [&stop](const Status& s) { return stop(batchText(s)); };
  Status error;
  while (queue.next()) {
    const PrintOne row = queue.row();
    // Tells a number that is not on file from a read that failed. The first is counted and passed
    // over, the second ends the run.
    const ReadStep payer = lookupStep(payers.fetchByAutoNumber(row.PAYERAUTOINC), &error);
    if (payer == ReadStep::Error) return unreadable(error);
    if (payer == ReadStep::End) {
      ++skipped.missingPayers;
      continue;
    }
    const ReadStep recipient = lookupStep(recipients.fetchByAutoNumber(row.RCPTAUTOINC), &error);
    if (recipient == ReadStep::Error) return unreadable(error);
    // A recipient that now belongs to another payer counts as missing; otherwise the file name
    // would join one payer with the recipient of another.
    if (recipient == ReadStep::End || recipients->PAYERAUTOINC != row.PAYERAUTOINC) {
      ++skipped.missingRecipients;
      continue;
    }
    QString name = filePart(payers->USER_ID.str()) + '_' + filePart(recipients->USER_ID.str()) + '_' +
                   filePart(recipients->NAME_01.str());
    // Two recipients of the same identifiers and name keep a file each.
    QString path = dir + '/' + name + ".pdf";
    // Takes the first free name: x.pdf, then x_2.pdf, then x_3.pdf. Since the disk is asked, a
    // second run into the same folder adds files beside the first ones instead of replacing them.
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir + '/' + name + QString("_%1.pdf").arg(n);
    // The folder was checked at the start, but these names come from the records, so the output
    // rule is asked again for each path.
    if (const OutputCheck rule = checkOutputFile(path); !rule.ok()) return stop(rule.message(0));
    report::PdfOutput pdf(path);
    printing::SlipReport slip(printing::SlipForm::TwoUp, session, pdf.canvas());
    if (const Status s = slip.open(); !s.ok()) return unreadable(s);
    slip.add(row);
    if (!slip.readError().ok()) {
      // finish() is not reached on this path, so the canvas is given up explicitly before the run
      // stops.
      pdf.canvas().abandon();
      return unreadable(slip.readError());
    }
    const printing::SlipReportResult r = slip.finish();
    if (!r.ended()) return stop(reportProblem(r));
    if (!pdf.commit()) return stop(pdf.problem());
    // Noted only after commit() succeeded, so the list holds finished files and the count told at
    // the end is exact.
    written.push_back(path);
  }
  // The loop also ends when the queue cannot be read. In that case the files already written are
  // removed.
  if (!queue.error().ok()) return unreadable(queue.error());
  if (written.empty()) return refuse("nothing could be printed: " + printing::skippedRowsText(skipped));
  if (skipped.skipped()) err("t4e-cli slips: " + printing::skippedRowsText(skipped));
  out(QString("%1 files in %2").arg(written.size()).arg(dir));
  return kOk;
}

int runSlips(const Context& ctx, const QStringList& args) {
  SlipOptions o;
  if (const int u = readOptions(args, &o); u != kOk) return u;
  startUpGlobals(ctx.dataDir);
  // The outputs are checked before any work: a name refused touches nothing.
  if (!o.pdf.isEmpty() && !outputAllowed("slips", ctx, o.pdf, &o.pdf)) return kRefused;
  // Replaces the name given with the checked path, as is done for --pdf, so the printing functions
  // never see the typed form.
  if (!o.each.isEmpty() && !folderAllowed("slips", ctx, o.each, &o.each, true)) return kRefused;
  if (const Status tables = ensureCodeTables(); !tables.ok()) return refuse(batchText(tables));
  Session session;
  QString why;
  // Kept in a local until the return, so the lock covers the queueing and both outputs.
  const auto runLock = startOperatorRun(session, o.operatorId, &why);
  if (!runLock) return refuse(why);
  int32_t queued = 0;
  if (const int r = queueSlips(session, o, &queued); r != kOk) return r;
  if (!o.pdf.isEmpty())
    if (const int r = printCopies(session, o, queued); r != kOk) return r;
  // Runs after the single PDF is committed. A failure here removes the per-recipient files, while
  // FILE stays although the exit code is kRefused.
  if (!o.each.isEmpty()) return printEach(session, o);
  return kOk;
}

const CommandRegistration reg({
    "slips", "prints the T4E slips of payers to PDF (the slip run)",
    "usage: t4e-cli slips (--payer ID ... | --all) [--copies employee,payer,office,extra]\n"
    "                     [--operator N] [--pdf FILE] [--each DIR]\n"
    "The slip run without windows. The payers with the identifiers ID (or with --all\n"
    "every payer) are tagged for the slips of the operator N (default: the only one on\n"
    "file) and their recipients that get a slip are queued, as the selection window\n"
    "does. --pdf writes every chosen copy (default all four) into one PDF file, in the\n"
    "run's order: the Employee copies two-up with the notes in the recipient's language,\n"
    "then the Payer, Office and Extra copies three-up. --each writes the Employee copy\n"
    "of each recipient as its own PDF file in DIR, named by payer identifier, recipient\n"
    "identifier and name. A queued recipient or payer no longer on file prints nothing\n"
    "and is told on stderr. FILE and DIR are from the directory t4e-cli is started in;\n"
    "DIR is made (private) when its parent folder exists. A FILE or DIR the output rule\n"
    "refuses (t4e-cli --help) stops the run before any work. Prints FILE's full path.\n"
    "Exit 0 when the slips were written, 1 when nothing could be printed (with the\n"
    "reason), 2 on bad usage.",
    runSlips});

}  // namespace
}  // namespace t4e::cli
