/*
 * Exercises TagStore, which keeps one row per operator, job and record with a short value, through
 * single-tag calls and through apply(), which makes a set of changes as one. Results are checked
 * through the store's own queries and by reading the tag file with the fixture's separate tagRows
 * handle. Storage failures arrive in the fixture's reporter, so a test can tell a quiet refusal
 * from a reported error.
 */
#include "selection/tag_store.h"


#include "selection_fixture.h"

using namespace t4e;
using t4e::testing::SelectionTest;

namespace {

class TagStoreTest : public SelectionTest {
 protected:
  TagStoreTest() { EXPECT_TRUE(store.open().ok()); }
  TagStore store{session, kOperator};
};

// A number is trimmed before it is padded, so 42 with or without spaces around it stores the same
// ten characters. Other text is left unpadded but still cut at ten: abcdefghijkl loses kl.
TEST(TagValue, NumbersAreRightAlignedInTenCharactersOtherValuesKept) {
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"42", "        42"},
      {" 42 ", "        42"},
      {"-3.5", "      -3.5"},
      {"1234567890", "1234567890"},
      {"12a", "12a"},
      {"abcdefghijkl", "abcdefghij"},
  };
  for (const auto& c : cases) EXPECT_EQ(tagValue(c.given), QString(c.stored)) << c.given;
}

TEST_F(TagStoreTest, SetClearFlipAndIsTaggedActOnOneRowOfOperatorAndJob) {
  // The result counts rows added: 1 for a new tag, 0 when the row was there already or the job or
  // record is 0.
  EXPECT_EQ(store.SetTag(3, 10, "5"), 1);
  EXPECT_EQ(store.SetTag(3, 10, ""), 0);  // exists: only the value changes
  ASSERT_TRUE(tagRows.fetch(0, {KeyValue(kOperator), KeyValue(3), KeyValue(10)}).ok());
  EXPECT_TRUE(tagRows->VAL.isBlank());
  EXPECT_EQ(store.IsTagged(3, 10), 1);
  EXPECT_EQ(store.IsTagged(4, 10), 0);

  store.FlipTag(3, 10);
  EXPECT_EQ(store.IsTagged(3, 10), 0);
  store.FlipTag(3, 10, "77");
  ASSERT_TRUE(tagRows.fetch(0, {KeyValue(kOperator), KeyValue(3), KeyValue(10)}).ok());
  EXPECT_EQ(tagRows->VAL.str(), QString("        77"));
  store.ClearTag(3, 10);
  store.ClearTag(3, 10);  // not tagged: nothing happens
  EXPECT_EQ(store.IsTagged(3, 10), 0);

  EXPECT_EQ(store.SetTag(0, 10), 0);
  EXPECT_EQ(store.SetTag(3, 0), 0);
  EXPECT_TRUE(allTags().isEmpty());
  EXPECT_TRUE(reporter.reports.isEmpty());
}

TEST_F(TagStoreTest, OperatorsAndJobsKeepTheirOwnRows) {
  TagStore other(session, kOperator + 1);
  ASSERT_TRUE(other.open().ok());
  store.SetTag(3, 10);
  store.SetTag(4, 10);
  other.SetTag(3, 10);
  EXPECT_EQ(other.IsTagged(4, 10), 0);

  store.ClearJobTags(3);
  EXPECT_EQ(allTags(), QStringList({"7/4/10", "8/3/10"}));
  EXPECT_EQ(store.count(4), 1);
  EXPECT_EQ(other.count(3), 1);
}

TEST_F(TagStoreTest, ClearJobTagsEmptiesTheFileOnlyWhenEveryRowIsOfTheJob) {
  // Rows of the job are in the middle, at the start or at the end of the file,
  // or alone in it: only the job's rows ever go.
  const struct {
    std::vector<std::pair<int32_t, int16_t>> others;
  } cases[] = {{{{kOperator - 1, 3}, {kOperator + 1, 3}}},
               {{{kOperator, 2}}},
               {{{kOperator, 9}}},
               {{}}};
  for (const auto& c : cases) {
    tagRows.setOrder(0);
    // With no key values set, the range is the whole file, so rows of the previous case cannot
    // change this one's count.
    ASSERT_TRUE(tagRows.removeRange().ok());
    for (auto [user, job] : c.others) {
      TagStore other(session, user);
      ASSERT_TRUE(other.open().ok());
      other.SetTag(job, 1);
    }
    // In the first case 6/3/1 sorts before and 8/3/1 after 7/3/1 to 7/3/5, so the rows to go lie
    // between others that share the job number.
    for (int32_t r = 1; r <= 5; ++r) store.SetTag(3, r);
    store.ClearJobTags(3);
    EXPECT_EQ(store.count(3), 0);
    tagRows.setOrder(0);
    EXPECT_EQ(tagRows.count(), int64_t(c.others.size()));
  }
}

TEST_F(TagStoreTest, AllCommandsChangeOneJobInOneChange) {
  TagStore other(session, kOperator + 1);
  ASSERT_TRUE(other.open().ok());
  other.SetTag(5, 1);
  store.SetTag(5, 1, "9");
  store.SetTag(5, 2);
  TagStore::Changes c;
  // From tags 1 and 2 the change gives 1, 3 and 4; record 1 keeps its row and loses the value 9.
  c.untag = {2};
  c.blank = {1};
  c.tag = {3, 4};
  ASSERT_TRUE(store.apply(5, c));
  EXPECT_EQ(allTags(), QStringList({"7/5/1", "7/5/3", "7/5/4", "8/5/1"}));
  EXPECT_EQ(store.tagsOf(5).at(1), QString());

  TagStore::Changes whole;
  whole.untagWholeJob = true;
  ASSERT_TRUE(store.apply(5, whole));
  EXPECT_EQ(allTags(), QStringList({"8/5/1"}));
}

TEST_F(TagStoreTest, AFailedChangeIsReportedNamingTheTagFileAndStoresNothing) {
  // The tag file refuses the second row of the change.
  addTableCheck(dir.file(kTagFile), "TagFile", "PTR <> 2");
  TagStore::Changes c;
  // Record 1 is acceptable by itself; the count of 0 below shows that it was undone along with the
  // refused record 2.
  c.tag = {1, 2, 3};
  EXPECT_FALSE(store.apply(5, c));
  ASSERT_EQ(reporter.reports.size(), 1);
  EXPECT_EQ(reporter.reports[0].message, msg::RecordInsertError);
  EXPECT_EQ(reporter.reports[0].file, QString("TagFile_"));
  EXPECT_EQ(store.count(5), 0);
}

}  // namespace
