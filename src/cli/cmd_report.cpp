/*
 * Checks the arguments of one control report, tags the payers it covers and writes it to a PDF.
 * Control runs from readOptions and readBoxes, which work on text alone, through the output check,
 * the code tables and the choice of operator, to tagPayers and the report routine. The tags stored
 * for the operator's job carry the selection, so tagging has to be finished before the report is
 * drawn. payer-status has no job and skips both the lock and the tagging. The PDF is committed
 * last, once the report has ended without a message.
 */
#include <QDir>

#include "cli/cli_operator.h"
#include "cli/payer_lookup.h"
#include "cli/recon_boxes.h"
#include "cli/command.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "printing/listing_reports.h"
#include "printing/report_pdf.h"
#include "records/file_messages.h"
#include "reports/control_reports.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/print_queue.h"
#include "selection/tag_walks.h"
#include "shell/globals.h"
#include "shell/settings.h"

// report: the control reports without windows, to a PDF file.
namespace t4e::cli {
namespace {

// The boxes stay raw text here until readBoxes parses them. payerGiven is kept apart from the
// payers list so that the clash with --all is judged on the options typed, not on the list.
struct ReportOptions {
  QString report, by = "name", boxes, operatorId, pdf;
  QStringList payers;
  bool all = false, payerGiven = false;
};

int usage(const QString& why) {
  err("t4e-cli report: " + why + " (t4e-cli report --help)");
  return kUsage;
}

// For runs that were asked for correctly but cannot go on. A reason of several lines is joined
// with spaces so that it stays one line of output.
int refuse(const QString& why) {
  err("t4e-cli report: " + messageLines(why).replace('\n', ' '));
  return kRefused;
}

// Empty when the arguments read; else why not.
QString readOptions(const QStringList& args, ReportOptions* o) {
  if (args.isEmpty()) return "name the report: payer-status, recipients, recon or audit";
  o->report = args.front();
  // Starts at 1 because the first argument is taken as the report's name, which is checked only
  // after the loop. With "--pdf x" the name becomes "--pdf" and the run stops at "unknown argument
  // x".
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // Takes the next argument as the option's value and moves i on, so that the loop does not read
    // the value as an option. A following word that starts with "--" counts as a missing value.
    auto value = [&](QString* into) {
      if (i + 1 >= args.size() || args[i + 1].startsWith("--")) return false;
      *into = args[++i];
      return true;
    };
    if (a == "--by" || a == "--boxes" || a == "--operator" || a == "--pdf") {
      QString* into = a == "--by" ? &o->by : a == "--boxes" ? &o->boxes : a == "--operator" ? &o->operatorId : &o->pdf;
      if (!value(into)) return a + " needs a value";
    } else if (a == "--all") {
      o->all = true;
    } else if (a == "--payer") {
      o->payerGiven = true;
      // Counted per option, so a second --payer without identifiers is refused even when the first
      // one brought some.
      const qsizetype before = o->payers.size();
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) o->payers << args[++i];
      if (o->payers.size() == before) return "--payer needs at least one payer identifier";
    } else {
      return "unknown argument " + a;
    }
  }
  static const QStringList reports{"payer-status", "recipients", "recon", "audit"};
  if (!reports.contains(o->report)) return "unknown report " + o->report + "; give payer-status, recipients, recon or audit";
  if (o->by != "name" && o->by != "identifier") return "--by takes name or identifier, not " + o->by;
  if (o->pdf.isEmpty()) return "give --pdf FILE, the PDF file to write";
  // payer-status lists all payers and takes neither choice. For the others, equal flags mean that
  // both or neither were given, and both cases are refused.
  if (o->report == "payer-status") {
    if (o->payerGiven || o->all) return "payer-status lists every payer: --payer and --all do not apply";
  } else if (o->payerGiven == o->all) {
    return "give either --payer ID ... or --all";
  }
  // True when exactly one side holds: recon without boxes gives true != false, and audit with "14"
  // gives false != true. The inner choice then picks the message that fits.
  if ((o->report == "recon") != !o->boxes.isEmpty())
    return o->report == "recon" ? "recon needs --boxes N,N,..., the slip boxes of its columns"
                                : "--boxes applies to recon only";
  if (o->report == "audit" && o->by != "name") return "the audit lists recipients by name only";
  return {};
}

// Tags the payers as the selection window would: the job's tags cleared, then the
// payers given (each one the job lists) or every payer the job lists, completed
// with their names. Returns the number tagged, or -1 after telling why.
int32_t tagPayers(Session& session, int16_t job, const ReportOptions& o) {
  // Tells the reason and gives -1, so the caller returns kRefused without printing a second
  // message.
  auto failed = [](const QString& why) {
    refuse(why);
    return -1;
  };
  TagStore store(session, G().user);
  if (const Status s = store.open(); !s.ok()) return failed(batchText(s));
  PayerListing listing(session, job);
  if (const Status s = listing.open(); !s.ok()) return failed(batchText(s));
  // Tags left from an earlier run of this job would otherwise be reported along with the payers
  // asked for now.
  if (Status s; !store.ClearJobTags(job, &s)) return failed(batchText(s));
  if (o.all) {
    // A list that cannot be read is told, never reported on as if complete.
    if (const Status s = tagAll(listing, store); !s.ok()) return failed(batchText(s));
  } else {
    File<Payer> payers(session, payerFileName);
    if (const Status s = payers.open(); !s.ok()) return failed(batchText(s));
    TagStore::Changes changes;
    for (const QString& id : o.payers) {
      std::vector<Payer> found;
      if (const Status s = payersWithIdentifier(payers, id, &found); !s.ok()) return failed(batchText(s));
      // The number of matches decides whether the identifier can be used. The front() below relies
      // on a problem being returned when nothing was found.
      if (const QString why = identifierProblem(id, found.size()); !why.isEmpty()) return failed(why);
      const int32_t number = found.front().AUTOINC;
      // Having the identifier on file is not enough: the job's own listing must offer the payer
      // too, as for the audit, where a payer without T4E slips is turned away.
      if (!listing.fetchListable(number))
        return failed("the payer " + id + " is not one the " + job::jobName(job) + " lists" +
                      (job == job::AuditReport ? " (it has no T4E slips)" : ""));
      changes.tag.push_back(number);
    }
    // Applied once after the loop, so an identifier refused halfway leaves none of the new tags
    // behind.
    if (Status s; !store.apply(job, changes, &s)) return failed(batchText(s));
  }
  Status unreadable;
  // Three outcomes reach the caller: negative for a record that could not be read, zero for
  // nothing tagged, and otherwise the count. Zero is not an error here; runReport words that
  // refusal.
  const int32_t tagged = confirmPayerSelection(store, job, {}, &unreadable);
  if (tagged < 0) return failed(batchText(unreadable));
  return tagged;
}

