// One record damaged by hand, and every run of t4e-cli over it, on a folder and on
// a server location: each run stops with the message that names the record and
// its field (and writes nothing), or leaves the record's whole payer out and says
// so; none ends with exit 0 and less than it was asked for.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "cli_support.h"
#include "pg_server.h"
#include "records/pg_location.h"
#include "test_support.h"
#include "transfer/transfer_fixture.h"

using namespace t4e;

namespace {

enum class Engine { Folder, Server };

// Seeded data in a folder or on the tests' server, and a way to damage it there.
class Office {
 public:
  explicit Office(Engine engine) : engine_(engine) {
    QDir().mkpath(config_.path());
    if (engine == Engine::Folder) {
      data_ = work_.path();
    } else if (PgTestServer* server = PgTestServer::shared()) {
      data_ = server->newLocation();
      server_ = server;
    }
  }
  bool ready() const { return !data_.isEmpty(); }
  QString path(const QString& name) const { return work_.path() + "/" + name; }

  CliRun cli(const QStringList& args) const {
    return runCli(QStringList{"--workdir", work_.path(), "--datadir", data_} + args,
                  CliStart().settingsIn(config_.path()).startIn(work_.path()));
  }

  // SET `assignment` on the rows WHERE `where` of the payer ("P") or recipient ("C")
  // file. `sqliteValue` / `pgValue`: the value written, in each engine's words.
  void damage(char file, const QString& column, const QString& sqliteValue, const QString& pgValue,
              const QString& where) const {
    const QString table = file == 'P' ? "Payer" : "Employee";
    if (engine_ == Engine::Folder) {
      sqlite3* db = nullptr;
      const QString name = path(file == 'P' ? "T4EP120.TPS" : "T4EC120.TPS");
      ASSERT_EQ(sqlite3_open(name.toUtf8().constData(), &db), SQLITE_OK);
      const QString sql = "UPDATE " + table + " SET " + column + " = " + sqliteValue + " WHERE " + where;
      ASSERT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sql.toStdString();
      ASSERT_EQ(sqlite3_changes(db), 1);
      sqlite3_close(db);
      return;
    }
    ServerLocation loc;
    ASSERT_TRUE(parseServerLocation(data_, &loc));
    const QString sql = "UPDATE \"" + loc.schema + "\"." + (file == 'P' ? "t4ep120" : "t4ec120") + " SET " +
                        column.toLower() + " = " + pgValue + " WHERE " + where.toLower();
    QString error;
    ASSERT_TRUE(server_->exec(sql, &error)) << error.toStdString();
  }

  QTemporaryDir config_, work_;

