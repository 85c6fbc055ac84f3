#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "test_support.h"

using namespace t4e;

namespace {

QStringList entries(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

void makeOld(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
}

}  // namespace

// The super-journal of a change over several files is needed only while a journal
// it names still holds that change; one no such journal names is what a killed
// writer left, and goes when the file is next opened for writing.
TEST(Leftovers, SuperJournalsOfChangesThatAreOverGoWhenTheFileIsOpened) {
  ScratchDir dir;
  const QString main = G().fileParent;
  const QString heldJournal = dir.file("T4EC120.TPS-journal");
  struct Case {
    const char* name;
    QByteArray content;
    bool old;
    bool kept;
  };
  const Case cases[] = {
      {"T4EP120.TPS-mj0A1B2C9D3", (dir.file("gone.TPS-journal") + '\0').toUtf8(), true, false},
      {"T4EP120.TPS-mj111111911", (heldJournal + '\0').toUtf8(), true, true},
      {"T4EP120.TPS-mj222222922", {}, false, true},  // being written this moment
      {"T4EP120.TPS-mj333333933", {}, true, false},
      // Half written by a committing writer: only the name of a journal of a file
      // it did not change is in it yet.
      {"T4EP120.TPS-mj444444944", (dir.file("unchanged.TPS-journal") + '\0').toUtf8(), false, true},
  };
  ASSERT_TRUE(writeFileBytes(heldJournal, QByteArray(512, 'j')));
  for (const Case& c : cases) {
    ASSERT_TRUE(writeFileBytes(dir.file(c.name), c.content));
    if (c.old) makeOld(dir.file(c.name));
  }
  Session s;
  File<Payer> payers(s, main);
  ASSERT_TRUE(payers.open().ok());
  const QStringList left = entries(dir.path());
  for (const Case& c : cases) EXPECT_EQ(left.contains(c.name), c.kept) << c.name;
}

// Last year's files are only read: one whose header asks for the write-ahead log
// is read with nothing made beside it, neither while it is open nor after.
TEST(Leftovers, LastYearsWriteAheadFileIsReadWithNothingMadeBesideIt) {
  ScratchDir dir;
  const QString last = dir.makeDir("last");
  const QString path = last + kPayer2011FileName;
  {
    Session s;
    File<Payer> payers(s, path);
    ASSERT_TRUE(payers.open().ok());
    payers.prime();
    payers->SLIPNAME_01 = "Last Year Ltd";
    ASSERT_TRUE(payers.insert().ok());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const QByteArray before = fileHash(path);
  ASSERT_EQ(entries(last), QStringList{kPayer2011FileName});
  {
    Session s;
    File<Payer> payers(s, path);
    payers.setReadOnly(true);
    ASSERT_TRUE(payers.open().ok());
    EXPECT_EQ(payers.count(), 1);
    payers.setOrder(0);
    ASSERT_TRUE(payers.next().ok());
    EXPECT_EQ(payers->SLIPNAME_01.str(), "Last Year Ltd");
    EXPECT_EQ(entries(last), QStringList{kPayer2011FileName});
  }
  EXPECT_EQ(entries(last), QStringList{kPayer2011FileName});
  EXPECT_EQ(fileHash(path), before);
}
