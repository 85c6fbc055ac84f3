#include "cli/command.h"
#include "maintenance/identifiers.h"
#include "shell/formats.h"

// check-sin and check-bn: the check-digit test of social insurance numbers and of
// business-number roots, one line per number given.
namespace t4e::cli {
namespace {

int checkEach(const QStringList& args, const QString& name, bool (*passes)(const QString&)) {
  if (args.isEmpty()) {
    err("t4e-cli " + name + ": give at least one number (t4e-cli " + name + " --help)");
    return kUsage;
  }
  bool all = true;
  for (const QString& a : args) {
    const bool ok = passes(a);
    all = all && ok;
    out(a + (ok ? " valid" : " invalid"));
  }
  return all ? kOk : kRefused;
}

// A text that is not a number of the right shape is invalid, like a failing check digit.
// Beyond the nine digits of the entry, a stored SIN may hold ten (up to the
// largest int32); the test judges those on their first nine digits.
bool sinPasses(const QString& text) {
  if (text.trimmed().isEmpty()) return false;
  std::optional<int32_t> sin = parseSin(text);
  if (!sin) {
    bool isNumber = false;
    const qlonglong n = text.toLongLong(&isNumber);
    if (!isNumber || n < 0 || n > INT32_MAX || text.startsWith('+')) return false;
    sin = int32_t(n);
  }
  return sinOrBnPasses(*sin);
}

// Also 0 alone: the business number not known, which passes as on the payer form.
bool bnPasses(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  if (QString(t).remove('0').isEmpty()) return businessNumberPasses(0);
  const auto bn = parseBusinessNumber(text);
  return bn && businessNumberPasses(*bn);
}

const CommandRegistration sinReg({
    "check-sin", "tests social insurance numbers",
    "usage: t4e-cli check-sin NUMBER...\n"
    "Tests each social insurance number (nine digits, with or without the hyphens of\n"
    "123-456-782) by its check digit and prints the number, a blank and valid or\n"
    "invalid. 0 is valid: it stands for a number not known.\n"
    "Exit 0 when every number is valid, 1 otherwise.",
    [](const Context&, const QStringList& args) { return checkEach(args, "check-sin", sinPasses); }});

const CommandRegistration bnReg({
    "check-bn", "tests business numbers",
    "usage: t4e-cli check-bn NUMBER...\n"
    "Tests each business number, given as its 13 digits (1234567820001) or as shown\n"
    "on the payer form (\"12345 6782 RP0001\"), by the check digit of its nine-digit\n"
    "root and prints the number, a blank and valid or invalid. 0 is valid: it stands\n"
    "for a number not known.\n"
    "Exit 0 when every number is valid, 1 otherwise.",
    [](const Context&, const QStringList& args) { return checkEach(args, "check-bn", bnPasses); }});

}  // namespace
}  // namespace t4e::cli
