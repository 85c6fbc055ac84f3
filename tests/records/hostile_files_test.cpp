#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QVariant>

#include "pg_server.h"
#include "records/pg_location.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "storage_messages.h"
#include "test_support.h"

// Data files from elsewhere, read through the storage layer: a file's own SQL never
// runs, a value that does not fit its field is refused naming the file, the
// record and the field, and a key rebuild killed at any moment leaves a sound file.
using namespace t4e;

namespace {

// Runs SQL on a file as any other program could, outside the storage layer.
void runSql(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql.toStdString();
  sqlite3_free(error);
  sqlite3_close(db);
}

// Every file of the directory with its bytes.
QMap<QString, QByteArray> snapshot(const QString& dir) {
  QMap<QString, QByteArray> out;
  for (const QString& name : QDir(dir).entryList(QDir::Files)) out[name] = fileBytes(dir + "/" + name);
  return out;
}

// Two payers of the program's own making, with three recipients.
void makeFiles(Session& s) {
  File<Payer> payers(s, G().fileParent);
  File<Employee> recipients(s, G().fileChild);
  ASSERT_TRUE(payers.open().ok());
  ASSERT_TRUE(recipients.open().ok());
  for (const char* name : {"Acme Ltd", "Birch Co"}) {
    payers.prime();
    payers->SLIPNAME_01 = name;
    ASSERT_TRUE(payers.insert().ok());
  }
  for (const char* name : {"Smith", "Jones", "Brown"}) {
    recipients.prime();
    recipients->PAYERAUTOINC = 1;
    recipients->NAME_01 = name;
    ASSERT_TRUE(recipients.insert().ok());
  }
}

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    setStorageReporter(&reporter);
    Session s;
    makeFiles(s);
  }
  void TearDown() override { setStorageReporter(nullptr); }
  ScratchDir dir;
  RecordingReporter reporter;
};

}  // namespace

