/*
 * Checks which payers and recipients a selection listing shows for a job, and in what order, by
 * comparing exact lists of record numbers. Tests add records through the fixture, open a
 * PayerListing or RecipientListing on the same session, and let listed() walk it with
 * forEachListed. The job code picks the filter. A listing stays open while its order or view
 * changes, and the next walk follows the new setting.
 */
#include "selection/listing.h"

#include "selection/job_codes.h"
#include "selection/tag_walks.h"
#include "selection_fixture.h"

using namespace t4e;
using t4e::testing::SelectionTest;

namespace {

// The empty tag map is enough here because the callers leave the only-tagged view off.
QList<int32_t> listed(Listing& l) {
  QList<int32_t> out;
  forEachListed(l, {}, [&](int32_t n) { out << n; });
  return out;
}

class ListingTest : public SelectionTest {};

TEST_F(ListingTest, RecipientJobsListSlipsAllOrNothingOfTheCurrentPayerOnly) {
  ASSERT_TRUE(session.begin().ok());
  const int32_t p = addPayer("P"), other = addPayer("Other");
  const int32_t withSlip = addRecipient(p, "B", true);
  const int32_t noSlip = addRecipient(p, "A", false);
  addRecipient(other, "C", true);
  ASSERT_TRUE(session.commit().ok());
  const struct {
    int16_t job;
    QList<int32_t> rows;
  } cases[] = {{job::Slips, {withSlip}},
               {job::RecipientLabels, {noSlip, withSlip}},
               {job::RecipientList, {}},
               {job::PayerLabels, {}}};
  for (const auto& c : cases) {
    RecipientListing l(session, c.job, p);
    ASSERT_TRUE(l.open().ok());
    EXPECT_EQ(listed(l), c.rows) << c.job;
  }
}

TEST_F(ListingTest, PayerJobsListTheirPayers) {
  File<Transmitter> transmitter(session, kTransmitterFile);
  ASSERT_TRUE(transmitter.open().ok());
  transmitter.prime();
  // InternetFiling matches a payer's data type with the transmitter's, so type 2 admits Filer and
  // shuts out Original, whose type is 1.
  transmitter->TECHSEX = "M";
  transmitter->FEDDATATYPE = "2";
  ASSERT_TRUE(transmitter.insert().ok());

  ASSERT_TRUE(session.begin().ok());
  // Each later payer departs from Filer in one value besides its name, so a wrong row points at
  // one condition. Done stays in InternetFiling, as method 4 counts like 3; AuditReport drops just
  // the payer with 0 slips.
  const int32_t filer = addPayer("Filer", 3, "2", "3");
  const int32_t noSlips = addPayer("No slips", 0, "2", "3");
  const int32_t paper = addPayer("Paper", 3, "2", "2");
  const int32_t done = addPayer("Done", 3, "2", "4");
  const int32_t original = addPayer("Original", 3, "1", "3");
  const int32_t lastYear = addPayer("Last year", 3, "2", "3", "2011");
  const int32_t oddMethod = addPayer("Odd method", 3, "2", "x");
  ASSERT_TRUE(session.commit().ok());
  const QList<int32_t> all = {done, filer, lastYear, noSlips, oddMethod, original, paper};
  const struct {
    int16_t job;
    QList<int32_t> rows;
  } cases[] = {{job::AuditReport, {done, filer, lastYear, oddMethod, original, paper}},
               {job::InternetFiling, {done, filer}},
               {job::TransferData, all},
               {job::RecipientList, all},
               {job::Reconciliation, all},
               {job::PayerLabels, all},
               {job::Slips, all},
               {job::RecipientLabels, all}};
  for (const auto& c : cases) {
    PayerListing l(session, c.job);
    ASSERT_TRUE(l.open().ok());
    EXPECT_EQ(listed(l), c.rows) << c.job;
  }
}

TEST_F(ListingTest, WithoutTransmitterFilingListsOnlyPayersWithoutDataType) {
  const int32_t blank = addPayer("Blank type", 3, "", "3");
  addPayer("Original", 3, "1", "3");
  PayerListing l(session, job::InternetFiling);
  ASSERT_TRUE(l.open().ok());
  EXPECT_EQ(listed(l), QList<int32_t>({blank}));
}

TEST_F(ListingTest, SortTabsAndOnlyTaggedView) {
  ASSERT_TRUE(session.begin().ok());
  const int32_t p = addPayer("P");
  const int32_t b = addRecipient(p, "Brown", true, "1");
  // Identifiers run 3, 1, 2 for Adams, Brown, Clark, so the two orders differ: a, b, c by name and
  // b, c, a by identifier.
  const int32_t a = addRecipient(p, "Adams", true, "3");
  const int32_t c = addRecipient(p, "Clark", true, "2");
  ASSERT_TRUE(session.commit().ok());
  RecipientListing l(session, job::Slips, p);
  ASSERT_TRUE(l.open().ok());
  EXPECT_EQ(listed(l), QList<int32_t>({a, b, c}));
  l.setOrder(SortOrder::Identifier);
  EXPECT_EQ(listed(l), QList<int32_t>({b, c, a}));

  l.setOnlyTagged(true);
  TagStore store(session, kOperator);
  ASSERT_TRUE(store.open().ok());
  store.SetTag(job::Slips, a);
  store.SetTag(job::Slips, b);
  // Read after both tags are set, since the walk is handed this map and not the store. Identifier
  // order still holds, hence b before a.
  TagMap tags = store.tagsOf(job::Slips);
  QList<int32_t> shown;
  forEachListed(l, tags, [&](int32_t n) { shown << n; });
  EXPECT_EQ(shown, QList<int32_t>({b, a}));
}

}  // namespace
