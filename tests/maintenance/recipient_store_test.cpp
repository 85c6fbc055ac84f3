/*
 * Checks that the two counters in a payer record stay in step with its recipients through single
 * inserts, batches, changes and deletes. The Files fixture opens a payer store and a recipient
 * store on one session, and the cases write through the stores and then read the payer back to see
 * what was really stored. Parameterized cases run on both engines, the plain ones on the folder
 * engine or without a file at all. Further cases cover a refused counter update, the removal of a
 * payer with its recipients, and edits from a second session.
 */
#include <gtest/gtest.h>

#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "pg_server.h"
#include "test_support.h"

using namespace t4e;

namespace {

// Member order matters: the scratch directory is created first and removed last, and the session
// outlives the stores built on it.
struct Files {
  ScratchDir dir;
  Session session;
  PayerStore payers{session};
  RecipientStore recipients{session};

  bool onEngine = true;

  // The payer and recipient files on the given engine.
  explicit Files(TestEngine engine = TestEngine::Folder) {
    // The engine is chosen before the stores open. False means it is not available, which
    // FILES_ON_ENGINE turns into a skipped test.
    onEngine = useEngine(engine);
    EXPECT_TRUE(payers.open().ok());
    EXPECT_TRUE(recipients.open().ok());
  }

  int32_t addPayer(const char* name) {
    Payer p = newPayer(G());
    p.SLIPNAME_01 = name;
    EXPECT_TRUE(payers.insert(p).ok());
    return p.AUTOINC;
  }
  // Gives recipients on file first, recipients with a slip second, read anew from the payer file
  // each time.
  std::pair<int, int> counters(int32_t payer) {
    Payer p;
    EXPECT_TRUE(payers.read(payer, &p).ok());
    return {p.NUMBERONFILE, p.NUMBERSLIPST4E};
  }
  // Builds a recipient without inserting it. The boxes are derived before the flag is taken,
  // because box 14 is one of those that make a slip.
  Employee recipient(int32_t payer, const char* surname, int64_t box15) {
    Employee e = newRecipient(payer, G());
    e.SURNAME_1 = surname;
    composeFullName(e);
    e.T4E_15_REGULARBENEFITS.set(box15);
    deriveBoxes(e);
    e.PRINT_T4E = slipFlag(e);
    return e;
  }
};

// The cases that hold on both engines.
class RecipientStoreTest : public ::testing::TestWithParam<TestEngine> {};

// Use it directly in the body of a TEST_P: it needs GetParam(), and the skip returns from the
// function it stands in.
#define FILES_ON_ENGINE(f)                 \
  Files f(GetParam());                     \
  if (!f.onEngine) GTEST_SKIP() << PgTestServer::skipReason().toStdString()

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, RecipientStoreTest, T4E_BOTH_ENGINES);

TEST_P(RecipientStoreTest, CountersFollowInsertChangeAndDelete) {
  FILES_ON_ENGINE(f);
  const int32_t payer = f.addPayer("Acme");
  Employee slip = f.recipient(payer, "Slip", 10000);
  Employee none = f.recipient(payer, "None", 0);
  ASSERT_TRUE(f.recipients.insert(slip).ok());
  ASSERT_TRUE(f.recipients.insert(none).ok());
  EXPECT_EQ(f.counters(payer), std::make_pair(2, 1));

  // Change: the slip flag of "None" goes from 0 to 1: only the slip counter moves.
  ASSERT_TRUE(f.recipients.read(none.AUTOINC, &none).ok());
  none.T4E_20_TUITIONTAXABLE.set(500);
  none.PRINT_T4E = slipFlag(none);
  ASSERT_TRUE(f.recipients.change(none).ok());
  EXPECT_EQ(f.counters(payer), std::make_pair(2, 2));

  // Delete of a recipient with a slip lowers both.
  ASSERT_TRUE(f.recipients.read(slip.AUTOINC).ok());
  ASSERT_TRUE(f.recipients.remove().ok());
  EXPECT_EQ(f.counters(payer), std::make_pair(1, 1));
}

TEST_P(RecipientStoreTest, CountersSkippedWhenThePayerCannotBeRead) {
  FILES_ON_ENGINE(f);
  // No payer 99 exists. The recipient is still stored and numbered, and the counters are left out.
  Employee orphan = f.recipient(99, "Orphan", 100);
  EXPECT_TRUE(f.recipients.insert(orphan).ok());
  EXPECT_GT(orphan.AUTOINC, 0);
}

