// Two runs of one operator started at once, as two scripts or two stations would:
// they never rewrite each other's tag rows or print queue. The second is refused
// at once with its message and writes nothing; every PDF written holds only what
// its run was asked for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include "cli_support.h"
#include "test_support.h"

namespace {

// Part of the refusal message, searched for in the error output. Operator 1 matches the lock file
// T4EOPR1.LCK used below.
const char* const kBusy = "The operator 1 is running another selection or print run";

// The "-" argument sends the extracted text to standard output. The result is empty if the tool
// cannot start.
QString pdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {path, "-"});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Rows of one query over a folder's file.
QStringList column(const QString& file, const QString& sql) {
  QStringList out;
  sqlite3* db = nullptr;
  // Opened read-only, so a query can neither create a missing file nor alter the data under test.
  if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  // If the prepare failed, st is still null, which sqlite3_finalize accepts as a no-op.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// A seeded office whose one folder is both working and data directory, so runs started from it
// meet at the same lock, tags and queue. Index 0 of the three lists belongs to the payer with
// AUTOINC 1, index 1 to AUTOINC 2. The folders are removed with the object.
struct Office {
  Office() {
    QDir().mkpath(config.path());
    // A constructor cannot use the fatal ASSERT macros, so a failed seed is reported and
    // construction goes on.
    EXPECT_EQ(runCli(dirs() + QStringList{"seed", "--payers", "2", "--recipients", "6"}, how()).code, 0);
    const QString payers = work.path() + "/T4EP120.TPS", recipients = work.path() + "/T4EC120.TPS";
    for (int n : {1, 2}) {
      ids << column(payers, QString("SELECT USER_ID FROM Payer WHERE AUTOINC = %1").arg(n)).value(0);
      names << column(payers, QString("SELECT SLIPNAME_01 FROM Payer WHERE AUTOINC = %1").arg(n)).value(0);
      labelNames << QSet<QString>(
          [&] {
            // Builds a name with single spaces whether or not there is an initial: "Ann", "B",
            // "Roy" gives "Ann B Roy", and an empty initial gives "Ann Roy".
            QStringList l = column(recipients, QString("SELECT GIVEN_1 || ' ' || CASE WHEN INITIAL_1 = '' THEN '' "
                                                       "ELSE INITIAL_1 || ' ' END || SURNAME_1 FROM Employee "
                                                       "WHERE PAYERAUTOINC = %1").arg(n));
            return QSet<QString>(l.begin(), l.end());
          }());
    }
  }
  QStringList dirs() const { return {"--workdir", work.path(), "--datadir", work.path()}; }
  CliStart how() const { return CliStart().settingsIn(config.path()).startIn(work.path()); }

  QTemporaryDir config, work;
  QStringList ids, names;
  QList<QSet<QString>> labelNames;
};

struct Ended {
  int code;
  QString err;
};

// Starts both at once and waits for both.
std::pair<Ended, Ended> together(const Office& o, const QStringList& a, const QStringList& b) {
  QProcess pa, pb;
  startCli(pa, o.dirs() + a, o.how());
  startCli(pb, o.dirs() + b, o.how());
  // Both processes are already running here, so waiting for them in turn does not serialize them.
  // Each wait is limited to 60 seconds.
  pa.waitForFinished(60000);
  pb.waitForFinished(60000);
  return {{pa.exitCode(), QString::fromUtf8(pa.readAllStandardError())},
          {pb.exitCode(), QString::fromUtf8(pb.readAllStandardError())}};
}

// A run that ended: written whole (exit 0) or refused at once, writing nothing.
void expectWholeOrRefused(const Ended& e, const QString& pdf) {
  if (e.code == 0) {
    EXPECT_TRUE(QFile::exists(pdf));
    return;
  }
  // A crash or any other error fails here too, since a run may end without success only through
  // the busy refusal.
  EXPECT_EQ(e.code, 1);
  EXPECT_TRUE(e.err.contains(kBusy)) << e.err.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace

// Run a asks for the first payer and run b for the second, so the other payer's name in a PDF
// means the runs shared tags or queue rows.
TEST(OperatorRunLock, TwoRunsOfOneOperatorNeverMix) {
  Office o;
  ASSERT_EQ(o.ids.size(), 2);
  const QString pdfA = o.work.path() + "/a.pdf", pdfB = o.work.path() + "/b.pdf";
  struct Pair {
    const char* what;
    QStringList a, b;
    bool bIsLabels;
  } pairs[] = {
      {"two slip runs", {"slips", "--payer", o.ids[0], "--pdf", pdfA}, {"slips", "--payer", o.ids[1], "--pdf", pdfB}, false},
      {"two audits", {"report", "audit", "--payer", o.ids[0], "--pdf", pdfA},
       {"report", "audit", "--payer", o.ids[1], "--pdf", pdfB}, false},
      {"a slip run beside a label run", {"slips", "--payer", o.ids[0], "--pdf", pdfA},
       {"labels", "recipients", "--payer", o.ids[1], "--on-file", "--pdf", pdfB}, true},
  };
  int refused = 0;
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.what);
    // How far the two runs overlap varies with scheduling, so each pair is repeated to meet
    // different timings.
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(trial);
      // A PDF left from the previous trial would make a refused run look as if it had written one,
      // or hide a successful run that wrote none.
      QFile::remove(pdfA);
      QFile::remove(pdfB);
      const auto [a, b] = together(o, p.a, p.b);
      expectWholeOrRefused(a, pdfA);
      expectWholeOrRefused(b, pdfB);
      refused += (a.code != 0) + (b.code != 0);
      // A refusal is justified only by the other run holding the lock, so two refusals in one
      // trial would mean nobody did the work.
      EXPECT_FALSE(a.code != 0 && b.code != 0) << "one of the two always runs";
      if (a.code == 0) {
        const QString text = pdfText(pdfA);
        EXPECT_TRUE(text.contains(o.names[0]));
        EXPECT_FALSE(text.contains(o.names[1])) << "A's PDF holds B's payer";
      }
      if (b.code == 0) {
        const QString text = pdfText(pdfB);
        if (p.bIsLabels) {
          // Names found under both payers are taken out first, as they prove nothing: {X, Y} minus
          // {Y, Z} leaves X to look for.
          for (const QString& name : o.labelNames[0] - o.labelNames[1])
            EXPECT_FALSE(text.contains(name)) << "B's labels hold A's recipient " << name.toStdString();
        } else {
          EXPECT_TRUE(text.contains(o.names[1]));
          EXPECT_FALSE(text.contains(o.names[0])) << "B's PDF holds A's payer";
        }
      }
    }
  }
  // Recorded in the test results and not asserted, because the count depends on timing; it can lie
  // between 0 and 60, one per trial at most.
  RecordProperty("refused", refused);
}

