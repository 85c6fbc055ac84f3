/*
 * Runs the commands that work on a list and its tags together: tag, untag and flip all, and the
 * search for the next or previous tagged row. SetUp() stores two payers with recipients and opens
 * a slip listing of the first; changing that listing's order or view affects the calls that
 * follow. Searches in a long list are checked against a plain row-by-row scan. The last test
 * covers comparing keys in memory, without files.
 */
#include "selection/tag_walks.h"

#include "selection/job_codes.h"
#include "selection/key_order.h"
#include "selection_fixture.h"

using namespace t4e;
using t4e::testing::SelectionTest;

namespace {

// On both engines: the payers and recipients in the folder or on the server, the
// tags always in the working directory.
class TagWalksTest : public SelectionTest, public ::testing::WithParamInterface<TestEngine> {
 protected:
  TagWalksTest() : SelectionTest(GetParam()) {}
  void SetUp() override {
    if (!onEngine) GTEST_SKIP() << PgTestServer::skipReason().toStdString();
    ASSERT_TRUE(session.begin().ok());
    payer = addPayer("P");
    other = addPayer("Other");
    for (const char* name : {"Ann", "Bob", "Cy", "Dee", "Eve"}) rows << addRecipient(payer, name);
    // Al would come first in name order, so a walk that ignored the slip condition would show it
    // at once.
    noSlip = addRecipient(payer, "Al", false);
    otherRow = addRecipient(other, "Zed");
    ASSERT_TRUE(session.commit().ok());
    ASSERT_TRUE(store.open().ok());
    // Built here and not as a plain member because it needs the payer's number, known once
    // addPayer() has returned.
    listing = std::make_unique<RecipientListing>(session, job::Slips, payer);
    ASSERT_TRUE(listing->open().ok());
  }
  QList<int32_t> tagged(int16_t job = job::Slips) {
    QList<int32_t> out;
    for (const auto& [record, value] : store.tagsOf(job)) out << record;
    // Sorted by number so that tests can compare whole lists whatever order the map gives.
    std::sort(out.begin(), out.end());
    return out;
  }

