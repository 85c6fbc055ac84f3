/*
 * Runs a whole filing from the command line, driving a FilingChain through the steps a user would
 * otherwise confirm in windows. Arguments, the file name numbers and the output paths are checked
 * first; then the operator's run lock is taken, payers are resolved and tagged, and the check
 * before filing decides whether to go on. The chain then makes the XML return and hands out its
 * reports one after another, each saved as a PDF. The order matters, because the chain keeps the
 * state between calls and each step builds on the one before. Failures go through refuse(), which
 * prints one line and gives the exit code.
 */
#include <QDir>
#include <QFileInfo>

#include "cli/cli_operator.h"
#include "cli/payer_lookup.h"
#include "cli/command.h"
#include "filing/filing_chain.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "printing/report_pdf.h"
#include "records/file_messages.h"
#include "records/leftover_files.h"
#include "records/pg_location.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "records/data_directory.h"

// file: the filing run without windows, from the file name to the two reports.
namespace t4e::cli {
namespace {

// The numbers are kept as text so that a refusal can quote what was typed; runFile converts them.
// submission starts as "1", while an empty random means the option is missing, which readOptions
// refuses.
struct FileOptions {
  QString random, submission = "1", operatorId, pdfDir;
  QStringList payers;
  bool all = false;
  bool force = false;
};

// Reads the arguments; false (with the reason on stderr) on bad usage.
bool readOptions(const QStringList& args, FileOptions* o) {
  // Takes the argument after the option and moves i onto it, so the loop goes on behind the value.
  // A next argument starting with two dashes counts as a missing value; one such as -5 passes and
  // is left to the number checks in runFile.
  auto value = [&](int& i, QString* into) {
    if (i + 1 >= args.size() || args[i + 1].startsWith("--")) {
      err("t4e-cli file: " + args[i] + " needs a value (t4e-cli file --help)");
      return false;
    }
    *into = args[++i];
    return true;
  };
  bool payerGiven = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--random") { if (!value(i, &o->random)) return false; }
    else if (a == "--submission") { if (!value(i, &o->submission)) return false; }
    else if (a == "--operator") { if (!value(i, &o->operatorId)) return false; }
    else if (a == "--pdf-dir") { if (!value(i, &o->pdfDir)) return false; }
    else if (a == "--all") o->all = true;
    else if (a == "--force") o->force = true;
    else if (a == "--payer") {
      payerGiven = true;
      // The count before the loop is compared, not just tested for empty, because --payer may be
      // repeated: in "--payer A --payer" the second one adds nothing and is refused although A is
      // already held.
      const qsizetype before = o->payers.size();
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) o->payers << args[++i];
      if (o->payers.size() == before) {
        err("t4e-cli file: --payer needs at least one payer identifier (t4e-cli file --help)");
        return false;
      }
    } else {
      err("t4e-cli file: unknown argument " + a + " (t4e-cli file --help)");
      return false;
    }
  }
  if (o->random.isEmpty()) {
    err("t4e-cli file: give --random NNNNNNNN, the random number of the file name (t4e-cli file --help)");
    return false;
  }
  // Equal flags mean that both or neither were given, and both cases are refused.
  if (payerGiven == o->all) {
    err("t4e-cli file: give either --payer ID ... or --all (t4e-cli file --help)");
    return false;
  }
  return true;
}

// Works on a copy, since remove() changes the string in place. The fatal suffix is dropped first,
// then line breaks become blanks and simplified() closes up runs of blanks, so that a message laid
// out for a window fits one line on stderr.
QString oneLine(const QString& text) {
  return messageLines(QString(text).remove(QLatin1String(kFatalSuffix))).replace('\n', ' ').simplified();
}

// Returns the exit code so that runFile can print and leave in one statement; findPayers uses only
// the printing and returns false itself.
int refuse(const QString& why) {
  err("t4e-cli file: " + oneLine(why));
  return kRefused;
}