 private:
  Engine engine_;
  QString data_;
  PgTestServer* server_ = nullptr;
};

// The identifier of a payer of a folder's payer file.
QString payerIdentifier(const QString& payerFile, int number) {
  sqlite3* db = nullptr;
  QString id;
  if (sqlite3_open_v2(payerFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QString("SELECT USER_ID FROM Payer WHERE AUTOINC = %1").arg(number).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      id = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return id;
}

struct Damage {
  const char* what;
  char file;
  const char* column;
  const char* sqliteValue;
  const char* pgValue;
  const char* field;  // what the message names
};

// Recipient 30 belongs to payer 2 (five payers of 20 recipients each); payer 3 is
// damaged for the payer's own runs.
const Damage kRecipientDamages[] = {
    {"a print flag of 2", 'C', "PRINT_T4E", "2", "2", "EMP:PRINT_T4E holds 2"},
    {"a ten-digit SIN", 'C', "SIN_1", "1046454286", "1046454286", "EMP:SIN_1 holds 1046454286"},
    {"an amount wider than its box", 'C', "T4E_14_TOTALBENEFITSPAID", "1234567890", "1234567890",
     "EMP:T4E_14_TOTALBENEFITSPAID holds"},
    {"a control character in a name", 'C', "SURNAME_1", "'Ab' || char(9) || 'c'", "'Ab' || chr(9) || 'c'",
     "EMP:SURNAME_1 holds the control character"},
};
const Damage kPayerDamage = {"a payer's flag of 7", 'P', "LANGUAGEISFRENCH", "7", "7", "PYR:LANGUAGEISFRENCH holds 7"};

struct Run {
  const char* name;
  QStringList args;
  bool readsRecipients;  // false: a damaged recipient is not what it reads (a correct run)
};

// Every printing and filing run, each into an output of its own.
std::vector<Run> printingRuns() {
  return {
      {"slips", {"slips", "--all", "--pdf", "slips.pdf"}, true},
      {"slips --each", {"slips", "--all", "--each", "each"}, true},
      {"recipient labels", {"labels", "recipients", "--all", "--on-file", "--pdf", "labels.pdf"}, true},
      {"payer labels", {"labels", "payers", "--all", "--on-file", "--pdf", "labels.pdf"}, false},
      {"payer status", {"report", "payer-status", "--pdf", "report.pdf"}, false},
      {"recipient list", {"report", "recipients", "--all", "--pdf", "report.pdf"}, true},
      {"reconciliation", {"report", "recon", "--boxes", "14", "--all", "--pdf", "report.pdf"}, true},
      {"audit", {"report", "audit", "--all", "--pdf", "report.pdf"}, true},
      {"filing", {"file", "--random", "48151623", "--all"}, true},
  };
}

QStringList outputsIn(const Office& o) {
  QStringList found = QDir(o.work_.path()).entryList({"*.pdf", "*.xml"}, QDir::Files);
  found += QDir(o.path("each")).entryList(QDir::Files);
  found += QDir(o.path("returns")).entryList({"*.pdf", "*.xml"}, QDir::Files);
  return found;
}

void runEveryPrintingRun(Engine engine) {
  std::vector<Damage> damages(std::begin(kRecipientDamages), std::end(kRecipientDamages));
  damages.push_back(kPayerDamage);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    Office o(engine);
    if (!o.ready()) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
    ASSERT_EQ(o.cli({"seed", "--payers", "5", "--recipients", "20"}).code, 0);
    const QString third = engine == Engine::Folder ? payerIdentifier(o.path("T4EP120.TPS"), 3) : QString();
    o.damage(d.file, d.column, d.sqliteValue, d.pgValue, d.file == 'P' ? "AUTOINC = 3" : "AUTOINC = 30");
    QDir().mkpath(o.path("each"));
    for (const Run& run : printingRuns()) {
      SCOPED_TRACE(run.name);
      const CliRun r = o.cli(run.args);
      const bool damaged = d.file == 'P' || run.readsRecipients;
      if (!damaged) {
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
      } else {
        EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(d.field)) << r.err.toStdString();
        EXPECT_EQ(outputsIn(o), QStringList()) << "nothing is written";
      }
      for (const QString& f : outputsIn(o)) QFile::remove(QDir(o.work_.path()).filePath(f));
      QDir(o.path("each")).removeRecursively();
      QDir().mkpath(o.path("each"));
    }
    // A damaged payer is no payer that "is not found".
    if (d.file == 'P' && !third.isEmpty()) {
      for (const QStringList& args : {QStringList{"slips", "--payer", third, "--pdf", "one.pdf"},
                                      QStringList{"report", "audit", "--payer", third, "--pdf", "one.pdf"},
                                      QStringList{"labels", "payers", "--payer", third, "--on-file", "--pdf", "one.pdf"}}) {
        const CliRun r = o.cli(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(d.field)) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("no payer has the identifier")) << r.err.toStdString();
      }
      QFile special(o.path("SPECIAL.prn"));
      ASSERT_TRUE(special.open(QIODevice::WriteOnly));
      special.write("ROE, ANN\n");
      special.close();
      const CliRun r = o.cli({"import-special", o.path("SPECIAL.prn"), "--payer", third});
      EXPECT_EQ(r.code, 1);
      EXPECT_TRUE((r.out + r.err).contains(d.field)) << r.out.toStdString() << r.err.toStdString();
    }
  }
}

}  // namespace

TEST(DamagedRecordRuns, EveryPrintingRunStopsOnAFolder) { runEveryPrintingRun(Engine::Folder); }
TEST(DamagedRecordRuns, EveryPrintingRunStopsOnAServer) { runEveryPrintingRun(Engine::Server); }