// While another process holds the operator's lock a run is refused at once and
// changes nothing; once that process is killed (SIGKILL), the next run goes.
TEST(OperatorRunLock, ARefusedRunChangesNothingAndAKilledHolderLeavesNoLock) {
  Office o;
  // This run leaves the first payer's state in the tag and queue files. The refused run asks for
  // the second payer, so any rewrite by it would show.
  ASSERT_EQ(runCli(o.dirs() + QStringList{"slips", "--payer", o.ids[0], "--pdf", o.work.path() + "/first.pdf"}, o.how()).code, 0);
  const QString lockFile = o.work.path() + "/T4EOPR1.LCK";
  const int holder = forkLockHolder(lockFile);
  // The pid must be positive before it reaches kill: 0 would signal the test's own process group
  // and -1 every process it may signal.
  ASSERT_GT(holder, 0);
  const QStringList kept = {"TAGFILE_", "PrintOne45"};
  QMap<QString, QByteArray> before;
  for (const QString& f : kept) before[f] = fileBytes(o.work.path() + "/" + f);

  const CliRun refused = runCli(o.dirs() + QStringList{"slips", "--payer", o.ids[1], "--pdf", o.work.path() + "/b.pdf"}, o.how());
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(refused.err.contains(kBusy)) << refused.err.toStdString();
  EXPECT_FALSE(QFile::exists(o.work.path() + "/b.pdf"));
  for (const QString& f : kept) EXPECT_EQ(fileBytes(o.work.path() + "/" + f), before[f]) << f.toStdString();

  // SIGKILL cannot be caught, so the holder gets no chance to clean up and the lock has to go with
  // the process.
  kill(holder, SIGKILL);
  // Waits until the holder is really gone; kill alone returns earlier, and the next run could
  // still find the lock held.
  waitpid(holder, nullptr, 0);
  // Same arguments as the refused run, so the holder's end is what makes the difference.
  const CliRun next = runCli(o.dirs() + QStringList{"slips", "--payer", o.ids[1], "--pdf", o.work.path() + "/b.pdf"}, o.how());
  EXPECT_EQ(next.code, 0) << next.err.toStdString();
  EXPECT_TRUE(QFile::exists(o.work.path() + "/b.pdf"));
}
