// Cases only a server location has: opening problems with their messages, several
// stations at once, the server going away in the middle of a change, setting a
// location up and moving an office onto it and back.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QSet>

#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "pg_server.h"
#include "records/data_directory.h"
#include "records/file_messages.h"
#include "records/server_setup.h"
#include "shell/globals.h"
#include "test_support.h"

using namespace t4e;

namespace {

// The order counts: the surname is set before the full name is composed, the benefits before the
// boxes are derived, and the slip flag is taken last, from the finished record. Nothing is stored
// here; the caller inserts it.
Employee newEmployee(int32_t payer, const QString& surname) {
  Employee e = newRecipient(payer, G());
  e.SURNAME_1 = surname;
  composeFullName(e);
  e.T4E_15_REGULARBENEFITS.set(10000);
  deriveBoxes(e);
  e.PRINT_T4E = slipFlag(e);
  return e;
}

// The insert writes the new number into p, which is why it is read only afterwards. A failed
// insert marks the test failed but still returns, since ASSERT cannot be used in a function that
// returns a value.
int32_t addPayer(PayerStore& payers, const char* name) {
  Payer p = newPayer(G());
  p.SLIPNAME_01 = name;
  EXPECT_TRUE(payers.insert(p).ok());
  return p.AUTOINC;
}

// Reads through a session of its own, so the pair (NUMBERONFILE, NUMBERSLIPST4E) is what the
// server has stored, not what a caller's open file still holds in its record.
std::pair<int, int> counters(const QString& location, int32_t payer) {
  Session s;
  File<Payer> f(s, location + "/" + kPayerFileName);
  EXPECT_TRUE(f.open().ok());
  EXPECT_TRUE(f.fetchByAutoNumber(payer).ok());
  return {f->NUMBERONFILE, f->NUMBERSLIPST4E};
}

}  // namespace

TEST(ServerOpening, EachProblemGivesAMessageNamingTheLocation) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString office = server->newLocation();
  ASSERT_FALSE(office.isEmpty());
  const QString halfDone = QString("halfdone_%1").arg(getpid());
  ASSERT_TRUE(server->exec("CREATE SCHEMA " + halfDone));
  const QString schemaOnly = server->uri() + "#" + halfDone;
  // A host that starts with a slash is a socket directory to libpq. As this one does not exist,
  // the connection fails at once instead of waiting for a network timeout.
  const QString noServer = "postgresql://t4e@/office?host=/nonexistent-socket-dir&port=5999#acme";
  const QString wrongPassword = server->uriAs(PgTestServer::kPasswordUser) + "#acme";
  const QString noSchema = server->uri() + "#nobody_here";
  // libpq takes the password from here when the location gives none. The same word is then looked
  // for in the message shown to the user, which must not repeat it.
  qputenv("PGPASSWORD", "wrong");
  struct Case {
    QString location;
    int message;
    const char* says;
  };
  // The last location names no host, yet the answer expected is about the schema's name and not
  // about the connection.
  const Case cases[] = {
      {noServer, msg::LoadError, "no connection to the server of"},
      {server->uri().replace("port=54329", "port=notaport") + "#acme", msg::LoadError, "invalid integer value"},
      {wrongPassword, msg::AccessDenied, "password authentication failed"},
      {noSchema, msg::AccessError, "does not exist on the server"},
      {schemaOnly, msg::AccessError, "is missing; set the location up with: t4e-cli server-setup"},
      {"postgresql://t4e@/office#bad-schema", msg::AccessError, "not a plain name"},
  };
  for (const Case& c : cases) {
    Session s;
    File<Payer> payers(s, c.location + "/" + kPayerFileName);
    const Status st = payers.open();
    EXPECT_EQ(st.message, c.message) << c.location.toStdString();
    EXPECT_TRUE(st.errorText.contains(c.says)) << st.errorText.toStdString();
    EXPECT_FALSE(fileMessage(st, 0).text.contains("wrong"));
    // Not reached or refused: the program goes on; a missing schema or table is
    // a missing file, as in a folder.
    EXPECT_EQ(fileMessage(st, 0).severity == Severity::Fatal, c.message == msg::AccessError);
  }
  // The variable belongs to the whole process and would reach the connections of later tests. The
  // loop uses only EXPECT, so this line is reached even when a case fails; an ASSERT there would
  // return with the password still set.
  qunsetenv("PGPASSWORD");
}

