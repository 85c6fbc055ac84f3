/*
 * Reads two required counts and an optional seed, then has seedData fill the data directory while
 * progress is printed. The arguments are checked in full before the globals are started. What was
 * added is told before the status is looked at, so a run that fails partway still reports how far
 * it came.
 */
#include <QElapsedTimer>

#include "cli/command.h"
#include "maintenance/seed_data.h"
#include "records/file_messages.h"
#include "shell/globals.h"
#include "shell/settings.h"

// seed: demonstration payers and recipients in the data directory.
namespace t4e::cli {
namespace {

// Refuses empty text, anything that is not a whole number, and numbers too large for 64 bits,
// since toLongLong reports these through ok. The target is written only on success.
bool readCount(const QString& text, int64_t low, int64_t high, int64_t* out) {
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok);
  if (!ok || v < low || v > high) return false;
  *out = v;
  return true;
}

int run(const Context& ctx, const QStringList& args) {
  int64_t payers = -1, recipients = -1, seed = 1;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // The option picks the variable, and the address of that variable then picks the upper limit
    // below. An option given twice keeps its last value.
    int64_t* target = a == "--payers" ? &payers : a == "--recipients" ? &recipients : a == "--seed" ? &seed : nullptr;
    if (!target) {
      err("t4e-cli seed: unknown argument " + a + " (t4e-cli seed --help)");
      return kUsage;
    }
    const int64_t high = target == &seed ? INT64_MAX : target == &payers ? 100000 : 10000000;
    if (i + 1 >= args.size() || !readCount(args[i + 1], 0, high, target)) {
      err("t4e-cli seed: " + a + " needs a whole number from 0 to " + QString::number(high));
      return kUsage;
    }
    ++i;
  }
  // -1 marks a count that was not given, as readCount accepts nothing below 0. A count of 0 is
  // therefore a valid answer.
  if (payers < 0 || recipients < 0) {
    err("t4e-cli seed: give both --payers N and --recipients M (t4e-cli seed --help)");
    return kUsage;
  }
  startUpGlobals(ctx.dataDir);
  SeedOptions options;
  // The limits checked above, 100000 and 10000000, fit an int, so these casts lose nothing.
  options.payers = int(payers);
  options.recipientsPerPayer = int(recipients);
  options.seed = uint64_t(seed);
  QElapsedTimer clock;
  clock.start();
  int64_t lastTold = 0;
  options.progress = [&](int64_t done, int64_t total) {
    // Speaks after at least 100000 more recipients, and at the end. With steps of 60000, 60000 is
    // silent, 120000 is told and 180000 is silent again.
    if (done - lastTold < 100000 && done != total) return;
    lastTold = done;
    out(QString("%1 of %2 recipients stored").arg(done).arg(total));
  };
  SeedResult result;
  const Status s = seedData(options, &result);
  if (result.operatorAdded) out("Added the operator \"Demonstration Operator\"");
  if (result.transmitterAdded) out("Added the transmitter \"Northwind Payroll Services\"");
  out(QString("Added %1 payers and %2 recipients to %3 in %4 s")
          .arg(result.payersAdded)
          .arg(result.recipientsAdded)
          .arg(G().dataPath)
          .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1));
  if (!s.ok()) {
    err("t4e-cli seed: " + batchText(s));
    return kRefused;
  }
  return kOk;
}

const CommandRegistration reg({
    "seed", "adds demonstration payers and recipients",
    "usage: t4e-cli seed --payers N --recipients M [--seed S]\n"
    "Adds N payers with M recipients each to the data directory: realistic names and\n"
    "addresses across the provinces (a few in the United States and abroad), valid\n"
    "social insurance and business numbers, and amounts that follow the rules of the\n"
    "recipient form. Most payers are ready for Internet filing; every eighth is not.\n"
    "An operator and a transmitter are added when there are none. The same seed S\n"
    "(default 1) gives the same data. The payers' counters are kept exact.\n"
    "Exit 0 when everything was stored, 1 when the files refused a change.",
    run});

}  // namespace
}  // namespace t4e::cli
