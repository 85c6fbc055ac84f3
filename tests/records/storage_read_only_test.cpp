#include <gtest/gtest.h>

#include <QFile>

#include "records/records.h"
#include "records/storage.h"
#include "test_support.h"

using namespace t4e;

// A file opened for reading only is never created, never written, and does not
// keep the files opened after it in the same session from being written.
TEST(StorageReadOnly, AFileOpenedForReadingIsNeverWritten) {
  ScratchDir dir;
  const QString kept = dir.file("kept.TPS"), written = dir.file("written.TPS");
  {
    Session s;
    File<Payer> p(s, kept);
    ASSERT_TRUE(p.open().ok());
    p.prime();
    p->SLIPNAME_01 = "Kept";
    ASSERT_TRUE(p.insert().ok());
  }
  const QByteArray before = fileHash(kept);

  Session s;
  File<Payer> missing(s, dir.file("missing.TPS"));
  missing.setReadOnly(true);
  EXPECT_FALSE(missing.open().ok());
  EXPECT_FALSE(QFile::exists(dir.file("missing.TPS")));

  File<Payer> reading(s, kept);  // the session's first file
  reading.setReadOnly(true);
  ASSERT_TRUE(reading.open().ok());
  File<Payer> writing(s, written);
  ASSERT_TRUE(writing.open().ok());
  ASSERT_TRUE(reading.fetchByAutoNumber(1).ok());
  EXPECT_EQ(reading->SLIPNAME_01.str(), "Kept");
  reading->SLIPNAME_01 = "Changed";
  EXPECT_FALSE(reading.update().ok());
  reading.prime();
  EXPECT_FALSE(reading.insert().ok());
  writing.rec = reading.rec;
  EXPECT_TRUE(writing.insert().ok()) << "a file opened later is written as usual";
  reading.close();
  writing.close();
  EXPECT_EQ(fileHash(kept), before);
}
