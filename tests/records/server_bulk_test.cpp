// Rows inserted in one change on a server go in batches: they come back as they
// were, numbered as one by one, seen by what the change reads meanwhile, and a
// batch the server refuses stores nothing of the change.
#include <gtest/gtest.h>

#include "pg_server.h"
#include "records/records.h"
#include "records/storage.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Names with what the batch's text form must carry through: its escape, accents,
// the highest characters of the repertoire.
QString nameOf(int i) {
  static const QString kinds[] = {"Back\\slash %1", QString::fromUtf8("Éloïse Ÿ %1"), "Plain %1", "Tab\\t and \\N %1"};
  return kinds[i % 4].arg(i);
}

// Adds a recipient of the payer with the name; the file's status of the insert.
Status addRecipient(File<Employee>& e, int32_t payer, const QString& name) {
  e.prime();
  e->PAYERAUTOINC = payer;
  e->NAME_01 = name;
  return e.insert();
}

}  // namespace

TEST(ServerBulk, RowsOfOneChangeComeBackAsTheyWereNumberedInOrderAndSeenByItsReads) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation() + "/";
  Session s;
  File<Employee> e(s, location + kEmployeeFileName);
  ASSERT_TRUE(e.open().ok());
  ASSERT_TRUE(addRecipient(e, 1, "Before").ok());
  const int32_t first = e->AUTOINC;
  constexpr int kRows = 9000;  // more than two batches
  {
    Transaction t(s);
    for (int i = 0; i < kRows; ++i) {
      ASSERT_TRUE(addRecipient(e, 1 + i % 3, nameOf(i)).ok()) << i;
      ASSERT_EQ(e->AUTOINC, first + 1 + i);
      if (i == 5000) {
        // A read in the middle of the change sees what it stored so far.
        e.setOrder(employeeLayout().keyIndex("EMP:KeyAutoInc"));
        EXPECT_EQ(e.count(), 1 + i + 1);
        ASSERT_TRUE(e.fetchByAutoNumber(first + 1 + i).ok());
        EXPECT_EQ(e->NAME_01.str(), nameOf(i));
      }
    }
    ASSERT_TRUE(t.commit().ok());
  }
  Session other;
  File<Employee> back(other, location + kEmployeeFileName);
  ASSERT_TRUE(back.open().ok());
  EXPECT_EQ(back.count(), kRows + 1);
  back.setOrder(employeeLayout().keyIndex("EMP:KeyAutoInc"));
  ASSERT_TRUE(back.next().ok());
  for (int i = 0; i < kRows; ++i) {
    ASSERT_TRUE(back.next().ok()) << i;
    EXPECT_EQ(back->AUTOINC, first + 1 + i);
    EXPECT_EQ(back->NAME_01.str(), nameOf(i)) << i;
    EXPECT_EQ(back->PAYERAUTOINC, 1 + i % 3);
  }
}

TEST(ServerBulk, ABatchTheServerRefusesStoresNothingOfTheChange) {
  ScratchDir dir;
  NEED_SERVER(server);
  const QString location = server->newLocation() + "/";
  Session s;
  File<Employee> e(s, location + kEmployeeFileName);
  ASSERT_TRUE(e.open().ok());
  ASSERT_TRUE(addRecipient(e, 1, "Kept").ok());
  const int32_t taken = e->AUTOINC;
  {
    Transaction t(s);
    for (int i = 0; i < 100; ++i) {
      ASSERT_TRUE(addRecipient(e, 1, nameOf(i)).ok());
    }
    // A number another station holds: refused when the batch reaches the server.
    e.prime();
    e->AUTOINC = taken;
    e->PAYERAUTOINC = 2;
    e->NAME_01 = "Clash";
    e.insert();
    const Status st = t.commit();
    EXPECT_EQ(st.message, msg::DuplicateKey);
    EXPECT_EQ(st.key, "EMP:KeyAutoInc");
  }
  EXPECT_EQ(e.count(), 1);
  // The session goes on: the next change is stored.
  Transaction t(s);
  ASSERT_TRUE(addRecipient(e, 1, "After").ok());
  ASSERT_TRUE(t.commit().ok());
  EXPECT_EQ(e.count(), 2);
}