// The record numbers of the payers given by identifier, each one the job-7 list shows.
bool findPayers(Session& session, const QStringList& ids, std::vector<int32_t>* numbers) {
  // Prints its own reason before returning false, so the caller must not report again. numbers may
  // already hold earlier payers at that point and is not to be used.
  File<Payer> payers(session, payerFileName);
  const Status s = payers.open();
  if (!s.ok()) {
    refuse(batchText(s));
    return false;
  }
  for (const QString& id : ids) {
    std::vector<Payer> found;
    if (const Status read = payersWithIdentifier(payers, id, &found); !read.ok()) {
      refuse(batchText(read));
      return false;
    }
    // found.front() below needs at least one record, so this check has to turn away an identifier
    // that matches nothing.
    if (const QString why = identifierProblem(id, found.size()); !why.isEmpty()) {
      refuse(why);
      return false;
    }
    const Payer& p = found.front();
    // An identifier on file is not enough: the payer must also be on the filing list. One that is
    // not stops the run instead of being skipped, so a return is not made with fewer payers than
    // were asked for.
    if (!filing::listedForFiling(session, p.AUTOINC)) {
      refuse(QString("the payer %1 (%2) is not one to file: the filing list shows only the payers of tax "
                     "year %3 that file over the Internet, have T4E slips and carry the transmitter's "
                     "return type (%4)")
                 .arg(p.SLIPNAME_01.str(), id, G().currentTaxYear,
                      filing::returnTypeText(filing::transmitterDataType(session), 0)));
      return false;
    }
    // The same identifier given twice adds its record number once; the order of the first mentions
    // is kept.
    if (std::find(numbers->begin(), numbers->end(), p.AUTOINC) == numbers->end()) numbers->push_back(p.AUTOINC);
  }
  return true;
}

int runFile(const Context& ctx, const QStringList& args) {
  FileOptions o;
  if (!readOptions(args, &o)) return kUsage;
  // Both are read as 64 bits and narrowed only after checkFileName has held them to their ranges,
  // so the casts in chooseName below lose nothing: the highest random number, 99999999, fits 32
  // bits.
  int64_t random = 0, submission = 0;
  if (!readWhole(o.random, &random)) {
    err("t4e-cli file: --random takes a whole number, not " + o.random);
    return kUsage;
  }
  if (!readWhole(o.submission, &submission)) {
    err("t4e-cli file: --submission takes a whole number, not " + o.submission);
    return kUsage;
  }
  const filing::FileNameCheck check = filing::checkFileName(random, submission);
  if (!check.randomNumberChosen)
    return refuse(QString("the random number must have 8 digits, from %1 to %2, and not be %3; %4 is refused")
                      .arg(filing::kLowestRandomNumber).arg(filing::kHighestRandomNumber)
                      .arg(filing::kUnchosenRandomNumber).arg(o.random));
  if (!check.submissionNumberValid)
    return refuse(QString("the submission number must be from %1 to %2; %3 is refused")
                      .arg(filing::kLowestSubmissionNumber).arg(filing::kHighestSubmissionNumber).arg(o.submission));

  startUpGlobals(ctx.dataDir);
  // A server location the setting names that cannot be used is told as itself,
  // never taken for a folder name.
  if (QString problem; isServerLocation(G().dataPath) && !parseServerLocation(G().dataPath, nullptr, &problem))
    return refuse("the data directory " + G().dataPath + ": " + problem);
  // Every output is checked before any work: a name refused touches nothing.
  QString pdfDir;
  if (!folderAllowed("file", ctx, o.pdfDir.isEmpty() ? outputFolder() : o.pdfDir, &pdfDir)) return kRefused;
  filing::FilingChain chain;
  // The name must be chosen before xmlPath() is asked for below, since the two numbers are part of
  // the file name.
  chain.chooseName(std::make_pair(int32_t(random), int(submission)));
  QString checked;
  // These two names must match what chain.reportJobName() returns in the loop at the end, or the
  // files written there would not be the ones checked here.
  for (const char* report : {"RevCanRptInternal", "RevCanRptTransmittal"})
    if (!outputAllowed("file", ctx, pdfDir + "/" + report + ".pdf", &checked)) return kRefused;
  if (!outputAllowed("file", ctx, chain.xmlPath(), &checked)) return kRefused;
  const Status tables = ensureCodeTables();
  if (!tables.ok()) return refuse(batchText(tables));

  Session session;
  QString why;
  // The result must stay in a named variable: it is held until runFile returns. Being declared
  // after session, it is destroyed before it.
  const auto runLock = startOperatorRun(session, o.operatorId, &why);
  if (!runLock) return refuse(why);
  std::vector<int32_t> payers;
  // With --all the list stays empty, and it is the empty list that is passed on to
  // tagPayersForFiling below.
  if (!o.all && !findPayers(session, o.payers, &payers)) return kRefused;

  if (const Status s = chain.takeWorkFiles(); !s.ok()) return refuse(batchText(s));
  for (const char* report : {"RevCanRptInternal", "RevCanRptTransmittal"})
    removeSaveLeftovers(pdfDir + "/" + report + ".pdf");
  // tagError tells a failed read or write from a run that simply found no payer, as payersSelected
  // is false in both cases.
  Status tagError;
  if (!chain.payersSelected(filing::tagPayersForFiling(session, payers, &tagError))) {
    if (!tagError.ok()) return refuse(batchText(tagError));
    return refuse("no payer is ready for filing: the filing list shows only the payers of tax year " +
                  G().currentTaxYear + " that file over the Internet, have T4E slips and carry the "
                  "transmitter's return type");
  }
  // The check before filing: errors refuse the run, unless --force.
  const filing::CheckOutcome& findings = chain.checkFirst(session, {}, o.force);
  // The chain stops for two reasons: the check could not be completed, which --force is not
  // offered for, or it found errors, where the message names --force as the way on.
  if (chain.stopped()) {
    if (!findings.complete()) return refuse(chain.stopText(0));
    return refuse("the check before filing found " + findings.countText(0) +
                  "; t4e-cli check lists them; correct the errors, or give --force to file all the same");
  }
  // No one is there to answer the question about warnings, so it is answered with yes and the
  // count is only reported on stderr.
  if (chain.awaitingWarnings()) chain.warningsAnswered(true);
  if (findings.errors > 0 || findings.warnings > 0)
    err("t4e-cli file: the check before filing found " + findings.countText(0) +
        (findings.errors > 0 ? "; filed all the same (--force)" : "; filed all the same") +
        " (t4e-cli check lists them)");
  if (!chain.makeReturn(session).ok()) return refuse(chain.stopText(0));
  // Each round makes one report. The pages are drawn first, then commit() saves the file, and
  // reportOutput() tells the chain the result, a failed save included, before the loop asks done()
  // again. Until then reportJobName() names the current report, so the PDF is opened at the top of
  // the round.
  while (!chain.done()) {
    report::PdfOutput pdf(pdfDir + "/" + chain.reportJobName() + ".pdf");
    const Status s = chain.reportPages(session, pdf.canvas());
    if (!s.ok()) return refuse(chain.stopText(0));
    const bool saved = pdf.commit();
    // The reason from the PDF and the chain's own text are joined with a bar, and refuse() puts
    // them on one line.
    if (!chain.reportOutput(saved)) return refuse(pdf.problem() + '|' + chain.stopText(0));
  }
  // On success the XML path is the only thing passed to out(), so a script can take the output as
  // the file name.
  out(QFileInfo(chain.xmlPath()).absoluteFilePath());
  return kOk;
}