TEST(ServerOpening, ADamagedTableOrAMissingKeyIsReported) {
  ScratchDir dir;
  NEED_SERVER(server);
  struct Case {
    const char* damage;  // %1: the schema
    int message;
    const char* says;
  };
  // PostgreSQL converts a column's default along with its type and fails if it cannot, so the
  // default is dropped first. The lost index leaves columns and rows whole and has a message of
  // its own, with the program's name for the key rather than the server's name for the index.
  const Case cases[] = {
      {"ALTER TABLE %1.t4ep120 DROP COLUMN memo", msg::AccessError, "the column memo is missing"},
      {"ALTER TABLE %1.t4ep120 ALTER COLUMN year DROP DEFAULT, ALTER COLUMN year TYPE integer USING 0",
       msg::AccessError, "is integer, not text"},
      {"DROP INDEX %1.t4ep120_keysumname", msg::InvalidKey, "PYR:KeySumName"},
      {"DROP TABLE %1.t4ep120", msg::AccessError, "t4ep120 is missing"},
  };
  for (const Case& c : cases) {
    const QString location = server->newLocation();
    ServerLocation l;
    ASSERT_TRUE(parseServerLocation(location, &l));
    QString error;
    ASSERT_TRUE(server->exec(QString(c.damage).arg(l.schema), &error)) << error.toStdString();
    Session s;
    File<Payer> payers(s, location + "/" + kPayerFileName);
    const Status st = payers.open();
    EXPECT_EQ(st.message, c.message) << c.damage;
    EXPECT_TRUE(st.errorText.contains(c.says)) << st.errorText.toStdString();
  }
}

// A table that goes from under an open file: a count fails as -1, never 0, and
// reading ends in an error naming the file, not at the end of the file.
TEST(ServerOpening, ACountThatCannotBeMadeIsNeverZero) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = useFreshServerOffice();
  ASSERT_FALSE(location.isEmpty());
  ServerLocation l;
  ASSERT_TRUE(parseServerLocation(location, &l));
  Session s;
  File<Employee> recipients(s, G().fileChild);
  ASSERT_TRUE(recipients.open().ok());
  for (const char* name : {"Smith", "Jones"}) {
    recipients.prime();
    recipients->PAYERAUTOINC = 1;
    recipients->NAME_01 = name;
    ASSERT_TRUE(recipients.insert().ok());
  }
  recipients.setOrder(employeeLayout().keyIndex("EMP:KeyName"), {KeyValue(1)});
  // Both counts are made once while the table is there, so that -1 later can only come from the
  // drop and not from a wrong order or key value.
  ASSERT_EQ(recipients.count(true), 2);
  // Jones sorts before Smith although it was inserted second, so one record of payer 1 lies before
  // the key.
  ASSERT_EQ(recipients.countBefore({KeyValue(1), KeyValue("Smith")}), 1);
  QString error;
  // DROP TABLE needs an exclusive lock: it would wait here if the reading session still held a
  // transaction open on the table.
  ASSERT_TRUE(server->exec("DROP TABLE " + l.schema + ".t4ec120", &error)) << error.toStdString();
  EXPECT_EQ(recipients.count(), -1);
  EXPECT_EQ(recipients.count(true), -1);
  EXPECT_EQ(recipients.countBefore({KeyValue(1), KeyValue("Smith")}), -1);
  // A loop on next().ok() stops in the same way at the end of the file and at a failure; only the
  // status tells the two apart.
  const Status read = recipients.next();
  EXPECT_EQ(read.message, msg::RecordRetrieval);
  EXPECT_EQ(read.file, G().fileChild);
}

