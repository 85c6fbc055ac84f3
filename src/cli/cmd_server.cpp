// t4e-cli server-setup and move-office: an office's payer and recipient files on a
// PostgreSQL server.
#include "cli/command.h"
#include "records/pg_location.h"
#include "records/server_setup.h"

namespace t4e::cli {
namespace {

// Works on the location given and needs nothing from the context. The options are taken out of a
// copy of the arguments first, so they may stand before or after the location.
int runServerSetup(const Context&, const QStringList& arguments) {
  QStringList args = arguments;
  QString role, grant;
  for (const QString opt : {"--role", "--grant"}) {
    // Finds the first occurrence only. A second --role stays in the list and is then refused by
    // the count of one location below.
    const int at = args.indexOf(opt);
    if (at < 0) continue;
    if (at + 1 >= args.size()) {
      err("t4e-cli server-setup: " + opt + " needs a name");
      return kUsage;
    }
    (opt == "--role" ? role : grant) = args.at(at + 1);
    // Takes out the option together with its value. From "--role r LOC --grant u" the first pass
    // leaves "LOC --grant u" and the second leaves "LOC".
    args.remove(at, 2);
  }
  if (args.size() != 1) {
    err("t4e-cli server-setup: give one location (t4e-cli server-setup --help)");
    return kUsage;
  }
  ServerLocation location;
  QString problem, report;
  // A location that cannot be parsed is bad usage and exits with kUsage; a refusal by the server
  // set-up itself exits with kRefused.
  if (!parseServerLocation(args.front(), &location, &problem)) {
    err("t4e-cli server-setup: " + args.front() + ": " + problem);
    return kUsage;
  }
  if (!setUpServerLocation(location, role, &report, &problem, grant)) {
    err("t4e-cli server-setup: nothing was changed: " + problem);
    return kRefused;
  }
  out("Set up " + location.text() + ":");
  // The report comes as one text with line breaks, and each of its lines is indented under the
  // heading.
  for (const QString& line : report.split('\n')) out("  " + line);
  return kOk;
}

// Takes exactly two locations and no options, so a word starting with "--" is refused before it
// could be read as a folder name.
int runMoveOffice(const Context& ctx, const QStringList& given) {
  if (given.size() != 2 || given[0].startsWith("--") || given[1].startsWith("--")) {
    err("t4e-cli move-office: give the location to move from and the one to move to");
    return kUsage;
  }
  // Folders are from the directory t4e-cli is started in, as every name given.
  const QStringList args = {callerPath(ctx, given[0]), callerPath(ctx, given[1])};
  // Both ends are checked before anything is moved. The test runs on what callerPath returned, so
  // a server location has to come through it still recognisable as one.
  for (const QString& a : args) {
    QString problem;
    // Parsed for its verdict alone, hence the null target; moveOffice receives the text. Folders
    // skip this check.
    if (isServerLocation(a) && !parseServerLocation(a, nullptr, &problem)) {
      err("t4e-cli move-office: " + a + ": " + problem);
      return kUsage;
    }
  }
  OfficeMoveResult moved;
  QString problem;
  if (!moveOffice(args[0], args[1], &moved, &problem)) {
    err("t4e-cli move-office: nothing was stored: " + problem);
    return kRefused;
  }
  // The two locations go in through one arg() call, which replaces both places in a single pass. A
  // "%4" inside the first location is thus not taken for the place of the second.
  out(QString("Moved %1 payers and %2 recipients from %3 to %4, keeping their numbers.")
          .arg(moved.payers).arg(moved.recipients).arg(args[0], args[1]));
  return kOk;
}

// Registered during static initialisation, apart from move-office, so that each command has its
// own help text and function.
CommandRegistration setupReg(
    {"server-setup", "make a PostgreSQL server location ready for an office",
     "usage: t4e-cli server-setup [--role NAME] [--grant USER[,USER...]] LOCATION\n"
     "\n"
     "LOCATION is written postgresql://[user@]host[:port]/database[?options]#schema\n"
     "(options pass to the PostgreSQL client library, for instance sslmode=verify-full).\n"
     "Connecting as that user, creates the schema, the payer and recipient tables\n"
     "(T4EP120.TPS, T4EC120.TPS) with their keys, and a role (NAME, or SCHEMA_station)\n"
     "that may only read, add, change and delete their rows; --grant gives that role\n"
     "to the stations' login roles. All in one transaction; running it again is\n"
     "harmless. A schema that holds other tables is refused.\n"
     "\n"
     "A location never holds a password: the client library takes it from the\n"
     "password file (~/.pgpass), a service file (PGSERVICEFILE) or PGPASSWORD.",
     runServerSetup});

CommandRegistration moveReg(
    {"move-office", "copy an office's payers and recipients to another location",
     "usage: t4e-cli move-office FROM TO\n"
     "\n"
     "Copies every payer and recipient from FROM to TO, each a data directory or a\n"
     "server location (postgresql://...#schema), keeping their numbers and counters,\n"
     "in one transaction of TO: all are stored or none. TO must hold no payer and no\n"
     "recipient. FROM is left as it was. Then point the stations at TO (File >\n"
     "Datapath, or --datadir TO). A folder FROM or TO is from the directory t4e-cli\n"
     "is started in.",
     runMoveOffice});

}  // namespace
}  // namespace t4e::cli