// The number ranges are written out here as plain text, while runFile takes them from constants of
// filing; a change there has to be repeated by hand.
const CommandRegistration reg({
    "file", "makes the XML return and its two reports (the filing run)",
    "usage: t4e-cli file --random NNNNNNNN [--submission N] [--operator N]\n"
    "                    (--payer ID ... | --all) [--pdf-dir DIR] [--force]\n"
    "The filing run without windows. The XML file is named T4E-, the tax year, -, the\n"
    "random number NNNNNNNN (8 digits, 10000000 to 99999999, not 12345678), -, the\n"
    "submission number N (1 to 255, default 1) with leading zeros, .xml, and written in\n"
    "the data directory; the random number is also the submission reference inside it.\n"
    "The payers filed are tagged for the operator N (the number of an operator; default\n"
    "the only one on file): the payers with the identifiers ID, or with --all every payer\n"
    "the filing list shows (payers of the tax year that file over the Internet, have\n"
    "T4E slips and carry the transmitter's return type). The work files TERCTTAX.001,\n"
    "RCSumsT4E and RCSlipT4E are written in the working directory; the internal report\n"
    "and the transmittal page go to RevCanRptInternal.pdf and RevCanRptTransmittal.pdf\n"
    "in DIR (default: the data directory; DIR is from the directory t4e-cli is started\n"
    "in). An XML file or report name the output rule refuses (t4e-cli --help) stops the\n"
    "run before any work. Prints the XML file's full path.\n"
    "The payers are checked first, as t4e-cli check does: with errors nothing is\n"
    "written and the run is refused, unless --force is given (a value the return\n"
    "cannot carry, such as an amount below zero, is refused all the same); warnings\n"
    "are counted on stderr and the run goes on.\n"
    "A run that is refused or fails leaves no XML file under its name.\n"
    "Exit 0 when the return and both reports were written, 1 when refused, 2 on bad usage.",
    runFile});

}  // namespace
}  // namespace t4e::cli
