/*
 * Checks what happens as a selection is opened: whether the global operator and current payer
 * allow it, and whether that payer gets tagged in advance. setGlobals() puts both numbers in the
 * shared globals, which the checks and preTagCurrentPayer() go by, while a TagStore shows the
 * resulting tags. Pre-tagging can also write back, clearing the current payer when its record is
 * gone. The last test ties job codes to names and to the print queue.
 */
#include "selection/selection_opening.h"

#include "selection/job_codes.h"
#include "selection_fixture.h"

using namespace t4e;
using t4e::testing::SelectionTest;

namespace {

class OpeningTest : public SelectionTest {
 protected:
  OpeningTest() { EXPECT_TRUE(store.open().ok()); }
  void setGlobals(int32_t user, int32_t payer) {
    globals().update([&](GlobalValues& g) {
      g.user = user;
      g.currentPayer = payer;
      // Some text must be there for the test of a removed payer to see the name cleared.
      g.currentPayerName = "Name";
    });
  }
  TagStore store{session, kOperator};
};

TEST_F(OpeningTest, PreconditionsNeedAnOperatorAndForRecipientsACurrentPayer) {
  const struct {
    int32_t user, payer;
    SelectionCheck recipients, payers;
  } cases[] = {
      {0, 0, SelectionCheck::OperatorRequired, SelectionCheck::OperatorRequired},
      {0, 5, SelectionCheck::OperatorRequired, SelectionCheck::OperatorRequired},
      {1, 0, SelectionCheck::PayerRequired, SelectionCheck::Ready},
      {1, 5, SelectionCheck::Ready, SelectionCheck::Ready},
  };
  // The operator is checked before the payer: operator 0 with payer 5 gives OperatorRequired.
  // Payer 0 stops the recipient selection but not the payer one.
  for (const auto& c : cases) {
    setGlobals(c.user, c.payer);
    EXPECT_EQ(checkRecipientSelection(), c.recipients) << c.user << "," << c.payer;
    EXPECT_EQ(checkPayerSelection(), c.payers) << c.user << "," << c.payer;
  }
}

TEST_F(OpeningTest, PreTaggingTagsTheCurrentPayerWithItsNumberOrClearsAPayerThatIsGone) {
  const int32_t p = addPayer("P");
  setGlobals(kOperator, 0);
  EXPECT_EQ(preTagCurrentPayer(store, job::Reconciliation), PreTag::NoCurrentPayer);
  EXPECT_EQ(store.count(job::Reconciliation), 0);

  setGlobals(kOperator, p);
  EXPECT_EQ(preTagCurrentPayer(store, job::Reconciliation), PreTag::Tagged);
  // The value is the payer number right-aligned in ten characters; number 12 would be eight spaces
  // and then 12.
  EXPECT_EQ(store.tagsOf(job::Reconciliation).at(p), QString::number(p).rightJustified(10));

  removePayer(p);
  EXPECT_EQ(preTagCurrentPayer(store, job::RecipientList), PreTag::PayerGone);
  EXPECT_EQ(G().currentPayer, 0);
  EXPECT_TRUE(G().currentPayerName.isEmpty());
  EXPECT_EQ(store.count(job::RecipientList), 0);
}

TEST_F(OpeningTest, APreTagNeverSelectsWhatTheJobsListHides) {
  const struct {
    const char* what;
    int16_t slips;
    const char* filing;
    const char* year;
    bool filed;  // job 7 lists it
  } cases[] = {
      {"Internet, this year, slips", 1, "3", kCurrentTaxYear, true},
      {"last tax year", 1, "3", "2011", false},
      {"files on paper", 1, "1", kCurrentTaxYear, false},
      {"no slips", 0, "3", kCurrentTaxYear, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t p = addPayer(c.what, c.slips, "", c.filing, c.year);  // no transmitter: blank type
    setGlobals(kOperator, p);
    // Tags outlast each round; without this the one set for the first payer would still be counted
    // in the second, where 0 is expected.
    store.ClearJobTags(job::InternetFiling);
    EXPECT_EQ(preTagCurrentPayer(store, job::InternetFiling), c.filed ? PreTag::Tagged : PreTag::NotListed);
    EXPECT_EQ(store.count(job::InternetFiling), c.filed ? 1 : 0);
    EXPECT_EQ(G().currentPayer, p);  // a payer not listed stays current
    // A job that lists every payer pre-tags it whatever it files.
    store.ClearJobTags(job::TransferData);
    EXPECT_EQ(preTagCurrentPayer(store, job::TransferData), PreTag::Tagged);
  }
}

TEST(JobCodes, EveryCodeHasANameAndOnlyCodesAbove500BuildTheQueue) {
  for (int16_t code : job::knownCodes()) {
    EXPECT_FALSE(job::jobName(code).isEmpty()) << code;
    // Code 501 is the slip job and 504 the recipient labels.
    EXPECT_EQ(job::buildsPrintQueue(code), code == 501 || code == 504) << code;
  }
  EXPECT_TRUE(job::jobName(99).isEmpty());
}

}  // namespace