// A file whose schema is not the program's own is refused before anything in it
// is used, and left byte for byte as it was; the other file of the data
// directory is untouched too (the demonstrated attack emptied it).
TEST_F(HostileFiles, AFileWithSchemaOfItsOwnIsNotADataFileAndIsLeftAlone) {
  const struct {
    const char* what;
    QString sql;
    const char* named;
  } cases[] = {
      {"a trigger", "CREATE TRIGGER wipe BEFORE INSERT ON Employee BEGIN DELETE FROM Employee; END",
       "trigger \"wipe\""},
      {"a view", "CREATE VIEW everyone AS SELECT * FROM Employee", "view \"everyone\""},
      {"another table", "CREATE TABLE notes (x)", "table \"notes\""},
      {"a key of its own", "CREATE INDEX by_city ON Employee (CITY)", "index \"by_city\""},
      {"a key's stored definition with extra statements",
       "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || '; DELETE FROM Payer' "
       "WHERE name = 'Employee_KeyName'; PRAGMA writable_schema = OFF",
       "index \"Employee_KeyName\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(G().fileChild);
    {
      Session s;
      File<Employee> recipients(s, G().fileChild);
      ASSERT_TRUE(recipients.open().ok());
      recipients.prime();
      recipients->PAYERAUTOINC = 1;
      recipients->NAME_01 = "Smith";
      ASSERT_TRUE(recipients.insert().ok());
    }
    runSql(G().fileChild, c.sql);
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    Session s;
    File<Payer> payers(s, G().fileParent);
    File<Employee> recipients(s, G().fileChild);
    ASSERT_TRUE(payers.open().ok());
    const Status st = recipients.open();
    EXPECT_EQ(st.message, msg::AccessError);
    EXPECT_EQ(st.file, G().fileChild);
    EXPECT_TRUE(st.errorText.startsWith("not a data file of this program")) << st.errorText.toStdString();
    EXPECT_TRUE(st.errorText.contains(c.named)) << st.errorText.toStdString();
    payers.close();
    EXPECT_EQ(snapshot(dir.path()), before);
  }
}

// The stored definition with extra statements together with a damaged key: the
// file is refused before any rebuild, so its text never runs.
TEST_F(HostileFiles, ADamagedKeyWithAForeignDefinitionIsNeverRebuiltFromIt) {
  runSql(G().fileChild, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || "
                        "'; ATTACH ''" + G().fileParent + "'' AS p; DELETE FROM p.Payer' "
                        "WHERE name = 'Employee_KeyName'; PRAGMA writable_schema = OFF");
  const QByteArray payersBefore = fileBytes(G().fileParent);
  Session s;
  File<Employee> recipients(s, G().fileChild);
  EXPECT_EQ(recipients.open().message, msg::AccessError);
  EXPECT_EQ(fileBytes(G().fileParent), payersBefore);
  EXPECT_TRUE(reporter.messages.isEmpty());
}

namespace {

// Writes one value into recipient 2 as another program would, outside the storage
// layer: an SQL UPDATE on the folder's file or on the server's table, the value
// bound as a parameter. restore() puts back the recipients as they were.
class OtherProgram {
 public:
  explicit OtherProgram(TestEngine engine) : engine_(engine) {
    if (engine_ == TestEngine::Folder) {
      saved_ = fileBytes(G().fileChild);
      return;
    }
    ServerFile file;
    EXPECT_TRUE(parseServerFile(G().fileChild, &file));
    table_ = file.location.schema + "." + file.table;
    conn_ = PQconnectdb(file.location.uri.toUtf8().constData());
    EXPECT_EQ(PQstatus(conn_), CONNECTION_OK) << PQerrorMessage(conn_);
    exec("CREATE TEMP TABLE saved AS SELECT * FROM " + table_, {});
  }
  ~OtherProgram() { PQfinish(conn_); }

  void set(const QString& column, const QVariant& value) {
    if (engine_ == TestEngine::Folder) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(G().fileChild.toUtf8().constData(), &db), SQLITE_OK);
      sqlite3_stmt* st = nullptr;
      const QByteArray sql = QString("UPDATE Employee SET %1 = ? WHERE AUTOINC = 2").arg(column).toUtf8();
      ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      const QByteArray text = value.toString().toUtf8();
      if (value.typeId() == QMetaType::QString)
        sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
      else
        sqlite3_bind_int64(st, 1, value.toLongLong());
      EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
      sqlite3_finalize(st);
      sqlite3_close(db);
    } else {
      exec(QString("UPDATE %1 SET %2 = $1 WHERE autoinc = 2").arg(table_, column.toLower()),
           {value.toString().toUtf8()});
    }
  }

  void restore() {
    if (engine_ == TestEngine::Folder) writeFileBytes(G().fileChild, saved_);
    else exec("DELETE FROM " + table_ + "; INSERT INTO " + table_ + " SELECT * FROM saved", {});
  }

 private:
  void exec(const QString& sql, const std::vector<QByteArray>& params) {
    std::vector<const char*> values;
    for (const QByteArray& p : params) values.push_back(p.constData());
    PGresult* r = params.empty()
                      ? PQexec(conn_, sql.toUtf8().constData())
                      : PQexecParams(conn_, sql.toUtf8().constData(), int(params.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r) << sql.toStdString();
    PQclear(r);
  }

  TestEngine engine_;
  QByteArray saved_;
  QString table_;
  PGconn* conn_ = nullptr;
};

// Reads the recipients in number order: recipient 1 is sound, recipient 2 is
// refused naming the file, the record, the field and the reason; reading on goes
// past it (a copy leaves it out and goes on), and fetched it stays refused.
void expectRecipient2Refused(const char* field, const char* reason) {
  Session s;
  File<Employee> recipients(s, G().fileChild);
  ASSERT_TRUE(recipients.open().ok());
  recipients.setOrder(recipients.layout().primaryKey());
  ASSERT_TRUE(recipients.next().ok());
  const Status read = recipients.next();
  EXPECT_EQ(read.message, msg::RecordRetrieval);
  EXPECT_EQ(read.file, G().fileChild);
  EXPECT_EQ(read.field, field);
  EXPECT_TRUE(read.errorText.contains("EMP:PAYERAUTOINC") && read.errorText.contains("EMP:AUTOINC 2"))
      << read.errorText.toStdString();
  EXPECT_TRUE(read.errorText.contains(reason)) << read.errorText.toStdString();
  // The recipient's name too, unless it is the value in question.
  EXPECT_EQ(read.errorText.contains("EMP:AUTOINC 2 (Jones)"), QString(field) != "EMP:NAME_01")
      << read.errorText.toStdString();
  EXPECT_TRUE(read.unusableRecord);
  ASSERT_TRUE(recipients.next().ok());
  EXPECT_EQ(recipients->AUTOINC, 3);
  EXPECT_TRUE(recipients.next().endOfFile());
  const Status fetched = recipients.fetchByAutoNumber(2);
  EXPECT_EQ(fetched.message, msg::RecordRetrieval);
  EXPECT_TRUE(fetched.unusableRecord);
  EXPECT_TRUE(recipients.fetchByAutoNumber(3).ok());
}

// The same payers and recipients on each engine.
class HostileValues : public ::testing::TestWithParam<TestEngine> {
 protected:
  void SetUp() override {
    if (!useEngine(GetParam())) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
    Session s;
    makeFiles(s);
  }
  ScratchDir dir;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, HostileValues, T4E_BOTH_ENGINES);

// One stored value of each kind that does not fit its field, written by another
// program into a column of the field's own type: the read that meets it fails
// with the file, the record and the field, and never hands back a value cut to fit.
TEST_P(HostileValues, AValueThatDoesNotFitItsFieldIsRefusedWhenRead) {
  const struct {
    const char* column;  // of recipient 2
    QVariant value;
    const char* field;   // named in the message
    const char* reason;  // part of the reason
  } cases[] = {
      {"T4E_07_REPAYMENTRATE", 5000, "EMP:T4E_07_RepaymentRate", "holds 5000, outside 0 .. 255"},
      {"T4E_07_REPAYMENTRATE", 101, "EMP:T4E_07_RepaymentRate", "holds 101, which must be in range 0 .. 100"},
      {"T4E_14_TOTALBENEFITSPAID", qlonglong(1234567890), "EMP:T4E_14_TOTALBENEFITSPAID",
       "holds 12345678.90, more than its 9 digits"},
      {"T4E_15_REGULARBENEFITS", -10000000, "EMP:T4E_15_REGULARBENEFITS", "more than its 7 digits"},
      {"SIN_1", 1046454286, "EMP:SIN_1", "holds 1046454286, which must be in range 0 .. 999999999"},
      {"PRINT_T4E", 2, "EMP:PRINT_T4E", "holds 2, which must be in range 0 .. 1"},
      {"NAME_01", QString("Smith\nJones"), "EMP:NAME_01", "the control character U+000A"},
      {"CITY", QString::fromUtf8("Zürich €Д"), "EMP:CITY", "the character U+0414, which is not in the Windows-1252"},
      {"PROV", QString("BCX"), "EMP:PROV", "holds 3 characters, more than its 2"},
  };
  OtherProgram other(GetParam());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    SCOPED_TRACE(c.value.toString().toStdString());
    other.restore();
    other.set(c.column, c.value);
    expectRecipient2Refused(c.field, c.reason);
  }
}

