/*
 * Sorts command arguments into options and positional values, and turns payer identifiers into
 * payer numbers. The choice of payers takes two passes: the identifiers are first resolved to a
 * set of numbers, then the file is walked in name order and the matching numbers are collected.
 * The result therefore follows the file's order, not the order typed.
 */
#include "cli/payer_arguments.h"

#include <set>

#include "cli/command.h"
#include "cli/payer_lookup.h"
#include "records/file_walk.h"
#include "records/file_messages.h"
#include "records/records.h"
#include "records/storage.h"

namespace t4e::cli {

bool parse(const QString& command, const QStringList& args, const QStringList& valued, const QStringList& flags,
           Arguments* out) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (flags.contains(a)) {
      // Indexing alone creates an empty entry, which is how a flag is recorded as present.
      out->values[a];
      continue;
    }
    if (valued.contains(a)) {
      const qsizetype before = out->values[a].size();
      // With --payer A B both values are taken, and a positional argument straight after them
      // would be taken as a payer too.
      while (i + 1 < args.size() && !args[i + 1].startsWith("--")) {
        out->values[a] << args[++i];
        if (a != "--payer") break;
      }
      // Comparing sizes, instead of testing for empty, catches a repeated option whose second use
      // has no value.
      if (out->values[a].size() == before) {
        err("t4e-cli " + command + ": " + a + " needs a value (t4e-cli " + command + " --help)");
        return false;
      }
      continue;
    }
    if (a.startsWith("--")) {
      err("t4e-cli " + command + ": unknown argument " + a + " (t4e-cli " + command + " --help)");
      return false;
    }
    out->positional << a;
  }
  return true;
}

bool choosePayers(const QString& command, const QString& payerFile, const QStringList& ids, bool all,
                  std::vector<int32_t>* numbers) {
  Session session;
  File<Payer> payers(session, payerFile);
  payers.setReadOnly(true);
  const Status s = payers.open();
  if (!s.ok()) {
    err("t4e-cli " + command + ": " + plainMessageText(s));
    return false;
  }
  std::set<int32_t> wanted;
  for (const QString& id : ids) {
    std::vector<Payer> found;
    const Status read = payersWithIdentifier(payers, id, &found);
    QString why = read.ok() ? identifierProblem(id, found.size()) : plainMessageText(read);
    if (!why.isEmpty()) {
      err("t4e-cli " + command + ": " + why);
      return false;
    }
    // identifierProblem lets only a single match through, so front() exists here; the set absorbs
    // an identifier given twice.
    wanted.insert(found.front().AUTOINC);
  }
  // A payer that cannot be used is chosen all the same (by the number its key
  // holds): the run leaves it out and names it in its summary.
  payers.setOrder(payers.layout().keyIndex("PYR:KeySumName"));
  for (Status read;;) {
    const ReadStep step = readStep(payers, &read);
    if (step == ReadStep::End) break;
    int32_t number = payers->AUTOINC;
    if (step == ReadStep::Error) {
      if (!read.unusableRecord || payers.lastKey().empty()) {
        err("t4e-cli " + command + ": " + plainMessageText(read));
        return false;
      }
      // The record could not be used, so its number is taken from the last part of the key it was
      // reached by.
      number = int32_t(payers.lastKey().back().toLongLong());
    }
    if (all || wanted.count(number)) numbers->push_back(number);
  }
  return true;
}

}  // namespace t4e::cli
