// A server location's tables are trusted no more than a folder's files: what the
// program does not define on them is refused, naming the table, and left as it
// is; a role that may connect but not use them is told the grant it lacks.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include "pg_server.h"
#include "records/file_messages.h"
#include "records/pg_location.h"
#include "records/records.h"
#include "records/server_setup.h"
#include "records/storage.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Rows of a table, asked of the server directly (the file layer would refuse it).
int64_t rows(PgTestServer* server, const QString& table) {
  PGconn* c = PQconnectdb(server->uri().toUtf8().constData());
  PGresult* r = PQexec(c, ("SELECT count(*) FROM " + table).toUtf8().constData());
  // A failed connection or query gives -1, which no count can be, so an unreadable table never
  // passes for an empty one. The text from PQgetvalue belongs to the result, so it is turned into
  // a number before PQclear frees it.
  const int64_t n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10) : -1;
  PQclear(r);
  PQfinish(c);
  return n;
}

TEST(ServerTrust, WhatTheProgramDoesNotDefineOnATableIsRefusedNamingItAndLeftAsItIs) {
  ScratchDir dir;
  NEED_SERVER(server);
  struct Case {
    const char* hostile;  // %1: the schema
    const char* says;
  };
  // Two cases make a policy: with row security switched on the text must speak of row security,
  // while a policy that is only defined, and so filters nothing yet, must still be named. The view
  // reads the recipients' table, yet it is the payers' file that is opened: objects elsewhere in
  // the schema count too. The row stored beforehand has to satisfy the added CHECK, or the ALTER
  // itself fails.
  const Case cases[] = {
      {"CREATE FUNCTION %1.gone() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN DELETE FROM %1.t4ec120; "
       "RETURN NULL; END $$; CREATE TRIGGER gone AFTER UPDATE ON %1.t4ep120 FOR EACH ROW EXECUTE FUNCTION %1.gone()",
       "carries the trigger gone"},
      {"CREATE RULE keep AS ON DELETE TO %1.t4ep120 DO INSTEAD NOTHING", "carries the rule keep"},
      {"ALTER TABLE %1.t4ep120 ENABLE ROW LEVEL SECURITY; CREATE POLICY mine ON %1.t4ep120 USING (true)",
       "row security"},
      {"CREATE POLICY mine ON %1.t4ep120 USING (true)", "carries the row policy mine"},
      {"ALTER TABLE %1.t4ep120 ADD COLUMN note text", "holds the column note"},
      {"ALTER TABLE %1.t4ep120 ADD CONSTRAINT small CHECK (autoinc < 5)", "carries the constraint small"},
      {"CREATE INDEX t4ep120_extra ON %1.t4ep120 (memo)", "carries the index t4ep120_extra"},
      {"CREATE VIEW %1.everyone AS SELECT * FROM %1.t4ec120", "holds the view everyone"},
      {"CREATE TABLE %1.ledger (id int)", "holds the table ledger"},
  };
  for (const Case& c : cases) {
    // Each case gets a location of its own; otherwise an object left by an earlier case could be
    // the one reported.
    const QString location = server->newLocation();
    ServerLocation l;
    ASSERT_TRUE(parseServerLocation(location, &l));
    {
      Session s;
      File<Payer> payers(s, location + "/" + kPayerFileName);
      ASSERT_TRUE(payers.open().ok());
      payers.prime();
      payers->SLIPNAME_01 = "Before";
      ASSERT_TRUE(payers.insert().ok());
    }
    QString error;
    // QString::arg fills every %1 with the schema, so one argument serves the trigger case, which
    // names the schema four times. It is an ASSERT because an object that was not made would leave
    // nothing to refuse.
    ASSERT_TRUE(server->exec(QString(c.hostile).arg(l.schema), &error)) << c.hostile << ": " << error.toStdString();
    Session s;
    File<Payer> payers(s, location + "/" + kPayerFileName);
    const Status st = payers.open();
    EXPECT_EQ(st.message, msg::AccessError) << c.hostile;
    EXPECT_TRUE(st.errorText.contains(c.says)) << c.hostile << ": " << st.errorText.toStdString();
    EXPECT_TRUE(st.errorText.contains(l.schema)) << st.errorText.toStdString();
    // Nothing was changed: the row is there, the hostile object too.
    EXPECT_EQ(rows(server, l.schema + ".t4ep120"), 1) << c.hostile;
  }
}