TEST(ServerStations, SavesFromSeveralProcessesKeepNumbersUniqueAndCountersExact) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = useFreshServerOffice();
  ASSERT_FALSE(location.isEmpty());
  int32_t payer = 0;
  {
    // The block ends this session before the forks. A child would otherwise inherit its
    // connection, and two processes talking over one socket mix up their messages.
    Session s;
    PayerStore payers(s);
    ASSERT_TRUE(payers.open().ok());
    payer = addPayer(payers, "Shared");
  }
  constexpr int kStations = 4, kEach = 40;
  std::vector<pid_t> children;
  for (int station = 0; station < kStations; ++station) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Each station connects after the fork, with a session of its own.
      Session s;
      RecipientStore store(s);
      int failed = store.open().ok() ? 0 : 1;
      for (int i = 0; i < kEach && !failed; ++i) {
        Employee e = newEmployee(payer, QString("Station%1 %2").arg(station).arg(i));
        const Status st = store.insert(e);
        failed += st.ok() ? 0 : 1;
      }
      // Leaves without running destructors or the rest of the test program in the child. The loop
      // stops at the first failure, so the exit code is 0 or 1.
      _exit(failed);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a station's save failed";
  }
  Session s;
  File<Employee> recipients(s, G().fileChild);
  ASSERT_TRUE(recipients.open().ok());
  recipients.setOrder(employeeLayout().keyIndex("EMP:KeyAutoInc"));
  QSet<int32_t> numbers;
  while (recipients.next().ok()) numbers << recipients->AUTOINC;
  // A number given twice would count once in the set and leave fewer than 4 * 40 = 160. With 160
  // different numbers and 160 as the highest, numbering from 1 has no gap either.
  EXPECT_EQ(numbers.size(), kStations * kEach);
  EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), kStations * kEach);
  // Both counters must reach 160 too. A save that read a counter before another station's commit
  // and wrote it back afterwards would lose that station's recipient and leave the counter short.
  EXPECT_EQ(counters(location, payer), std::make_pair(kStations * kEach, kStations * kEach));
}

