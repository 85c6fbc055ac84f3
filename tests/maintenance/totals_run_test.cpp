/*
 * Runs the totals of one payer from start to storing. The run is started, stepped in small
 * portions until a step reports the end, and then asked to write its counts to the payer record.
 * The data is built so that wrong counters, a second payer and slip flags that disagree with the
 * boxes would each show up in the result. A second case covers a payer with nothing to add up.
 */
#include <gtest/gtest.h>

#include "maintenance/payer_rules.h"
#include "maintenance/payer_store.h"
#include "maintenance/recipient_rules.h"
#include "maintenance/recipient_store.h"
#include "maintenance/totals_run.h"
#include "test_support.h"

using namespace t4e;

namespace {
// Gives the position of a box in slipAmountBoxes(), which is also its position in the totals, or
// -1 for an unknown number.
int boxIndex(const char* number) {
  const auto& boxes = slipAmountBoxes();
  for (size_t i = 0; i < boxes.size(); ++i)
    if (QString(boxes[i].number) == number) return int(i);
  return -1;
}
}  // namespace

TEST(TotalsRun, CountsAndSumsTheSlipsAndStoresTheCounts) {
  ScratchDir dir;
  Session s;
  PayerStore payers(s);
  RecipientStore recipients(s);
  ASSERT_TRUE(payers.open().ok());
  ASSERT_TRUE(recipients.open().ok());
  Payer p = newPayer(G());
  p.SLIPNAME_01 = "Acme";
  ASSERT_TRUE(payers.insert(p).ok());
  Payer other = newPayer(G());
  ASSERT_TRUE(payers.insert(other).ok());

  std::vector<Employee> batch;
  for (int i = 0; i < 10; ++i) {
    // Recipients 0, 3, 6 and 9 get no slip, which leaves six of the ten.
    Employee e = newRecipient(p.AUTOINC, G());
    e.T4E_15_REGULARBENEFITS.set(10000 + i);
    e.T4E_33_CONSOLIDATEDREVENUE.set(-250);
    // Goes by the stored flag: every third one says no slip whatever its boxes.
    e.PRINT_T4E = i % 3 == 0 ? 0 : 1;
    batch.push_back(e);
  }
  Employee elsewhere = newRecipient(other.AUTOINC, G());
  elsewhere.PRINT_T4E = 1;
  elsewhere.T4E_15_REGULARBENEFITS.set(99);
  batch.push_back(elsewhere);
  ASSERT_TRUE(recipients.insertMany(batch).ok());

  // Counters made wrong on purpose: the run restores them.
  ASSERT_TRUE(payers.read(p.AUTOINC, &p).ok());
  p.NUMBERONFILE = 3;
  p.NUMBERSLIPST4E = 30;
  // Writes through the file itself, since a change through the store keeps the stored counters and
  // would drop the wrong ones.
  ASSERT_TRUE(payers.file().fetchByAutoNumber(p.AUTOINC).ok());
  payers.file().rec = p;
  ASSERT_TRUE(payers.file().update().ok());

  Session windowSession;
  TotalsRun run(windowSession, p.AUTOINC);
  ASSERT_TRUE(run.start().ok());
  // The expected number comes from the payer's counter, here the wrong 3, and serves for the
  // progress display.
  EXPECT_EQ(run.expected(), 3);
  EXPECT_FALSE(run.step(4));
  EXPECT_EQ(run.totals().onFile, 4);
  // Four read of three expected would be over 100 percent; the value is held at 99 until the run
  // has ended.
  EXPECT_EQ(run.percent(), 99);
  while (!run.step(4)) {}
  EXPECT_EQ(run.percent(), 100);
  const PayerTotals& t = run.totals();
  EXPECT_EQ(t.onFile, 10);
  EXPECT_EQ(t.slips, 6);
  // Adds up i = 1, 2, 4, 5, 7 and 8, which gives 60027. Box 33 is 6 x -250 = -1500.
  int64_t box15 = 0;
  for (int i = 0; i < 10; ++i)
    if (i % 3 != 0) box15 += 10000 + i;
  EXPECT_EQ(t.boxes[boxIndex("15")], box15);
  EXPECT_EQ(t.boxes[boxIndex("33")], -1500);
  EXPECT_EQ(t.boxes[boxIndex("14")], 0);  // the stored box, not recomputed

  ASSERT_TRUE(run.store().ok());
  Payer stored;
  ASSERT_TRUE(payers.read(p.AUTOINC, &stored).ok());
  EXPECT_EQ(stored.NUMBERONFILE, 10);
  EXPECT_EQ(stored.NUMBERSLIPST4E, 6);
}

TEST(TotalsRun, APayerWithoutRecipientsFinishesAtOnce) {
  ScratchDir dir;
  Session s;
  PayerStore payers(s);
  ASSERT_TRUE(payers.open().ok());
  Payer p = newPayer(G());
  ASSERT_TRUE(payers.insert(p).ok());
  TotalsRun run(s, p.AUTOINC);
  ASSERT_TRUE(run.start().ok());
  // The first step already reports the end, and storing zero counts is still a success.
  EXPECT_TRUE(run.step(100));
  EXPECT_EQ(run.totals().onFile, 0);
  EXPECT_TRUE(run.store().ok());
}