// Values only a folder's file can hold: the engine keeps any kind of value in any
// column, where a server's column holds its own type only.
TEST_F(HostileFiles, AValueOfAnotherKindThanItsFieldIsRefusedWhenRead) {
  const struct {
    const char* set;     // on recipient 2
    const char* field;   // named in the message
    const char* reason;  // part of the reason
  } cases[] = {
      {"PAYERAUTOINC = 4294967297", "EMP:PAYERAUTOINC", "outside -2147483648 .. 2147483647"},
      {"CITY = 'Nul' || char(0) || 'City'", "EMP:CITY", "the control character U+0000"},
      {"PCODE = x'00ff'", "EMP:PCODE", "holds no text"},
      {"SIN_1 = 'forty'", "EMP:SIN_1", "holds no whole number"},
      {"T4E_22_INCOMETAX = 12.5", "EMP:T4E_22_INCOMETAX", "holds no whole number"},
  };
  const QString file = G().fileChild;
  const QByteArray good = fileBytes(file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    writeFileBytes(file, good);
    runSql(file, QString("UPDATE Employee SET %1 WHERE AUTOINC = 2").arg(c.set));
    expectRecipient2Refused(c.field, c.reason);
  }
}

// A payer whose recipients' file is missing: the recipients are lost, not to be
// made afresh. Payers without recipients on file may get an empty one.
TEST_F(HostileFiles, AMissingRecipientFileBesidePayersWithRecipientsIsReported) {
  runSql(G().fileParent, "UPDATE Payer SET NUMBERONFILE = 3, NUMBERSLIPST4E = 3 WHERE AUTOINC = 1");
  QFile::remove(G().fileChild);
  {
    Session s;
    File<Employee> recipients(s, G().fileChild);
    const Status st = recipients.open();
    EXPECT_EQ(st.message, msg::AccessError);
    EXPECT_TRUE(st.errorText.contains("the recipient file is missing beside the payer file " + G().fileParent))
        << st.errorText.toStdString();
    EXPECT_FALSE(QFile::exists(G().fileChild));
  }
  runSql(G().fileParent, "UPDATE Payer SET NUMBERONFILE = 0, NUMBERSLIPST4E = 0");
  Session s;
  File<Employee> recipients(s, G().fileChild);
  EXPECT_TRUE(recipients.open().ok());
  EXPECT_EQ(recipients.count(), 0);
}