  int32_t payer = 0, other = 0, noSlip = 0, otherRow = 0;
  QList<int32_t> rows;  // Ann .. Eve, in name order
  TagStore store{session, kOperator};
  std::unique_ptr<RecipientListing> listing;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, TagWalksTest, T4E_BOTH_ENGINES);

namespace {

TEST_P(TagWalksTest, AllCommandsCoverExactlyTheListedRows) {
  store.SetTag(job::Slips, otherRow);  // another payer's recipient: not listed
  store.SetTag(job::Slips, rows[1], "12");
  tagAll(*listing, store);
  EXPECT_EQ(tagged(), (QList<int32_t>{rows[0], rows[1], rows[2], rows[3], rows[4], otherRow}));
  EXPECT_EQ(store.tagsOf(job::Slips).at(rows[1]), QString());  // Tag sets a blank value

  store.ClearTag(job::Slips, rows[0]);
  // Ann has just been untagged and the other four are tagged, so the flip leaves Ann alone tagged
  // among the listed rows.
  flipAll(*listing, store);
  EXPECT_EQ(tagged(), (QList<int32_t>{rows[0], otherRow}));

  untagAll(*listing, store);
  EXPECT_EQ(tagged(), QList<int32_t>{otherRow});

  // In the only-tagged view, flip all untags what is shown and tags nothing.
  store.SetTag(job::Slips, rows[2]);
  // With this view only Cy is listed. The flip takes its tag and empties the list, so the tagAll()
  // after it finds no row to tag.
  listing->setOnlyTagged(true);
  flipAll(*listing, store);
  EXPECT_EQ(tagged(), QList<int32_t>{otherRow});
  tagAll(*listing, store);
  EXPECT_EQ(tagged(), QList<int32_t>{otherRow});
}

TEST_P(TagWalksTest, UntagAllOfEveryTagOfTheJobLeavesOtherJobsAndOperators) {
  TagStore second(session, kOperator + 1);
  ASSERT_TRUE(second.open().ok());
  second.SetTag(job::Slips, rows[0]);
  store.SetTag(job::RecipientLabels, rows[0]);
  tagAll(*listing, store);
  untagAll(*listing, store);
  EXPECT_EQ(allTags(), QStringList({QString("7/504/%1").arg(rows[0]), QString("8/501/%1").arg(rows[0])}));
}

TEST_P(TagWalksTest, NextAndPreviousTaggedFollowTheListOrder) {
  // A start of 0 means no row: the search begins at the top going forward and at the bottom going
  // backward. An empty result means no tagged row lies that way.
  const auto next = [&](int32_t from) { return findTagged(*listing, store, from, Direction::Forward); };
  const auto prev = [&](int32_t from) { return findTagged(*listing, store, from, Direction::Backward); };
  EXPECT_FALSE(next(0));  // no tags at all
  store.SetTag(job::Slips, rows[1]);
  store.SetTag(job::Slips, rows[3]);
  store.SetTag(job::Slips, noSlip);  // tagged but not listed for slips
  EXPECT_EQ(next(0), rows[1]);
  EXPECT_EQ(next(rows[1]), rows[3]);
  EXPECT_FALSE(next(rows[3]));
  EXPECT_EQ(prev(0), rows[3]);
  EXPECT_EQ(prev(rows[3]), rows[1]);
  EXPECT_FALSE(prev(rows[1]));
  listing->setOrder(SortOrder::Identifier);  // identifiers all blank: record-number order
  EXPECT_EQ(next(rows[1]), rows[3]);
}

// Far-away tags are found through the tags themselves; the answer must be the
// one reading row by row gives, in both orders and both directions.
TEST_P(TagWalksTest, FarTaggedRowsAreFoundAsReadingRowByRowFindsThem) {
  ASSERT_TRUE(session.begin().ok());
  QList<int32_t> many;
  const QStringList names = {"b", "B", "a", QString::fromUtf8("É"), "e", "F", QString::fromUtf8("é")};
  // Names repeat every 77 payers (7 texts times 11 numbers), as with F5 at i = 5 and i = 82, so
  // the searches must also cope with rows of equal name.
  for (int i = 0; i < 300; ++i) {
    many << addPayer(names[i % names.size()] + QString::number(i % 11));
    payers.fetchByAutoNumber(many.last());
    payers->USER_ID = names[(i * 5) % names.size()] + QString::number(i % 3);
    ASSERT_TRUE(payers.update().ok());
  }
  ASSERT_TRUE(session.commit().ok());
  for (int i : {5, 140, 141, 299}) store.SetTag(job::TransferData, many[i]);
  PayerListing all(session, job::TransferData);
  ASSERT_TRUE(all.open().ok());
  for (SortOrder order : {SortOrder::Name, SortOrder::Identifier}) {
    all.setOrder(order);
    QList<int32_t> inOrder;
    // The empty map gives the full list in the chosen order, the yardstick for the searches.
    forEachListed(all, {}, [&](int32_t n) { inOrder << n; });
    const TagMap tags = store.tagsOf(job::TransferData);
    for (int from = 0; from < inOrder.size(); from += 7)
      for (Direction d : {Direction::Forward, Direction::Backward}) {
        std::optional<int32_t> expected;
        const int step = d == Direction::Forward ? 1 : -1;
        // The scan starts beside the given row, not on it, and leaves expected empty when it runs
        // off either end.
        for (int i = from + step; i >= 0 && i < inOrder.size(); i += step)
          if (tags.count(inOrder[i])) {
            expected = inOrder[i];
            break;
          }
        EXPECT_EQ(findTagged(all, store, inOrder[from], d), expected)
            << "from " << from << (d == Direction::Forward ? " forward" : " backward");
      }
  }
}

TEST(KeyOrder, OnlyKeysWithoutCaseInsensitiveTextsCompareInMemory) {
  const RecordLayout& p = payerLayout();
  const int byName = p.keyIndex("PYR:KeySumName"), byUser = p.keyIndex("PYR:KeyUser");
  EXPECT_FALSE(ordersByCharacterCodes(p, byName));
  EXPECT_TRUE(ordersByCharacterCodes(p, byUser));
  for (const char* k : {"EMP:KeyName", "EMP:KeyUser"})
    EXPECT_TRUE(ordersByCharacterCodes(employeeLayout(), employeeLayout().keyIndex(k))) << k;
  // The text decides first and the number breaks ties: a with 9 precedes ab with 1, and a with 1
  // precedes a with 2. Letters go by code, so B (66) comes before a (97).
  auto cmp = [&](const char* a, int na, const char* b, int nb) {
    return compareKeyValues(p, byUser, {KeyValue(QString::fromUtf8(a)), KeyValue(na)},
                            {KeyValue(QString::fromUtf8(b)), KeyValue(nb)});
  };
  EXPECT_LT(cmp("B", 1, "a", 1), 0);
  EXPECT_LT(cmp("a", 9, "ab", 1), 0);
  EXPECT_LT(cmp("a", 1, "a", 2), 0);
  EXPECT_EQ(cmp("a", 2, "a", 2), 0);
  EXPECT_LT(cmp("z", 1, "\xc3\xa9", 1), 0);  // an accented letter after every ASCII one
}

}  // namespace