// The copy and the prior-year import leave the damaged record's whole payer out,
// name it with the reason, store every other payer, and exit 1.
TEST(DamagedRecordRuns, CopyAndPriorYearImportLeaveTheWholePayerOut) {
  for (const Damage& d : kRecipientDamages) {
    SCOPED_TRACE(d.what);
    Office o(Engine::Folder);
    ASSERT_EQ(o.cli({"seed", "--payers", "5", "--recipients", "20"}).code, 0);
    const QString second = payerIdentifier(o.path("T4EP120.TPS"), 2);
    o.damage(d.file, d.column, d.sqliteValue, d.pgValue, "AUTOINC = 30");
    const QString to = o.path("to");
    QDir().mkpath(to);
    for (const QStringList& which : {QStringList{"--all"}, QStringList{"--payer"}}) {
      QDir(to).removeRecursively();
      QDir().mkpath(to);
      QStringList args = {"copy", "--from", o.work_.path(), "--to", to};
      if (which.front() == "--all") args << "--all";
      else args << "--payer" << second;
      const CliRun r = o.cli(args);
      EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
      EXPECT_TRUE(r.out.contains("Left out (1)")) << r.out.toStdString();
      EXPECT_TRUE(r.out.contains(d.field)) << r.out.toStdString();
      EXPECT_FALSE(r.out.contains(".;")) << "one sentence: " << r.out.toStdString();
      const auto stored = transfer_test::readAll(to + "/T4EP120.TPS", to + "/T4EC120.TPS");
      EXPECT_EQ(stored.size(), which.front() == "--all" ? 4u : 0u);
      for (const auto& [n, p] : stored) EXPECT_EQ(int(p.recipients.size()), 20);
    }
  }

  // The prior-year import, from last year's folder into a folder or a server location.
  for (Engine engine : {Engine::Folder, Engine::Server}) {
    SCOPED_TRACE(engine == Engine::Folder ? "into a folder" : "into a server location");
    Office o(engine);
    if (!o.ready()) continue;  // no server here
    ASSERT_EQ(o.cli({"seed", "--payers", "1", "--recipients", "2"}).code, 0);
    const QString last = o.path("last");
    QDir().mkpath(last);
    transfer_test::writePayers(last + "/" + kPayer2011FileName, last + "/" + kEmployee2011FileName,
                               {{"Old Alpha", 3, "2011", 1}, {"Old Beta", 3, "2011", 1}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((last + "/" + kEmployee2011FileName).toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Employee SET PRINT_T4E = 2 WHERE rowid = 5", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const CliRun r = o.cli({"import-prior", "--from", last, "--keep-empty"});
    EXPECT_EQ(r.code, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Stored 1 payers with 3 recipients.")) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Old Beta")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("nothing of this payer was imported")) << r.out.toStdString();
    // What is on file afterwards: the seeded payer and Old Alpha, never part of Old Beta.
    const CliRun listed = o.cli({"report", "payer-status", "--pdf", "status.pdf"});
    EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
  }
}

// A payer file lost beside a recipient file that holds recipients is refused by
// every run, naming both files, and is not made anew.
TEST(DamagedRecordRuns, AMissingPayerFileBesideItsRecipientsIsRefused) {
  Office o(Engine::Folder);
  ASSERT_EQ(o.cli({"seed", "--payers", "2", "--recipients", "3"}).code, 0);
  ASSERT_TRUE(QFile::remove(o.path("T4EP120.TPS")));
  for (const QStringList& args : {QStringList{"seed", "--payers", "1", "--recipients", "1"},
                                  QStringList{"slips", "--all", "--pdf", "s.pdf"},
                                  QStringList{"labels", "payers", "--all", "--on-file", "--pdf", "l.pdf"},
                                  QStringList{"report", "payer-status", "--pdf", "r.pdf"},
                                  QStringList{"file", "--random", "48151623", "--all"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliRun r = o.cli(args);
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("the payer file " + o.path("T4EP120.TPS") + " is missing beside the recipient file " +
                               o.path("T4EC120.TPS")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(o.path("T4EP120.TPS")));
  }
  // The runs that read the pair from elsewhere name the lost file too, never
  // "no data" or "no payers".
  QDir().mkpath(o.path("to"));
  QDir().mkpath(o.path("last"));
  ASSERT_TRUE(QFile::copy(o.path("T4EC120.TPS"), o.path("last/T4EC110.TPS")));
  QFile special(o.path("SPECIAL.prn"));
  ASSERT_TRUE(special.open(QIODevice::WriteOnly));
  special.write("ROE, ANN\n");
  special.close();
  const struct {
    QStringList args;
    QString lost;
  } readers[] = {
      {{"copy", "--from", o.work_.path(), "--to", o.path("to"), "--all"}, o.path("T4EP120.TPS")},
      {{"import-special", o.path("SPECIAL.prn"), "--payer", "X"}, o.path("T4EP120.TPS")},
      {{"import-csv", o.path("SPECIAL.prn"), "--payer", "X"}, o.path("T4EP120.TPS")},
      {{"import-prior", "--from", o.path("last")}, o.path("last/T4EP110.TPS")},
  };
  for (const auto& run : readers) {
    SCOPED_TRACE(run.args.join(' ').toStdString());
    const CliRun r = o.cli(run.args);
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(run.lost) && r.err.contains("missing beside")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(o.path("T4EP120.TPS")));
    EXPECT_FALSE(QFile::exists(o.path("to/T4EP120.TPS")));
  }
}