TEST(ServerStations, AnotherStationsChangeGivesMessage8WithTheirVersionAndItsDeleteMessage9) {
  ScratchDir dir;
  NEED_SERVER(server);
  ASSERT_FALSE(useFreshServerOffice().isEmpty());
  Session mine;
  File<Payer> payers(mine, G().fileParent);
  ASSERT_TRUE(payers.open().ok());
  payers.prime();
  payers->SLIPNAME_01 = "Original";
  ASSERT_TRUE(payers.insert().ok());
  const int32_t number = payers->AUTOINC;
  ASSERT_TRUE(payers.fetchByAutoNumber(number).ok());
  // The child inherits the connection of mine but must not touch it: it works through a session of
  // its own and leaves by _exit, so that the destructor of mine does not close the parent's
  // connection from the child.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {  // the other station
    Session theirs;
    File<Payer> f(theirs, G().fileParent);
    bool ok = f.open().ok() && f.fetchByAutoNumber(number).ok();
    f->SLIPCITY = "Regina";
    ok = ok && f.update().ok();
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // The other station's change must be complete before the update below, or there would be no
  // conflict to report.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  payers->SLIPCITY = "Moose Jaw";
  // The refused update also loads the other station's version into the record, so the city typed
  // here is gone and has to be set again. The second update is then compared with the version just
  // loaded, and goes through.
  EXPECT_EQ(payers.update().message, msg::ChangedByOther);
  EXPECT_EQ(payers->SLIPCITY.str(), "Regina");
  payers->SLIPCITY = "Moose Jaw";
  EXPECT_TRUE(payers.update().ok());
  // Deleted by the other station since it was read: message 9.
  const pid_t remover = fork();
  ASSERT_GE(remover, 0);
  if (remover == 0) {
    Session theirs;
    File<Payer> f(theirs, G().fileParent);
    _exit(f.open().ok() && f.fetchByAutoNumber(number).ok() && f.remove().ok() ? 0 : 1);
  }
  waitpid(remover, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  payers->SLIPCITY = "Gone";
  EXPECT_EQ(payers.update().message, msg::ChangedOrDeleted);
}

TEST(ServerStations, AServerStoppedInTheMiddleOfAChangeKeepsNothingAndTheNextSaveWorks) {
  ScratchDir dir;
  QString problem;
  // A server of the test's own, because stopping the shared one would break the connections of
  // other tests.
  auto server = PgTestServer::startPrivate(&problem);
  if (!server) GTEST_SKIP() << problem.toStdString();
  const QString location = server->newLocation();
  ASSERT_FALSE(location.isEmpty());
  useDataDirectoryForRun(location);
  Session session;
  PayerStore payers(session);
  RecipientStore store(session);
  ASSERT_TRUE(payers.open().ok() && store.open().ok());
  const int32_t payer = addPayer(payers, "Acme");
  {
    Transaction t(session);
    ASSERT_TRUE(t.status().ok());
    store.file().rec = newEmployee(payer, "Lost");
    // The insert goes straight to the file, not through store.insert, so that the change can be
    // cut between the recipient and the payer's counters.
    ASSERT_TRUE(store.file().insert().ok());
    ASSERT_TRUE(server->stop());
    // The server is up again before the next call, so what fails is the change whose connection
    // was lost, not the reaching of the server.
    ASSERT_TRUE(server->start());
    // The payer's counters, the second file of the change: the server is gone.
    const Status s = store.payers().fetchByAutoNumber(payer);
    // Reconnecting silently here would let the counters be stored without the recipient inserted
    // before the stop. Inside a change the loss has to be reported, and commit repeats it rather
    // than claiming success.
    EXPECT_EQ(s.message, msg::TransactionCancelled);
    EXPECT_TRUE(s.errorText.contains(location)) << s.errorText.toStdString();
    const Status c = t.commit();
    EXPECT_EQ(c.message, msg::TransactionCancelled);
    EXPECT_NE(fileMessage(c, 0).severity, Severity::Fatal);
  }
  // The next action reconnects; nothing of the lost change is stored.
  Employee kept = newEmployee(payer, "Kept");
  ASSERT_TRUE(store.insert(kept).ok());
  File<Employee> all(session, G().fileChild);
  ASSERT_TRUE(all.open().ok());
  EXPECT_EQ(all.count(), 1);
  // The counters agree with the one recipient stored: had anything of the lost change survived,
  // they or the count above would show 2.
  EXPECT_EQ(counters(location, payer), std::make_pair(1, 1));
  // A restart between two actions goes unnoticed: the open files read on.
  ASSERT_TRUE(server->stop());
  ASSERT_TRUE(server->start());
  all.setOrder(employeeLayout().keyIndex("EMP:KeyAutoInc"));
  ASSERT_TRUE(all.next().ok());
  EXPECT_EQ(all->NAME_01.str(), kept.NAME_01.str());
}

TEST(ServerSetup, RefusesASchemaWithOtherTablesOrANonUtf8DatabaseAndGivesTheStationsRowRightsOnly) {
  ScratchDir dir;
  NEED_SERVER(server);
  // Names of this run's own: the server may be shared with other test programs.
  const QString n = QString::number(getpid());
  const QString books = "books_" + n, office = "rights_" + n, clerk = "clerk_" + n;
  ASSERT_TRUE(server->exec("CREATE SCHEMA " + books + "; CREATE TABLE " + books + ".ledger (id int)"));
  ServerLocation booksLocation;
  ASSERT_TRUE(parseServerLocation(server->uri() + "#" + books, &booksLocation));
  QString report, problem;
  EXPECT_FALSE(setUpServerLocation(booksLocation, {}, &report, &problem));
  EXPECT_TRUE(problem.contains("holds other tables (ledger)")) << problem.toStdString();

  const QString latinName = QString("latin_%1").arg(getpid());
  // Only template0 allows an encoding other than the template's own, and the C locale goes with
  // any encoding. The statement is sent alone because CREATE DATABASE cannot run inside a
  // transaction, which several statements in one string would form.
  ASSERT_TRUE(server->exec("CREATE DATABASE " + latinName + " ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0"));
  ServerLocation latin;
  // The slash and the question mark keep the replacement to the database's name, wherever else the
  // word may stand in the address.
  ASSERT_TRUE(parseServerLocation(server->uri().replace("/office?", "/" + latinName + "?") + "#acme", &latin));
  EXPECT_FALSE(setUpServerLocation(latin, {}, &report, &problem));
  EXPECT_TRUE(problem.contains("holds LATIN1 text")) << problem.toStdString();

  ASSERT_TRUE(server->exec("CREATE ROLE " + clerk + " LOGIN"));
  ServerLocation officeLocation;
  ASSERT_TRUE(parseServerLocation(server->uri() + "#" + office, &officeLocation));
  // The clerk is passed as the last argument and gets the station role during the setup, so the
  // opening below works without a separate GRANT.
  ASSERT_TRUE(setUpServerLocation(officeLocation, {}, &report, &problem, clerk)) << problem.toStdString();
  EXPECT_TRUE(report.contains("role " + office + "_station")) << report.toStdString();
  // Run again: nothing to do twice, nothing refused.
  ASSERT_TRUE(setUpServerLocation(officeLocation, {}, &report, &problem)) << problem.toStdString();

  const QString asClerk = server->uriAs(clerk) + "#" + office;
  {
    Session s;
    File<Payer> payers(s, asClerk + "/" + kPayerFileName);
    ASSERT_TRUE(payers.open().ok());
    payers.prime();
    payers->SLIPNAME_01 = "By the clerk";
    EXPECT_TRUE(payers.insert().ok());
  }
  PGconn* c = PQconnectdb(server->uriAs(clerk).toUtf8().constData());
  // Asserted first because a query on a failed connection also gives PGRES_FATAL_ERROR, and the
  // check below would then pass for the wrong reason.
  ASSERT_EQ(PQstatus(c), CONNECTION_OK);
  PGresult* r = PQexec(c, ("CREATE TABLE " + office + ".extra (id int)").toUtf8().constData());
  EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
  PQclear(r);
  PQfinish(c);
}

TEST(ServerSetup, AnOfficeMovesOntoTheServerAndBackKeepingItsNumbers) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString folder = dir.path() + "office";
  const QString back = dir.path() + "back";
  QDir().mkpath(folder);
  QDir().mkpath(back);
  useDataDirectoryForRun(folder);
  int32_t second = 0;
  {
    Session s;
    PayerStore payers(s);
    RecipientStore store(s);
    ASSERT_TRUE(payers.open().ok() && store.open().ok());
    const int32_t first = addPayer(payers, "First");
    second = addPayer(payers, "Second");
    // The recipients point to payer 2. A move that numbered the payers afresh would make it 1 and
    // leave them without their payer.
    ASSERT_TRUE(payers.remove(first).ok());  // numbers with a gap: 2 stays 2
    for (const char* n : {"Adams", "Baker"}) {
      Employee e = newEmployee(second, n);
      ASSERT_TRUE(store.insert(e).ok());
    }
  }
  const QString location = server->newLocation();
  OfficeMoveResult moved;
  QString problem;
  ASSERT_TRUE(moveOffice(folder, location, &moved, &problem)) << problem.toStdString();
  EXPECT_EQ(moved.payers, 1);
  EXPECT_EQ(moved.recipients, 2);
  // The payer is looked up by its old number, so this checks both that the number was kept and
  // that the two counters came along.
  EXPECT_EQ(counters(location, second), std::make_pair(2, 2));
  // The same move again is refused because the location now holds an office; a second copy would
  // bring payer number 2 twice.
  EXPECT_FALSE(moveOffice(folder, location, &moved, &problem));
  EXPECT_TRUE(problem.contains("the office at " + location + " is not empty")) << problem.toStdString();
  // The same function moves both ways: the kind of each place follows from its name, a folder or a
  // server location.
  ASSERT_TRUE(moveOffice(location, back, &moved, &problem)) << problem.toStdString();
  useDataDirectoryForRun(back);
  Session s;
  PayerStore payers(s);
  ASSERT_TRUE(payers.open().ok());
  Payer p;
  ASSERT_TRUE(payers.read(second, &p).ok());
  EXPECT_EQ(p.SLIPNAME_01.str(), "Second");
  EXPECT_EQ(p.NUMBERONFILE, 2);
}