// The counterpart of the refusals above: a check so strict that it refused the program's own
// indexes or constraints would pass that test and fail here.
TEST(ServerTrust, SetUpTablesAreAcceptedAsTheyAreMade) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation();
  Session s;
  File<Payer> payers(s, location + "/" + kPayerFileName);
  File<Employee> recipients(s, location + "/" + kEmployeeFileName);
  EXPECT_TRUE(payers.open().ok());
  EXPECT_TRUE(recipients.open().ok());
}

TEST(ServerRights, ARoleThatMayConnectButNotUseTheTablesIsToldTheGrantItNeeds) {
  ScratchDir dir;
  NEED_SERVER(server);
  // Roles belong to the whole server, not to a schema or a database, so the process number keeps
  // this one apart from those of other test programs.
  const QString clerk = QString("norights_%1").arg(getpid());
  ASSERT_TRUE(server->exec("CREATE ROLE " + clerk + " LOGIN"));
  const QString location = server->newLocation();
  ServerLocation l;
  ASSERT_TRUE(parseServerLocation(location, &l));
  const QString asClerk = server->uriAs(clerk) + "#" + l.schema;
  {
    Session s;
    File<Payer> payers(s, asClerk + "/" + kPayerFileName);
    const Status st = payers.open();
    EXPECT_EQ(st.message, msg::AccessDenied);
    EXPECT_TRUE(st.errorText.contains("grant " + l.schema + "_station to " + clerk)) << st.errorText.toStdString();
    // A table reported as missing would send the user to set the location up again, when only a
    // grant is lacking.
    EXPECT_FALSE(st.errorText.contains("missing")) << st.errorText.toStdString();
  }
  // Given what the message asks for, the clerk works.
  ASSERT_TRUE(server->exec("GRANT " + l.schema + "_station TO " + clerk));
  Session s;
  File<Payer> payers(s, asClerk + "/" + kPayerFileName);
  ASSERT_TRUE(payers.open().ok());
  payers.prime();
  payers->SLIPNAME_01 = "By the clerk";
  EXPECT_TRUE(payers.insert().ok());

  // An office set up with a role of another name: the grant named is that role's.
  const QString named = QString("named_%1").arg(getpid()), role = QString("clerks_%1").arg(getpid());
  ServerLocation other;
  ASSERT_TRUE(parseServerLocation(server->uri() + "#" + named, &other));
  QString report, problem;
  // The role name is not built from the schema: for process 41 the schema is named_41 and the role
  // clerks_41. A message that just added _station to the schema would name named_41_station and
  // fail below.
  ASSERT_TRUE(setUpServerLocation(other, role, &report, &problem)) << problem.toStdString();
  const QString otherAsClerk = server->uriAs(clerk) + "#" + named;
  {
    // The clerk already holds the first office's role by now, so this refusal also shows that a
    // grant for one office opens no other.
    Session refused;
    File<Payer> denied(refused, otherAsClerk + "/" + kPayerFileName);
    const Status st = denied.open();
    EXPECT_EQ(st.message, msg::AccessDenied);
    EXPECT_TRUE(st.errorText.contains("grant " + role + " to " + clerk)) << st.errorText.toStdString();
  }
  ASSERT_TRUE(server->exec("GRANT " + role + " TO " + clerk));
  Session granted;
  File<Payer> usable(granted, otherAsClerk + "/" + kPayerFileName);
  EXPECT_TRUE(usable.open().ok());
}

}  // namespace