TEST(RecipientCounters, RecipientAndCountersAreOneChange) {
  Files f;
  const int32_t payer = f.addPayer("Acme");
  // The payer file refuses every change of the counters from now on: the
  // recipient must not stay.
  addTableCheck(G().fileParent, "Payer", "NUMBERONFILE = 0");
  Employee e = f.recipient(payer, "Lost", 100);
  EXPECT_FALSE(f.recipients.insert(e).ok());
  // The order is narrowed to this payer's key, and count(true) counts within that range, so 0
  // means that the insert was undone.
  f.recipients.file().setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(payer)});
  EXPECT_EQ(f.recipients.file().count(true), 0);
  EXPECT_EQ(f.counters(payer), std::make_pair(0, 0));
}

TEST_P(RecipientStoreTest, ABatchMovesEachPayersCountersOnce) {
  FILES_ON_ENGINE(f);
  const int32_t a = f.addPayer("A"), b = f.addPayer("B");
  // Payer A gets two recipients, one of them with box 15 at zero and so no slip: its counters
  // become 2 and 1.
  std::vector<Employee> batch = {f.recipient(a, "One", 100), f.recipient(a, "Two", 0),
                                 f.recipient(b, "Three", 100)};
  ASSERT_TRUE(f.recipients.insertMany(batch).ok());
  EXPECT_EQ(f.counters(a), std::make_pair(2, 1));
  EXPECT_EQ(f.counters(b), std::make_pair(1, 1));
}

TEST(RecipientCounters, HeldAtTheLargestTheFieldHolds) {
  EXPECT_EQ(counterValue(200000), 200000);
  // The cast makes the addition 64 bits wide; in int it would overflow before counterValue could
  // hold it at the maximum. Negative values are held at 0.
  EXPECT_EQ(counterValue(int64_t(INT32_MAX) + 5), INT32_MAX);
  EXPECT_EQ(counterValue(-1), 0);
  EXPECT_EQ(counterValue(12), 12);
}

TEST_P(RecipientStoreTest, PayerDeleteTakesItsRecipientsAlong) {
  FILES_ON_ENGINE(f);
  const int32_t gone = f.addPayer("Gone"), kept = f.addPayer("Kept");
  std::vector<Employee> batch;
  for (int i = 0; i < 500; ++i) batch.push_back(f.recipient(gone, "R", 100));
  batch.push_back(f.recipient(kept, "K", 100));
  ASSERT_TRUE(f.recipients.insertMany(batch).ok());
  ASSERT_TRUE(f.payers.remove(gone).ok());
  File<Employee>& r = f.recipients.file();
  r.setOrder(employeeLayout().keyIndex("EMP:KeyPayer"), {KeyValue(gone)});
  EXPECT_EQ(r.count(true), 0);
  // count(false) ignores the key range: the one record left in the whole file belongs to the payer
  // that was kept.
  EXPECT_EQ(r.count(false), 1);
  EXPECT_FALSE(f.payers.read(gone, nullptr).ok());
}

TEST_P(RecipientStoreTest, PayerChangeKeepsTheCountersKeptMeanwhile) {
  FILES_ON_ENGINE(f);
  const int32_t payer = f.addPayer("Acme");
  Payer onForm;
  ASSERT_TRUE(f.payers.read(payer, &onForm).ok());
  // Another window adds a recipient while the form is open.
  Session other;
  RecipientStore elsewhere(other);
  ASSERT_TRUE(elsewhere.open().ok());
  Employee e = f.recipient(payer, "New", 100);
  ASSERT_TRUE(elsewhere.insert(e).ok());

  // The form's copy still carries the counters 0 and 0 from before the other insert. Writing them
  // back would lose that recipient, so the change has to keep the stored 1 and 1.
  onForm.SLIPNAME_02 = "Payroll";
  ASSERT_TRUE(f.payers.change(onForm).ok());
  EXPECT_EQ(f.counters(payer), std::make_pair(1, 1));

  // A change of another field meanwhile is a conflict: the stored version comes back.
  Payer again;
  ASSERT_TRUE(f.payers.read(payer, &again).ok());
  PayerStore otherPayers(other);
  ASSERT_TRUE(otherPayers.open().ok());
  Payer theirs;
  ASSERT_TRUE(otherPayers.read(payer, &theirs).ok());
  theirs.SLIPCITY = "Regina";
  ASSERT_TRUE(otherPayers.change(theirs).ok());
  // Both sides changed the city since the same read. The later change is refused and the caller's
  // record is overwritten with the stored one, so the typed "Moose Jaw" is gone.
  again.SLIPCITY = "Moose Jaw";
  EXPECT_EQ(f.payers.change(again).message, msg::ChangedByOther);
  EXPECT_EQ(again.SLIPCITY.str(), "Regina");
}