int runReport(const Context& ctx, const QStringList& args) {
  ReportOptions o;
  if (const QString why = readOptions(args, &o); !why.isEmpty()) return usage(why);
  // Value-initialised, because only recon fills it. Bad boxes are a usage error and are found
  // before the globals are started.
  reports::ReconColumns columns{};
  if (o.report == "recon")
    if (const QString why = readBoxes(o.boxes, &columns); !why.isEmpty()) return usage(why);

  startUpGlobals(ctx.dataDir);
  // The output is checked before any work: a name refused touches nothing.
  QString pdfPath;
  if (!outputAllowed("report", ctx, o.pdf, &pdfPath)) return kRefused;
  const Status tables = ensureCodeTables();
  if (!tables.ok()) return refuse(batchText(tables));
  Session session;
  if (QString why; !chooseOperator(session, o.operatorId, &why)) return refuse(why);
  // Set before the payers are listed and before the report context is taken from the globals; a
  // later change would miss both.
  globals().update([&](GlobalValues& g) { g.selectMode = o.by == "identifier" ? 2 : 1; });

  // Zero stands for payer-status, which works without tags. The tests of job != 0 below depend on
  // that.
  const int16_t job = o.report == "recipients" ? job::RecipientList
                      : o.report == "recon"    ? job::Reconciliation
                      : o.report == "audit"    ? job::AuditReport
                                               : 0;
  QString busy;
  // Held in a local until the function returns, so it covers the tagging as well as the printing
  // that reads the tags. When it is refused, busy holds the reason.
  const auto runLock = job != 0 ? lockOperatorRuns(&busy) : nullptr;
  if (job != 0 && !runLock) return refuse(busy);
  if (job != 0) {
    const int32_t tagged = tagPayers(session, job, o);
    if (tagged < 0) return kRefused;
    if (tagged == 0) return refuse("no payer is tagged for the report: the " + job::jobName(job) + " lists none");
  }

  report::PdfOutput pdf(pdfPath);
  const report::ReportContext c = report::ReportContext::fromGlobals();
  report::ReportEnding ending;
  if (o.report == "payer-status") ending = report::RptPayerStatus(session, c, pdf.canvas());
  else if (o.report == "recipients") ending = report::RptEmployeeList(session, c, pdf.canvas());
  else if (o.report == "recon") ending = reports::RptRecon(session, c, columns, pdf.canvas());
  else ending = reports::RptAuditT4E(session, c, pdf.canvas());
  // An ending with a message means that the report is not whole. Returning before commit() keeps a
  // partial report from being delivered as the finished file.
  if (!ending.message().isEmpty()) return refuse(ending.batchText());
  if (!pdf.commit()) return refuse(pdf.problem());
  out(pdfPath);
  return kOk;
}

// Built during static initialisation. It hands over the name, the summary, the help text and the
// function to run, so runReport needs no other caller here.
const CommandRegistration reg({
    "report", "writes a control report to a PDF file",
    "usage: t4e-cli report (payer-status | recipients | recon --boxes N,N,... | audit)\n"
    "                      [--by name|identifier] [--operator N]\n"
    "                      (--payer ID ... | --all) --pdf FILE\n"
    "The control reports without windows, written to the PDF file FILE:\n"
    "  payer-status  every payer with its filing method and slip counts (no --payer\n"
    "                or --all: it lists every payer)\n"
    "  recipients    the recipients of the payers, with identifiers and addresses\n"
    "  recon         the recipients with slips that have an amount in one of the\n"
    "                slip boxes N (at most six, e.g. --boxes 14,22), with totals\n"
    "  audit         each payer's slips, totals, remittances and balance (by name)\n"
    "--by orders the payers (payer-status) or the recipients of each payer (the\n"
    "others) by name (the default) or by identifier. The payers are tagged for the\n"
    "operator N (default: the only one on file), as the selection window would tag\n"
    "them: those with the identifiers ID, or with --all every payer the report's\n"
    "selection lists. FILE is from the directory t4e-cli is started in; a FILE the\n"
    "output rule refuses (t4e-cli --help) stops the run before any work. Prints the\n"
    "PDF file's full path.\n"
    "Exit 0 when the report is written whole; 1 with the reason when it is refused\n"
    "or a record cannot be read (no file is written then); 2 on bad usage.",
    runReport});

}  // namespace
}  // namespace t4e::cli
