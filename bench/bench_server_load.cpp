// Load test of an office on a PostgreSQL server: 8 processes (stations) save
// recipients into the same payers for 30 seconds (T4E_LOAD_SECONDS to change it):
// new recipients, and changes of recipients another station may be changing too.
// Prints the throughput; fails when a save failed other than with a reported
// conflict (message 8 or 9), or when a payer's two counters are not exact.
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <random>

#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "pg_server.h"
#include "records/data_directory.h"
#include "shell/globals.h"

using namespace t4e;

namespace {

// The parent fills one fresh location with the shared payers, forks the stations, and each station
// sends its totals back through one pipe as a raw struct. The parent adds them up, waits for the
// stations to end, then reads the tables again and recounts. Each process opens its own session
// after the fork, so no database connection is shared between processes.
constexpr int kStations = 8;
constexpr int kPayers = 4;

// Crosses the pipe as plain bytes, so it must stay free of pointers and owning members. It is far
// below the size up to which a pipe write is atomic, so stations' results cannot interleave.
struct Counts {
  long saves = 0, conflicts = 0, failures = 0;
};

// The order matters: the name is composed from the surname, the boxes are derived from the amount,
// and the slip flag is taken last from the finished record.
Employee recipient(int32_t payer, int n, bool slip) {
  Employee e = newRecipient(payer, G());
  e.SURNAME_1 = QString("Load %1").arg(n);
  composeFullName(e);
  e.T4E_15_REGULARBENEFITS.set(slip ? 10000 : 0);
  deriveBoxes(e);
  e.PRINT_T4E = slipFlag(e);
  return e;
}

Counts station(int number, int seconds) {
  Counts c;
  Session s;
  RecipientStore store(s);
  if (!store.open().ok()) {
    c.failures = 1;
    return c;
  }
  // A different seed per station, the same in each run: station 0 gets 1, station 1 gets 7920.
  std::mt19937 random(number * 7919 + 1);
  QElapsedTimer clock;
  clock.start();
  int n = 0;
  while (clock.elapsed() < seconds * 1000) {
    Status st;
    if (random() % 5 != 0) {
      // Four turns in five insert. The number keeps surnames apart between stations: the first of
      // station 3 is 3000001.
      Employee e = recipient(1 + int(random() % kPayers), number * 1000000 + ++n, random() % 2);
      st = store.insert(e);
    } else {
      // A recipient any station may be changing: its slip comes and goes.
      const int64_t count = store.file().count();
      // Nothing is stored yet, and the remainder below would divide by zero.
      if (count == 0) continue;
      Employee e;
      // Takes the count as the highest number: with 500 stored, it picks from 1 to 500.
      st = store.read(int32_t(1 + random() % count), &e);
      if (st.notFound()) continue;
      if (st.ok()) {
        // Another station may save the same record between the read above and the change below;
        // that is where conflicts come from.
        e.T4E_15_REGULARBENEFITS.set(e.PRINT_T4E ? 0 : 10000);
        deriveBoxes(e);
        e.PRINT_T4E = slipFlag(e);
        st = store.change(e);
      }
    }
    if (st.ok()) ++c.saves;
    else if (st.message == msg::ChangedByOther || st.message == msg::ChangedOrDeleted) ++c.conflicts;
    else {
      ++c.failures;
      std::fprintf(stderr, "station %d: message %d %s\n", number, st.message, qUtf8Printable(st.errorText));
    }
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int seconds = qEnvironmentVariableIsSet("T4E_LOAD_SECONDS") ? qEnvironmentVariableIntValue("T4E_LOAD_SECONDS") : 30;
  QString problem;
  auto server = PgTestServer::startPrivate(&problem);
  if (!server) {
    std::printf("load test skipped: %s\n", qUtf8Printable(problem));
    return 0;
  }
  QTemporaryDir work;
  QDir::setCurrent(work.path());
  useDataDirectoryForRun(server->newLocation());
  {
    // This session closes before the fork, so the stations inherit no open connection from it.
    Session s;
    PayerStore payers(s);
    payers.open();
    for (int i = 0; i < kPayers; ++i) {
      Payer p = newPayer(G());
      p.SLIPNAME_01 = QString("Shared payer %1").arg(i + 1);
      payers.insert(p);
    }
  }
  int pipes[2];
  if (pipe(pipes) != 0) return 1;
  for (int i = 0; i < kStations; ++i) {
    if (fork() == 0) {
      const Counts c = station(i, seconds);
      if (write(pipes[1], &c, sizeof c) != sizeof c) _exit(2);
      // Leaves without running destructors, as the server and the temporary folder belong to the
      // parent.
      _exit(0);
    }
  }
  // The read below sees the end of the pipe only once every write end is closed, the parent's own
  // included.
  close(pipes[1]);
  Counts total;
  Counts one;
  while (read(pipes[0], &one, sizeof one) == sizeof one) {
    total.saves += one.saves;
    total.conflicts += one.conflicts;
    total.failures += one.failures;
  }
  while (wait(nullptr) > 0) {
  }
  // The counters against the recipients stored.
  bool exact = true;
  Session s;
  File<Payer> payers(s, G().fileParent);
  File<Employee> recipients(s, G().fileChild);
  payers.open();
  recipients.open();
  for (int32_t p = 1; p <= kPayers; ++p) {
    recipients.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(p)});
    int onFile = 0, slips = 0;
    while (recipients.next().ok()) {
      ++onFile;
      slips += recipients->PRINT_T4E;
    }
    payers.fetchByAutoNumber(p);
    // The counters stop at kCounterLimit, so the recount is capped the same way before comparing.
    const bool good = payers->NUMBERONFILE == std::min(onFile, int(kCounterLimit)) &&
                      payers->NUMBERSLIPST4E == std::min(slips, int(kCounterLimit));
    std::printf("payer %d: %d recipients, %d slips; counters %d and %d%s\n", p, onFile, slips,
                payers->NUMBERONFILE, payers->NUMBERSLIPST4E, good ? "" : "  WRONG");
    exact = exact && good;
  }
  std::printf("%d stations, %d s: %ld saves (%.0f a second), %ld conflicts reported, %ld failed\n",
              kStations, seconds, total.saves, double(total.saves) / seconds, total.conflicts, total.failures);
  return exact && total.failures == 0 ? 0 : 1;
}
