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
  EXPECT_EQ(store.tagsOf(job::Reconciliation).at(p), QString::number(p).rightJustified(10));

  removePayer(p);
  EXPECT_EQ(preTagCurrentPayer(store, job::RecipientList), PreTag::PayerGone);
  EXPECT_EQ(G().currentPayer, 0);
  EXPECT_TRUE(G().currentPayerName.isEmpty());
  EXPECT_EQ(store.count(job::RecipientList), 0);
}

TEST(JobCodes, EveryCodeHasANameAndOnlyCodesAbove500BuildTheQueue) {
  for (int16_t code : job::knownCodes()) {
    EXPECT_FALSE(job::jobName(code).isEmpty()) << code;
    EXPECT_EQ(job::buildsPrintQueue(code), code == 501 || code == 504) << code;
  }
  EXPECT_TRUE(job::jobName(99).isEmpty());
}

}  // namespace
