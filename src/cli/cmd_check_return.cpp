/*
 * Runs the filing check as a batch command. The arguments are settled first, then the globals, the
 * code tables and the operator, and the payers are gathered as record numbers from the filing list
 * or from the identifiers given. One call checks them all, and its findings go to standard output
 * as tab-separated lines with the count last.
 */
#include "cli/cli_operator.h"
#include "cli/payer_lookup.h"
#include "cli/command.h"
#include "filing/return_check.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "records/file_messages.h"
#include "selection/job_codes.h"
#include "selection/listing.h"
#include "selection/tag_walks.h"
#include "shell/settings.h"
#include "shell/startup.h"

// check: the check before filing over payers and their recipients, one line per
// finding, for scripts that want to know before they file.
namespace t4e::cli {
namespace {

// Folds a message of several lines into one, so that each refusal is a single line for a script to
// read.
int refuse(const QString& why) {
  err("t4e-cli check: " + messageLines(why).replace('\n', ' ').simplified());
  return kRefused;
}

int runCheck(const Context& ctx, const QStringList& args) {
  QStringList ids;
  QString operatorId;
  bool all = false, payerGiven = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // An `--operator` with no value after it matches neither this branch nor the next and ends as
    // an unknown argument.
    if (a == "--all") all = true;
    else if (a == "--operator" && i + 1 < args.size() && !args[i + 1].startsWith("--")) operatorId = args[++i];
    else if (a == "--payer") {
      payerGiven = true;
      // Remembers how many identifiers earlier `--payer` options gave, so that a later one with
      // none of its own is still refused. Each option takes every word up to the next that starts
      // with `--`, and the lists add up.
      const qsizetype before = ids.size();
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) ids << args[++i];
      if (ids.size() == before) {
        err("t4e-cli check: --payer needs at least one payer identifier (t4e-cli check --help)");
        return kUsage;
      }
    } else {
      err("t4e-cli check: unknown argument " + a + " (t4e-cli check --help)");
      return kUsage;
    }
  }
  // Equal means both or neither was given, and both cases are bad usage.
  if (payerGiven == all) {
    err("t4e-cli check: give either --payer ID ... or --all (t4e-cli check --help)");
    return kUsage;
  }

  startUpGlobals(ctx.dataDir);
  if (const Status tables = ensureCodeTables(); !tables.ok()) return refuse(batchText(tables));
  Session session;
  // Chooses the operator without taking the run lock, unlike startOperatorRun.
  if (QString why; !chooseOperator(session, operatorId, &why)) return refuse(why);
  std::vector<int32_t> payers;
  if (all) {
    PayerListing listing(session, job::InternetFiling);
    Status s = listing.open();
    if (s.ok()) s = forEachListed(listing, {}, [&](int32_t n) { payers.push_back(n); });
    if (!s.ok()) return refuse(batchText(s));
  } else {
    File<Payer> file(session, payerFileName);
    if (const Status s = file.open(); !s.ok()) return refuse(batchText(s));
    for (const QString& id : ids) {
      std::vector<Payer> found;
      if (const Status read = payersWithIdentifier(file, id, &found); !read.ok()) return refuse(batchText(read));
      // An empty text lets the identifier through, and front() below relies on that: no match at
      // all must give a problem text here.
      if (const QString why = identifierProblem(id, found.size()); !why.isEmpty()) return refuse(why);
      const int32_t n = found.front().AUTOINC;
      // A payer named twice is checked once, in the place of its first mention: `--payer A B A`
      // checks A, then B.
      if (std::find(payers.begin(), payers.end(), n) == payers.end()) payers.push_back(n);
    }
  }

  const filing::CheckOutcome o = filing::checkReturn(session, payers);
  // A check that broke off prints none of its findings, so a partial list cannot be taken for the
  // whole result.
  if (!o.complete()) return refuse(batchText(o.status));
  for (const filing::Finding& f : o.findings) {
    // A zero payer or recipient number means the finding belongs to none, and a dash keeps the
    // column filled so that the fields stay in place.
    out(QString(f.severity() == filing::Severity::Error ? "error" : "warning") + '\t' +
        (f.payer ? f.payerId : "-") + '\t' + (f.recipient ? f.recipientNumber : "-") + '\t' + f.field + '\t' +
        f.message(0));
  }
  out(o.countText(0));
  // Warnings alone do not fail the command: three warnings and no error still give kOk.
  return o.errors > 0 ? kRefused : kOk;
}

const CommandRegistration reg({
    "check", "checks payers and their recipients before filing",
    "usage: t4e-cli check [--operator N] (--payer ID ... | --all)\n"
    "The check before filing, as the filing run makes it: the transmitter, the payers\n"
    "with the identifiers ID (or with --all every payer the filing list shows) and\n"
    "their recipients that get a slip. One line per finding, by payer and recipient:\n"
    "  error|warning TAB payer identifier TAB recipient number or - TAB field TAB message\n"
    "(the transmitter's findings come first, with - as the payer), then the number of\n"
    "errors and warnings. An error is a value the return would be rejected for or that\n"
    "is wrong; a warning is probably a mistake. The operator N (default: the only one\n"
    "on file) is the contact of payers that use the default contact.\n"
    "Exit 0 when there is no error, 1 with errors or when the files cannot be read,\n"
    "2 on bad usage.",
    runCheck});

}  // namespace
}  // namespace t4e::cli
