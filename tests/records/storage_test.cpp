/*
 * Drives the record layer through File<T>: records are primed, filled in and inserted, then read
 * back by key, range, offset or position, and both the values and the returned Status are checked.
 * The fixtures hold a scratch folder and a Session; files opened on one Session share its
 * Transaction, so a case can change two files as one unit. A second Session stands for another
 * user or for a program start that knows nothing of earlier work. The StorageTest cases depend on
 * SetUp having selected the engine, while the FolderStorageTest cases also alter the file behind
 * the layer with SQL, truncation or page damage.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QStringList>

#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "pg_server.h"
#include "storage_messages.h"
#include "test_support.h"

using namespace t4e;

namespace {

// The global is read at each call. Cases give File the function itself, and call it where QFile or
// sqlite3 needs the path as text.
QString parentFile() { return G().fileParent; }
QString childFile() { return G().fileChild; }

// Returns the number the insert left in the record buffer. A failed insert is only recorded,
// because gtest's ASSERT macros cannot be used in a function that returns a value, so the caller
// goes on with whatever AUTOINC holds.
int32_t addPayer(File<Payer>& f, const QString& name) {
  f.prime();
  f->SLIPNAME_01 = name;
  EXPECT_TRUE(f.insert().ok());
  return f->AUTOINC;
}

// The payer number is stored as given and needs no payer record behind it: several cases use a
// bare number such as 7. It is set after prime(), which starts the new record with its default
// values.
int32_t addRecipient(File<Employee>& f, int32_t payer, const QString& name) {
  f.prime();
  f->PAYERAUTOINC = payer;
  f->NAME_01 = name;
  EXPECT_TRUE(f.insert().ok()) << name.toStdString();
  return f->AUTOINC;
}

// Gives "name#number" for each record in the order of the key, so that names differing only in
// case and records with equal keys can be told apart. The loop stops at the first Status that is
// not ok, so a read error looks like the end here; a caller that cares must check the size of the
// list too.
QStringList readNames(File<Payer>& f, int key) {
  QStringList out;
  f.setOrder(key);
  while (f.next().ok()) out << f->SLIPNAME_01.str() + "#" + QString::number(f->AUTOINC);
  return out;
}

// The engine-independent cases run on both engines: the folder's files and a
// fresh office on the tests' PostgreSQL server.
class StorageTest : public ::testing::TestWithParam<TestEngine> {
 protected:
  // GTEST_SKIP in SetUp also keeps the test body from running, so no case touches an engine that
  // could not be selected.
  void SetUp() override {
    if (!useEngine(GetParam())) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
  }
  // Declared before the session on purpose of order: members are destroyed in reverse, so the
  // session goes first and the folder after it.
  ScratchDir dir;
  Session session;
};

// Cases of the folders' engine only: its files on disk.
class FolderStorageTest : public ::testing::Test {
 protected:
  // Stores 300 payers "Payer n", n of `width` digits, in one change.
  void store300Payers(int width) {
    // The File and the Transaction are local, so both are gone when this returns and the caller
    // can damage the file on disk.
    File<Payer> payers(session, parentFile);
    ASSERT_TRUE(payers.open().ok());
    Transaction t(session);
    // A width of 3 gives "Payer 000" to "Payer 299", where name order equals number order; a width
    // of 0 gives "Payer 0" to "Payer 299" without padding.
    for (int i = 0; i < 300; ++i) addPayer(payers, QString("Payer %1").arg(i, width, 10, QChar('0')));
    ASSERT_TRUE(t.commit().ok());
  }
  ScratchDir dir;
  Session session;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, StorageTest, T4E_BOTH_ENGINES);

// The numbers after # are the order of entry, 1 to 7. "beta" and "BETA" are equal in this key, so
// their numbers 1 and 4 decide. "Eagle" comes before "Écho" because É counts as E and then a sorts
// before c; a plain comparison of character codes would put the accented names after "Zulu".
TEST_P(StorageTest, PayerNameKeyIgnoresCaseSortsAccentsWithTheirLetterAndKeepsNumberOrder) {
  File<Payer> payers(session, parentFile);
  ASSERT_TRUE(payers.open().ok());
  addPayer(payers, "beta");
  addPayer(payers, QString::fromUtf8("Écho"));
  addPayer(payers, "Alpha");
  addPayer(payers, "BETA");
  addPayer(payers, QString::fromUtf8("écho"));
  addPayer(payers, "Zulu");
  addPayer(payers, "Eagle");
  const int byName = payerLayout().keyIndex("PYR:KeySumName");
  EXPECT_EQ(readNames(payers, byName),
            QStringList({"Alpha#3", "beta#1", "BETA#4", "Eagle#7", QString::fromUtf8("Écho#2"),
                         QString::fromUtf8("écho#5"), "Zulu#6"}));
}

// Capitals sort before small letters here, so "SMITH" leads although "smith" was entered first.
// The two equal names are both accepted and follow each other by number.
TEST_P(StorageTest, RecipientNameKeyIsCaseSensitiveAndAllowsSameNameWithinPayer) {
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(emps.open().ok());
  addRecipient(emps, 1, "smith");
  addRecipient(emps, 1, "SMITH");
  addRecipient(emps, 1, "SMITH");
  addRecipient(emps, 2, "AARON");
  const int byName = employeeLayout().keyIndex("EMP:KeyName");
  // The range keeps payer 1 only. It limits next() and count(true), which gives 3, while count()
  // without the argument still counts the whole file, 4 with payer 2's AARON.
  emps.setOrder(byName, {KeyValue(1)});
  QStringList names;
  while (emps.next().ok()) names << emps->NAME_01.str() + "#" + QString::number(emps->AUTOINC);
  EXPECT_EQ(names, QStringList({"SMITH#2", "SMITH#3", "smith#1"}));
  EXPECT_EQ(emps.count(true), 3);
  EXPECT_EQ(emps.count(), 4);
}

// Removing number 5 leaves 4 as the highest, so the next payer gets 5 again. Removing number 2
// leaves a gap below 5, which is not filled: the next number is 6.
TEST_P(StorageTest, AutoNumberIsHighestPresentPlusOne) {
  File<Payer> payers(session, parentFile);
  ASSERT_TRUE(payers.open().ok());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(addPayer(payers, QString("P%1").arg(i)), i);
  // remove() works on the record in the buffer, so the one to delete is fetched first.
  ASSERT_TRUE(payers.fetchByAutoNumber(5).ok());
  ASSERT_TRUE(payers.remove().ok());
  EXPECT_EQ(addPayer(payers, "again"), 5);
  ASSERT_TRUE(payers.fetchByAutoNumber(2).ok());
  ASSERT_TRUE(payers.remove().ok());
  EXPECT_EQ(addPayer(payers, "next"), 6);  // never reused while a higher one exists
}

// The refused insert tells which key was violated in Status::value, and the count of 1 shows that
// no part of the second record stayed behind.
TEST_F(FolderStorageTest, DuplicateOnUniqueKeyStoresNothing) {
  File<User> users(session, QString(kUsersFile));
  ASSERT_TRUE(users.open().ok());
  users.prime();
  users->USERNAME = "Marie";
  ASSERT_TRUE(users.insert().ok());
  users.prime();
  users->USERNAME = "Marie";
  const Status s = users.insert();
  EXPECT_EQ(s.message, msg::DuplicateKey);
  EXPECT_EQ(s.value, "USR:KeyUserName");
  EXPECT_EQ(users.count(), 1);
}

TEST_P(StorageTest, ValueChecksNameTheFieldAndTheAllowedValues) {
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(emps.open().ok());
  struct Case { int rate; int message; };
  // Both ends of the range are accepted and the first value above it is refused, which pins the
  // limits as inclusive.
  for (const Case c : {Case{0, msg::None}, Case{100, msg::None}, Case{101, msg::ValueRange}}) {
    emps.prime();
    emps->NAME_01 = QString("R%1").arg(c.rate);
    emps->T4E_07_REPAYMENTRATE = uint8_t(c.rate);
    const Status s = emps.insert();
    EXPECT_EQ(s.message, c.message) << c.rate;
    // A refused value reports the field under its full name with prefix and the allowed range as
    // text, so a message can be built from the Status alone.
    if (!s.ok()) {
      EXPECT_EQ(s.field, "EMP:T4E_07_RepaymentRate");
      EXPECT_EQ(s.value, "0 .. 100");
    }
  }
  File<Transmitter> tra(session, QString(kTransmitterFile));
  ASSERT_TRUE(tra.open().ok());
  tra.prime();
  tra->TECHSEX = "X";
  Status s = tra.insert();
  EXPECT_EQ(s.message, msg::ValueList);
  EXPECT_EQ(s.value, "'Male','Female'");
  // The refused insert leaves the buffer usable: correcting the one field is enough and no new
  // prime() is needed. The list in the message shows the choices as words, while the field takes
  // the code F.
  tra->TECHSEX = "F";
  EXPECT_TRUE(tra.insert().ok());
  File<User> users(session, QString(kUsersFile));
  ASSERT_TRUE(users.open().ok());
  users.prime();
  users->TAXOFFICE = 100;
  EXPECT_EQ(users.insert().message, msg::ValueRange);
}

// Nothing is inserted: the values come from prime() alone, so a change to the defaults shows up
// here before any record is stored.
TEST_P(StorageTest, NewRecordDefaults) {
  File<Payer> payers(session, parentFile);
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(payers.open().ok() && emps.open().ok());
  payers.prime();
  EXPECT_EQ(payers->SLIPPROV.str(), "BC");
  EXPECT_EQ(payers->SLIPCOUNTRY_CODE.str(), "CAN");
  EXPECT_EQ(payers->YEAR.str(), "2012");
  EXPECT_EQ(payers->FILINGMETHOD.str(), "1");
  EXPECT_EQ(payers->SUMMARYTYPE.str(), "0");
  EXPECT_EQ(payers->T1013_CONSENT.str(), "2");
  // Adds up three flags, which gives 3 when each of them starts as 1.
  EXPECT_EQ(payers->CONTACTDEFAULT + payers->CERTIFYDATE + payers->CERTIFYDEFAULT, 3);
  EXPECT_EQ(payers->PDL_SLIPPROV, 183);
  EXPECT_EQ(payers->PDL_SLIPCOUNTRY, 4);
  emps.prime();
  EXPECT_EQ(emps->PROV.str(), "BC");
  EXPECT_EQ(emps->PDL_PROV, 183);
  EXPECT_EQ(emps->PDL_COUNTRY, 4);
}

TEST_P(StorageTest, DeletingAPayerDeletesItsRecipientsOnly) {
  File<Payer> payers(session, parentFile);
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(payers.open().ok() && emps.open().ok());
  const int32_t doomed = addPayer(payers, "Doomed");
  const int32_t kept = addPayer(payers, "Kept");
  {
    // The inserts go in as one change, and the block ends the transaction before the payer is
    // removed.
    Transaction t(session);
    for (int i = 0; i < 500; ++i) addRecipient(emps, doomed, QString("R%1").arg(i));
    addRecipient(emps, kept, "Stays");
    ASSERT_TRUE(t.commit().ok());
  }
  ASSERT_TRUE(payers.fetchByAutoNumber(doomed).ok());
  ASSERT_TRUE(payers.remove().ok());
  // The range on the deleted payer must be empty while the file still holds one record. Checking
  // both tells a complete cascade from one that also took the other payer's recipient.
  const int byPayer = employeeLayout().keyIndex("EMP:KeyPayer");
  emps.setOrder(byPayer, {KeyValue(doomed)});
  EXPECT_EQ(emps.count(true), 0);
  EXPECT_EQ(emps.count(), 1);
  EXPECT_EQ(payers.count(), 1);
}

TEST_P(StorageTest, ChangeAcrossTwoFilesIsAllOrNothing) {
  File<Payer> payers(session, parentFile);
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(payers.open().ok() && emps.open().ok());
  const int32_t p = addPayer(payers, "Counted");
  {
    // Both files were opened on this session, so the one Transaction covers the insert in the one
    // and the update in the other. Leaving the block without commit() undoes both.
    Transaction t(session);
    addRecipient(emps, p, "One");
    ASSERT_TRUE(payers.fetchByAutoNumber(p).ok());
    payers->NUMBERONFILE = 1;
    ASSERT_TRUE(payers.update().ok());
    // No commit: both changes go.
  }
  EXPECT_EQ(emps.count(), 0);
  // Fetched again because the buffer still has the 1 assigned above; the comparison has to use the
  // stored record.
  ASSERT_TRUE(payers.fetchByAutoNumber(p).ok());
  EXPECT_EQ(payers->NUMBERONFILE, 0);
}

TEST_F(FolderStorageTest, PayerCountersHoldThirtyTwoBitsAndKeepWhatOlderFilesHold) {
  File<Payer> payers(session, parentFile);
  ASSERT_TRUE(payers.open().ok());
  const int32_t old = addPayer(payers, "Written before");
  const int32_t big = addPayer(payers, "Two hundred thousand");
  // Closed before the direct SQL below, so the layer has no open handle on the file and has to
  // read the changed values after open().
  payers.close();
  // Counters as a file written with 16-bit counters holds them.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(parentFile().toUtf8().constData(), &db), SQLITE_OK);
  const QByteArray sql = QString("UPDATE Payer SET NUMBERONFILE = 32767, NUMBERSLIPST4E = 12 WHERE AUTOINC = %1")
                             .arg(old).toUtf8();
  ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(payers.open().ok());
  ASSERT_TRUE(payers.fetchByAutoNumber(old).ok());
  // 32767 is the highest value of a signed 16-bit counter, so it must come back unchanged and not
  // be taken for a negative or overflowed count.
  EXPECT_EQ(payers->NUMBERONFILE, 32767);
  EXPECT_EQ(payers->NUMBERSLIPST4E, 12);
  // And a count no 16 bits hold, written and read back whole.
  ASSERT_TRUE(payers.fetchByAutoNumber(big).ok());
  payers->NUMBERONFILE = 200000;
  payers->NUMBERSLIPST4E = 199999;
  ASSERT_TRUE(payers.update().ok());
  // Reading through another session proves that 200000 came from the file and not from the buffer
  // it was assigned to. The value is above 65535, so it would be cut in any 16-bit field.
  Session other;
  File<Payer> again(other, parentFile);
  ASSERT_TRUE(again.open().ok());
  ASSERT_TRUE(again.fetchByAutoNumber(big).ok());
  EXPECT_EQ(again->NUMBERONFILE, 200000);
  EXPECT_EQ(again->NUMBERSLIPST4E, 199999);
}

// Both sessions read the same version before either writes. The second writer is refused because
// the stored record is no longer the one it read; the refusal also loads the stored version into
// its buffer, and that becomes the version the next update is compared with.
TEST_P(StorageTest, RecordChangedByAnotherSessionIsNotOverwritten) {
  Session other;
  File<Payer> mine(session, parentFile);
  File<Payer> theirs(other, parentFile);
  ASSERT_TRUE(mine.open().ok() && theirs.open().ok());
  const int32_t p = addPayer(mine, "Original");
  ASSERT_TRUE(mine.fetchByAutoNumber(p).ok());
  ASSERT_TRUE(theirs.fetchByAutoNumber(p).ok());
  theirs->SLIPNAME_01 = "Theirs";
  ASSERT_TRUE(theirs.update().ok());
  mine->SLIPNAME_01 = "Mine";
  EXPECT_EQ(mine.update().message, msg::ChangedByOther);
  EXPECT_EQ(mine->SLIPNAME_01.str(), "Theirs");  // the stored version is shown
  mine->SLIPNAME_01 = "Mine";
  EXPECT_TRUE(mine.update().ok());  // a second try after seeing it goes through
  ASSERT_TRUE(theirs.fetchByAutoNumber(p).ok());
  EXPECT_EQ(theirs->SLIPNAME_01.str(), "Mine");
}

// Each File has its own record buffer and its own position, even on one session and one path.
// After one next() on the first and two on the second they show A and B. The second layout differs
// in its key names, PYR2 for PYR.
TEST_P(StorageTest, OnePhysicalFileThroughTwoLogicalFilesKeepsTwoBuffers) {
  File<Payer> payers(session, parentFile);
  File<Payer> payers2(session, payer2Layout(), parentFile);
  ASSERT_TRUE(payers.open().ok() && payers2.open().ok());
  addPayer(payers, "A");
  addPayer(payers, "B");
  payers.setOrder(0);
  payers2.setOrder(0);
  ASSERT_TRUE(payers.next().ok());
  ASSERT_TRUE(payers2.next().ok());
  ASSERT_TRUE(payers2.next().ok());
  EXPECT_EQ(payers->SLIPNAME_01.str(), "A");
  EXPECT_EQ(payers2->SLIPNAME_01.str(), "B");
  EXPECT_EQ(payers2.layout().keys[1].name, QString("PYR2:KeySumName"));
}

TEST_P(StorageTest, PositionsReadForwardsAndBackwardsInsideARange) {
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(emps.open().ok());
  // Payers 6 and 8 have records directly before and after payer 7's in the key, so a read that
  // leaves the range would return "Aaa" or "Zed" instead of the end.
  for (const char* n : {"Adams", "Baker", "Clark", "Davis"}) addRecipient(emps, 7, n);
  addRecipient(emps, 8, "Zed");
  addRecipient(emps, 6, "Aaa");
  const int byName = employeeLayout().keyIndex("EMP:KeyName");
  emps.setOrder(byName, {KeyValue(7)});
  // The seek sets a place and not a new lower limit: next() gives "Baker", the first name at or
  // after "B", and previous() can still go back to "Adams".
  emps.seekFirst({KeyValue(7), KeyValue("B")});
  ASSERT_TRUE(emps.next().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Baker");
  ASSERT_TRUE(emps.previous().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Adams");
  // The start of a range is reported in the same way as its end, by endOfFile().
  EXPECT_TRUE(emps.previous().endOfFile());
  // Without values the place is behind the last record of the range, so previous() returns "Davis"
  // and next() then finds nothing.
  emps.seekLast();
  ASSERT_TRUE(emps.previous().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Davis");
  EXPECT_TRUE(emps.next().endOfFile());
  emps.seekLast({KeyValue(7), KeyValue("C")});
  ASSERT_TRUE(emps.previous().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Baker");  // "Clark" > "C"
  // A fetch by full key also sets the position in that key, so next() goes on from "Clark" to
  // "Davis".
  ASSERT_TRUE(emps.fetch(byName, {KeyValue(7), KeyValue("Clark")}).ok());
  ASSERT_TRUE(emps.next().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Davis");
}

// A walk reads its records into the same buffers chunk after chunk. What a caller
// keeps of a record (a copy, a text) keeps its values, a buffer changed between
// reads changes nothing read after it, and the end found by a short chunk stays
// the end, in both directions.
TEST_P(StorageTest, RecordsKeptFromAWalkKeepTheirValuesAcrossItsChunks) {
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(emps.open().ok());
  constexpr int kRecipients = 700;  // several chunks
  // Four digits come first, so key order equals i. The filler varies in length and every fifth
  // name uses é, which takes two bytes in UTF-8: 8 gives "N0008x" and 10 gives "N0010ééé". Texts
  // of changing size would show values left over from the record before.
  auto nameOf = [](int i) { return QString("N%1").arg(i, 4, 10, QChar('0')) + QString(i % 7, QChar(i % 5 ? 'x' : u'é')); };
  // Every third city is empty, so a reused buffer that is not cleared would show the city of an
  // earlier record.
  auto cityOf = [](int i) { return i % 3 ? QString("City %1").arg(i) : QString(); };
  {
    Transaction t(session);
    for (int i = 0; i < kRecipients; ++i) {
      emps.prime();
      emps->PAYERAUTOINC = 7;
      emps->NAME_01 = nameOf(i);
      emps->CITY = cityOf(i);
      ASSERT_TRUE(emps.insert().ok());
    }
    ASSERT_TRUE(t.commit().ok());
  }
  emps.setOrder(employeeLayout().keyIndex("EMP:KeyName"), {KeyValue(7)});
  std::vector<Employee> kept;
  QStringList names;
  Status s;
  while ((s = emps.next()).ok()) {
    // Copies the whole record while the buffer goes on being reused. The copies are compared only
    // after the walk, when later chunks have been read over the same buffers.
    kept.push_back(emps.rec);
    names << emps->NAME_01.str();
    // Overwrites a field between reads; the text must not turn up in any later record, including
    // those whose city is empty.
    emps->CITY = "changed by the caller";
  }
  EXPECT_TRUE(s.endOfFile());
  // Asking again after the end must not start over or read another chunk.
  EXPECT_TRUE(emps.next().endOfFile());
  ASSERT_EQ(int(kept.size()), kRecipients);
  for (int i = 0; i < kRecipients; ++i) {
    EXPECT_EQ(kept[size_t(i)].NAME_01.str(), nameOf(i)) << i;
    EXPECT_EQ(names[i], nameOf(i)) << i;
    EXPECT_EQ(kept[size_t(i)].CITY.str(), cityOf(i)) << i;
  }
  // Backwards from the last record read.
  for (int i = kRecipients - 2; i >= 0; --i) {
    // Reaching the end leaves the position on record 699, so the first step back gives 698 and the
    // walk ends at 0.
    ASSERT_TRUE(emps.previous().ok()) << i;
    EXPECT_EQ(emps->NAME_01.str(), nameOf(i));
    EXPECT_EQ(emps->CITY.str(), cityOf(i));
  }
  EXPECT_TRUE(emps.previous().endOfFile());
}

// The lookup file is expected to exist and opening it must not leave an empty one behind. A payer
// file may be created, but only in a folder that exists: the last case fails as a creation and not
// as an access.
TEST_F(FolderStorageTest, MissingFilesAreCreatedOnlyWhereAllowed) {
  File<Lookup> lookup(session, QString(kEnglishLookup));
  const Status s = lookup.open();
  EXPECT_EQ(s.message, msg::AccessError);
  EXPECT_EQ(s.file, kEnglishLookup);
  EXPECT_FALSE(QFile::exists(dir.file(kEnglishLookup)));
  File<Payer> payers(session, parentFile);
  EXPECT_TRUE(payers.open().ok());
  EXPECT_TRUE(QFile::exists(parentFile()));
  File<Payer> elsewhere(session, QString("/nonexistent-dir/T4EP120.TPS"));
  EXPECT_EQ(elsewhere.open().message, msg::CreationError);
}

TEST_F(FolderStorageTest, AFileThatIsNotADatabaseIsReportedAndLeftAlone) {
  struct Case { const char* what; QByteArray bytes; };
  const Case cases[] = {
      {"text", QByteArray("these are not records\n").repeated(20)},
      {"empty", QByteArray()},
  };
  // SQLite itself takes a file of zero bytes for a new, empty database, so the layer has to refuse
  // the "empty" case on its own. Each round uses a fresh session, so the first result cannot
  // influence the second.
  for (const Case& c : cases) {
    QFile f(parentFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    Session s;
    File<Payer> payers(s, parentFile);
    const Status st = payers.open();
    EXPECT_EQ(st.message, msg::AccessError) << c.what;
    EXPECT_EQ(st.file, parentFile()) << c.what;
    QFile again(parentFile());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), c.bytes) << c.what;  // nothing recreated over it
  }
}

TEST_F(FolderStorageTest, ATruncatedFileIsReported) {
  {
    // The block closes the file before it is cut in half. With 2000 payers it has enough pages for
    // the cut to remove stored data, and open() must report that at once instead of leaving it to
    // a later read.
    File<Payer> payers(session, parentFile);
    ASSERT_TRUE(payers.open().ok());
    Transaction t(session);
    for (int i = 0; i < 2000; ++i) addPayer(payers, QString("Payer %1").arg(i));
    ASSERT_TRUE(t.commit().ok());
  }
  QFile f(parentFile());
  const qint64 size = f.size();
  ASSERT_TRUE(f.resize(size / 2));
  Session s;
  File<Payer> payers(s, parentFile);
  const Status st = payers.open();
  EXPECT_EQ(st.message, msg::AccessError);
  EXPECT_EQ(st.errorText, "the file is truncated");
}

TEST_F(FolderStorageTest, DamagedKeyIsReportedAndRebuilt) {
  RecordingReporter reporter;
  // The reporter is global and this one is a local object, so it is taken out again on the last
  // line, before the object goes.
  setStorageReporter(&reporter);
  // An ASSERT inside the helper would only leave the helper; this wrapper ends the case as well.
  ASSERT_NO_FATAL_FAILURE(store300Payers(3));
  // Damages the index of the name key and leaves the records whole. open() still succeeds because
  // the damage is met only when the key is read.
  ASSERT_TRUE(damagePage(parentFile(), "Payer_KeySumName"));
  Session s;
  File<Payer> payers(s, parentFile);
  ASSERT_TRUE(payers.open().ok());
  const int byName = payerLayout().keyIndex("PYR:KeySumName");
  const QStringList names = readNames(payers, byName);
  // The one message comes during the walk. After the rebuild all 300 names are there, so the
  // records read before the damage was found are neither lost nor given twice.
  EXPECT_EQ(reporter.messages, QList<int>({msg::InvalidKey}));
  ASSERT_EQ(names.size(), 300);
  EXPECT_EQ(names.front(), "Payer 000#1");
  setStorageReporter(nullptr);
}

TEST_F(FolderStorageTest, DamagedRecordsCannotBeRebuiltAndSaySo) {
  RecordingReporter reporter;
  setStorageReporter(&reporter);
  ASSERT_NO_FATAL_FAILURE(store300Payers(0));
  // This time the page belongs to the table itself, so there is nothing left to rebuild a key
  // from.
  ASSERT_TRUE(damagePage(parentFile(), "Payer"));
  Session s;
  File<Payer> payers(s, parentFile);
  ASSERT_TRUE(payers.open().ok());
  payers.setOrder(0);
  Status st;
  while ((st = payers.next()).ok()) {
  }
  // An ordinary end here would pass off the records read so far as the whole file. The reporter
  // gets the same first message as for a damaged key, then the one saying that the rebuild failed.
  EXPECT_FALSE(st.endOfFile());
  EXPECT_EQ(reporter.messages, QList<int>({msg::InvalidKey, msg::KeyNotBuilt}));
  setStorageReporter(nullptr);
}

TEST_P(StorageTest, ListsJumpByOffsetCountWhatLiesBeforeAndResumeFromACopy) {
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(emps.open().ok());
  for (const char* n : {"Adams", "Baker", "Clark", "Davis", "Evans"}) addRecipient(emps, 3, n);
  addRecipient(emps, 2, "Before");
  const int byName = employeeLayout().keyIndex("EMP:KeyName");
  emps.setOrder(byName, {KeyValue(3)});
  // Skips three records of the range, "Adams", "Baker" and "Clark", so next() gives "Davis".
  emps.seekToOffset(3);
  ASSERT_TRUE(emps.next().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Davis");
  // The copy and the row id together mark a place that outlives the buffer, which later reads
  // overwrite.
  const auto davis = emps.snapshot();
  const int64_t davisRow = emps.rowId();
  // Counts only within the range: two names lie before "Clark" and five before "Z", a name that is
  // not stored. Payer 2's record is not counted.
  EXPECT_EQ(emps.countBefore({KeyValue(3), KeyValue("Clark")}), 2);
  EXPECT_EQ(emps.countBefore({KeyValue(3), KeyValue("Z")}), 5);
  // Moves away first, so that seekAt() has to restore the place by itself. It lands on the record,
  // since previous() then gives "Clark" and next() gives "Evans".
  emps.seekFirst();
  ASSERT_TRUE(emps.next().ok());
  emps.seekAt(davis.get(), davisRow);
  ASSERT_TRUE(emps.previous().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Clark");
  emps.seekAt(davis.get(), davisRow);
  ASSERT_TRUE(emps.next().ok());
  EXPECT_EQ(emps->NAME_01.str(), "Evans");
}

// The scroll bar's jump from key marks lands on the mark at or before the place
// asked for and reads the records from there as a walk from the start does, on a
// key that ignores case and within a range; once records went and came after the
// marks were taken, it still reads records that follow each other in key order.
TEST_P(StorageTest, AJumpFromKeyMarksReadsOnFromTheMarkBeforeThePlaceInKeyOrderAlsoAfterChanges) {
  File<Payer> payers(session, parentFile);
  File<Employee> emps(session, childFile);
  ASSERT_TRUE(payers.open().ok());
  ASSERT_TRUE(emps.open().ok());
  {
    Transaction t(session);
    for (int i = 0; i < 100; ++i) {
      // Names repeat after 37 and change case with i, so "PAYER 0" (0 and 74) and "payer 0" (37)
      // are equal in a key that ignores case. Marks may thus fall inside a run of equal names,
      // where the row id has to decide.
      addPayer(payers, QString(i % 2 ? "payer %1" : "PAYER %1").arg(i % 37));
      // Multiplying by 7 scatters the names, so the order of entry is not the order of the key:
      // the first names are 0, 7, 14.
      addRecipient(emps, 3, QString("Name %1").arg((i * 7) % 41));
      addRecipient(emps, 2, "Other");
    }
    ASSERT_TRUE(t.commit().ok());
  }
  auto rowsInOrder = [](FileBase& f) {
    std::vector<int64_t> rows;
    f.seekFirst();
    while (f.next().ok()) rows.push_back(f.rowId());
    return rows;
  };
  // From the jump to `offset`: the place it gives, and the rows read from there
  // (at most four) are those of `rows` from that place on.
  auto checkJump = [](FileBase& f, const KeyMarks& marks, int64_t offset, const std::vector<int64_t>& rows) {
    const int64_t at = f.seekNear(offset, marks);
    EXPECT_LE(at, offset);
    if (offset < int64_t(rows.size())) {
      // The mark must also be the nearest one: with a step of 7, offset 13 has to give place 7,
      // because 14 is already past it. Below 7 the only valid place is 0, the start.
      EXPECT_GT(at + marks.step, offset);
    }
    for (int64_t k = at; k < std::min<int64_t>(at + 4, int64_t(rows.size())); ++k) {
      ASSERT_TRUE(f.next().ok()) << offset;
      EXPECT_EQ(f.rowId(), rows[size_t(k)]) << offset << " at " << k;
    }
    // Fewer than four records remain from this place, so the read after them must meet the end:
    // from place 98 of 100 there are two.
    if (at + 4 > int64_t(rows.size())) {
      EXPECT_TRUE(f.next().endOfFile()) << offset;
    }
  };
  struct Case {
    FileBase* file;
    int key;
    std::vector<KeyValue> range;
  };
  const Case cases[] = {{&payers, payerLayout().keyIndex("PYR:KeySumName"), {}},
                        {&emps, employeeLayout().keyIndex("EMP:KeyName"), {KeyValue(3)}}};
  for (const Case& c : cases) {
    FileBase& f = *c.file;
    f.setOrder(c.key, c.range);
    KeyMarks marks;
    marks.step = 7;
    ASSERT_TRUE(f.takeKeyMarks(&marks).ok());
    // Marks stand at places 7, 14 and so on to 98, which makes 14 for 100 records; the start needs
    // none.
    EXPECT_EQ(marks.marks.size(), size_t(100 / 7));
    const std::vector<int64_t> rows = rowsInOrder(f);
    ASSERT_EQ(rows.size(), size_t(100));
    for (const int64_t offset : {0, 3, 6, 7, 8, 13, 14, 20, 50, 97, 98, 99, 150}) checkJump(f, marks, offset, rows);
  }
  // The records at places 19 to 21 go (the third mark among them) and three come
  // at the end: a jump from the gone mark reads on after where it stood.
  emps.setOrder(cases[1].key, cases[1].range);
  KeyMarks marks;
  marks.step = 7;
  ASSERT_TRUE(emps.takeKeyMarks(&marks).ok());
  {
    Transaction t(session);
    for (int i = 0; i < 3; ++i) {
      // The same offset serves all three removals, because the records behind move up by one each
      // time: places 19, 20 and 21 of the old order go.
      emps.seekToOffset(19);
      ASSERT_TRUE(emps.next().ok());
      ASSERT_TRUE(emps.remove().ok());
    }
    for (const char* name : {"Z1", "Z2", "Z3"}) addRecipient(emps, 3, name);
    ASSERT_TRUE(t.commit().ok());
  }
  emps.setOrder(cases[1].key, cases[1].range);
  const std::vector<int64_t> now = rowsInOrder(emps);
  ASSERT_EQ(now.size(), size_t(100));
  // Reads places 14 to 17, all before the first removed record, so old and new order agree there.
  checkJump(emps, marks, 14, now);  // a mark before the changes: as before
  // The returned place is the one the mark had when it was taken. The record found there now is at
  // 19, since three before it are gone, so after changes the place is only approximate.
  EXPECT_EQ(emps.seekNear(21, marks), 21);
  ASSERT_TRUE(emps.next().ok());
  EXPECT_EQ(emps.rowId(), now[19]);  // the record after the gone mark, at place 22 before
  for (int k = 20; k < 23; ++k) {
    ASSERT_TRUE(emps.next().ok());
    EXPECT_EQ(emps.rowId(), now[size_t(k)]);
  }
}