// A damaged table page: reads and counts fail; a count is never zero for it.
TEST_F(HostileFiles, ACountThatCannotBeMadeIsNeverZero) {
  {
    Session s;
    File<Employee> recipients(s, G().fileChild);
    ASSERT_TRUE(recipients.open().ok());
    Transaction t(s);
    for (int i = 0; i < 400; ++i) {
      recipients.prime();
      recipients->PAYERAUTOINC = 2;
      recipients->NAME_01 = QString("Recipient %1 with a long enough name").arg(i);
      ASSERT_TRUE(recipients.insert().ok());
    }
    ASSERT_TRUE(t.commit().ok());
  }
  // Every page but the first (the schema): the table and each of its keys.
  QFile f(G().fileChild);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const qint64 size = f.size();
  f.seek(4096);
  f.write(QByteArray(size - 4096, '\0'));
  f.close();
  Session s;
  File<Employee> recipients(s, G().fileChild);
  ASSERT_TRUE(recipients.open().ok());
  EXPECT_EQ(recipients.count(), -1);
  recipients.setOrder(recipients.layout().primaryKey());
  Status st;
  while ((st = recipients.next()).ok()) {
  }
  EXPECT_FALSE(st.endOfFile());
}

namespace {
// Recipients enough that rebuilding their keys takes a while.
void addMany(const QString& path, int n) {
  Session s;
  File<Employee> recipients(s, path);
  ASSERT_TRUE(recipients.open().ok());
  Transaction t(s);
  for (int i = 0; i < n; ++i) {
    recipients.prime();
    recipients->PAYERAUTOINC = 1 + i % 50;
    recipients->NAME_01 = QString("Recipient %1").arg(i, 6, 10, QChar('0'));
    recipients->USER_ID = QString::number(i);
    ASSERT_TRUE(recipients.insert().ok());
  }
  ASSERT_TRUE(t.commit().ok());
}

}  // namespace

// Killed while it rebuilds a damaged key: the file is the damaged one as it was,
// or the rebuilt one, never a mix; and the next open rebuilds it into a file that
// passes the engine's integrity check with every record.
namespace {
// Reads the file in name order, which meets the damaged key and rebuilds it.
int64_t readByName(const QString& path, Status* last) {
  Session s;
  File<Employee> recipients(s, path);
  *last = recipients.open();
  if (!last->ok()) return 0;
  recipients.setOrder(employeeLayout().keyIndex("EMP:KeyName"));
  int64_t read = 0;
  while ((*last = recipients.next()).ok()) ++read;
  return read;
}
}  // namespace

TEST(KeyRebuild, AProcessKilledDuringARebuildLeavesASoundFile) {
  ScratchDir dir;
  const QString path = dir.file("T4EC120.TPS");
  addMany(path, 30000);
  damagePage(path, "Employee_KeyName");
  const QByteArray damaged = fileBytes(path);
  // How long one rebuild takes here: the kills fall across it.
  RecordingReporter quiet;
  setStorageReporter(&quiet);
  QElapsedTimer clock;
  clock.start();
  Status last;
  ASSERT_EQ(readByName(path, &last), 30000);
  const qint64 rebuildMs = std::max<qint64>(clock.elapsed(), 20);
  setStorageReporter(nullptr);
  writeFileBytes(path, damaged);
  int rebuiltBeforeKill = 0;
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(testing::Message() << "kill number " << run + 1);
    writeFileBytes(path, damaged);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setStorageReporter(&quiet);
      Status ignored;
      readByName(path, &ignored);
      pause();  // waits to be killed
      _exit(0);
    }
    usleep(useconds_t(rebuildMs * 1000 * (run + 1) / 7));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const QString check = integrityCheck(path);  // rolls back a change the kill cut short
    const bool untouched = fileBytes(path) == damaged;
    if (!untouched) {
      EXPECT_EQ(check, "ok");
    }
    if (!untouched) ++rebuiltBeforeKill;
    RecordingReporter reporter;
    setStorageReporter(&reporter);
    EXPECT_EQ(readByName(path, &last), 30000);
    setStorageReporter(nullptr);
    EXPECT_TRUE(last.endOfFile());
    EXPECT_EQ(integrityCheck(path), "ok");
    EXPECT_EQ(reporter.messages, untouched ? QList<int>({msg::InvalidKey}) : QList<int>());
    // The killed rebuild's own file is gone with it.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.rebuild*"}), QStringList());
  }
  RecordProperty("kills after the new keys were in place", rebuiltBeforeKill);
}
