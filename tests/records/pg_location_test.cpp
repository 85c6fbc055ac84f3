#include <gtest/gtest.h>

#include "records/pg_location.h"
#include "test_support.h"

using namespace t4e;

TEST(ServerLocation, WrittenAsAnAddressAndASchemaWithoutPassword) {
  struct Case {
    const char* text;
    bool ok;
    const char* uri;     // when ok
    const char* schema;  // when ok; else a word of the reason
  };
  const Case cases[] = {
      {"postgresql://clerk@db.office.lan:5433/t4e#Acme", true, "postgresql://clerk@db.office.lan:5433/t4e", "acme"},
      {"postgres://db/t4e?sslmode=verify-full#acme_2012/", true, "postgres://db/t4e?sslmode=verify-full", "acme_2012"},
      {"postgresql://t4e@/office?host=/run/pg&port=5432#x", true, "postgresql://t4e@/office?host=/run/pg&port=5432", "x"},
      {"postgresql://db/t4e", false, nullptr, "schema"},
      {"postgresql://clerk:secret@db/t4e#acme", false, nullptr, "password"},
      {"postgresql://db/t4e?password=secret#acme", false, nullptr, "password"},
      {"postgresql://db/t4e#acme;drop", false, nullptr, "plain name"},
      {"postgresql://db/t4e#pg_catalog", false, nullptr, "server"},
      {"postgresql://db/t4e#", false, nullptr, "plain name"},
      {"/home/office/data/", false, nullptr, "postgresql://"},
  };
  for (const Case& c : cases) {
    ServerLocation l;
    QString problem;
    const bool ok = parseServerLocation(QString::fromUtf8(c.text), &l, &problem);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (ok) {
      EXPECT_EQ(l.uri, c.uri) << c.text;
      EXPECT_EQ(l.schema, c.schema) << c.text;
    } else {
      EXPECT_TRUE(problem.contains(c.schema)) << c.text << ": " << problem.toStdString();
    }
  }
}

TEST(ServerLocation, AFileOfTheLocationIsATableOfItsSchema) {
  ServerFile f;
  ASSERT_TRUE(parseServerFile("postgresql://t4e@/office?host=/tmp/s&port=5#acme/T4EC120.TPS", &f));
  EXPECT_EQ(f.location.text(), "postgresql://t4e@/office?host=/tmp/s&port=5#acme");
  EXPECT_EQ(f.table, "t4ec120");
  EXPECT_FALSE(parseServerFile("/data/T4EC120.TPS", &f));
}

TEST(ServerLocation, APasswordWrittenInByHandIsNeverShown) {
  EXPECT_EQ(withoutPassword("postgresql://clerk:s3cret@db/t4e#acme/"), "postgresql://clerk:****@db/t4e#acme/");
  EXPECT_EQ(withoutPassword("postgresql://db/t4e?sslmode=require&password=s3cret#acme"),
            "postgresql://db/t4e?sslmode=require&password=****#acme");
  EXPECT_EQ(withoutPassword("/home/office/data/"), "/home/office/data/");
  // Inside any message, whichever command prints it; every location of it.
  EXPECT_EQ(withoutPassword("Added 0 payers to postgresql://clerk1:hunter2@/office?host=/run#pr/ in 0.1 s"),
            "Added 0 payers to postgresql://clerk1:****@/office?host=/run#pr/ in 0.1 s");
  EXPECT_EQ(withoutPassword("from POSTGRES://a:x@h/d#s to postgresql://h/d?password=y&password=z#t"),
            "from POSTGRES://a:****@h/d#s to postgresql://h/d?password=****&password=****#t");
  // A location a path cleaning has made into a file name.
  EXPECT_EQ(withoutPassword("The file /tmp/postgresql:/clerk1:hunter2@/office#pr/r.pdf cannot be written"),
            "The file /tmp/postgresql:/clerk1:****@/office#pr/r.pdf cannot be written");
  EXPECT_EQ(withoutPassword("postgresql://clerk@db/t4e#acme: the user@host form has no password"),
            "postgresql://clerk@db/t4e#acme: the user@host form has no password");
}
