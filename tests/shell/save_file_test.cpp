#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "shell/save_file.h"

using namespace t4e;

// Small writes gather in the buffer, a large one goes straight through, and a
// seek writes back over what is already there: the file holds every byte at its
// place, in every mix of the three.
TEST(SaveFile, SmallLargeAndBackWritesLandAtTheirPlaces) {
  const QByteArray large(200 * 1024, 'L'), small(300, 's');
  struct Case {
    const char* what;
    QList<QByteArray> writes;
  } cases[] = {
      {"small, large, small", {small, large, small}},
      {"large first", {large, small}},
      {"two large", {large, large}},
      {"exactly the buffer", {QByteArray(64 * 1024, 'B'), small}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bin");
    SaveFile f(path);
    ASSERT_TRUE(f.openForWriting()) << f.problem().toStdString();
    QByteArray expected;
    for (const QByteArray& w : c.writes) {
      ASSERT_EQ(f.write(w), w.size());
      expected += w;
    }
    // A count filled in at the start, after all of it.
    ASSERT_TRUE(f.seek(10));
    ASSERT_EQ(f.write("COUNT"), 5);
    expected.replace(10, 5, "COUNT");
    ASSERT_TRUE(f.seek(expected.size()));
    ASSERT_EQ(f.write("end"), 3);
    expected += "end";
    EXPECT_EQ(f.size(), expected.size());
    ASSERT_TRUE(f.commit()) << f.problem().toStdString();
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_TRUE(back.readAll() == expected);
  }
}
