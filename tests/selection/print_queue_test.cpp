/*
 * Confirms tagged selections and reads back the print queue they leave. Tags go in through a
 * TagStore under an operator and a job; confirmRecipientSelection takes them as recipient numbers,
 * confirmPayerSelection as payer numbers, and both return a count. For slip and label jobs queue()
 * then reads the rows through a new PrintQueue, while a tag-only job is read through TaggedPayers.
 * Some records are removed after tagging, so that confirmation meets tags whose record is gone.
 */
#include "selection/print_queue.h"

#include "selection/job_codes.h"
#include "selection/selection_readers.h"
#include "selection_fixture.h"

using namespace t4e;
using t4e::testing::SelectionTest;

namespace {

class PrintQueueTest : public SelectionTest {
 protected:
  PrintQueueTest() { EXPECT_TRUE(store.open().ok()); }

  // The queue of (operator, job) as the slip run reads it: "payer:name".
  QStringList queue(int16_t job, int32_t user = kOperator) {
    PrintQueue q(session, user, job);
    EXPECT_TRUE(q.open().ok());
    QStringList out;
    while (q.next()) out << QString("%1:%2").arg(q.row().PAYERAUTOINC).arg(q.row().NAME.str());
    // The loop ends on any false from next(), so the error is checked afterwards lest a failed
    // read pass for a short queue.
    EXPECT_TRUE(q.error().ok());
    return out;
  }

  TagStore store{session, kOperator};
};

TEST_F(PrintQueueTest, RecipientQueueIsInPayerThenNameOrderAndReplacedOnEachConfirmation) {
  ASSERT_TRUE(session.begin().ok());
  const int32_t p2 = addPayer("Second");
  const int32_t p1 = addPayer("First");
  const int32_t zoe = addRecipient(p2, "Zoe");
  const int32_t amy = addRecipient(p2, "amy");
  const int32_t noSlip = addRecipient(p2, "Nils", false);
  const int32_t bea = addRecipient(p1, "Bea");
  ASSERT_TRUE(session.commit().ok());
  for (int32_t r : {zoe, amy, noSlip, bea}) store.SetTag(job::Slips, r);
  for (int32_t r : {zoe, noSlip}) store.SetTag(job::RecipientLabels, r);

  // Four recipients are tagged, but Nils has no slip and is not counted. Labels do not depend on
  // the slip, so he is queued for that job.
  EXPECT_EQ(confirmRecipientSelection(store, job::Slips), 3);
  EXPECT_EQ(confirmRecipientSelection(store, job::RecipientLabels), 2);
  // Payer number first (the second payer was added first), then the name without case.
  const QStringList slips = {QString("%1:amy").arg(p2), QString("%1:Zoe").arg(p2), QString("%1:Bea").arg(p1)};
  EXPECT_EQ(queue(job::Slips), slips);
  EXPECT_EQ(queue(job::RecipientLabels), QStringList({QString("%1:Nils").arg(p2), QString("%1:Zoe").arg(p2)}));

  // A second confirmation replaces the job's queue; a recipient gone since it was
  // tagged queues nothing.
  store.ClearTag(job::Slips, bea);
  // The removal acts on the record just fetched. No call clears Amy's tag, so confirmation starts
  // from Zoe, Amy and Nils; one is gone, one has no slip, and 1 is queued.
  ASSERT_TRUE(recipients.fetchByAutoNumber(amy).ok());
  ASSERT_TRUE(recipients.remove().ok());
  EXPECT_EQ(confirmRecipientSelection(store, job::Slips), 1);
  EXPECT_EQ(queue(job::Slips), QStringList({QString("%1:Zoe").arg(p2)}));
  EXPECT_EQ(queue(job::RecipientLabels).size(), 2);
}

TEST_F(PrintQueueTest, OperatorsKeepTheirOwnQueues) {
  const int32_t p = addPayer("P");
  const int32_t a = addRecipient(p, "A"), b = addRecipient(p, "B");
  TagStore other(session, kOperator + 1);
  ASSERT_TRUE(other.open().ok());
  store.SetTag(job::Slips, a);
  other.SetTag(job::Slips, b);
  EXPECT_EQ(confirmRecipientSelection(store, job::Slips), 1);
  EXPECT_EQ(confirmRecipientSelection(other, job::Slips), 1);
  // Confirming again for the first operator must replace that operator's rows alone; if it cleared
  // the job for everyone, B would be missing below.
  EXPECT_EQ(confirmRecipientSelection(store, job::Slips), 1);
  EXPECT_EQ(queue(job::Slips), QStringList({QString("%1:A").arg(p)}));
  EXPECT_EQ(queue(job::Slips, kOperator + 1), QStringList({QString("%1:B").arg(p)}));
}

TEST_F(PrintQueueTest, PayerSelectionQueuesEveryRecipientOfEachTaggedPayer) {
  ASSERT_TRUE(session.begin().ok());
  const int32_t p1 = addPayer("One"), p2 = addPayer("Two"), gone = addPayer("Gone");
  addRecipient(p1, "X", false);  // payer One has no slip to print
  addRecipient(p1, "Y", false);
  addRecipient(p2, "M");
  addRecipient(p2, "L", false);
  addRecipient(p2, "K");
  ASSERT_TRUE(session.commit().ok());
  for (int32_t p : {p1, p2, gone}) store.SetTag(job::Slips, p);
  removePayer(gone);
  // The count is of recipients queued, not payers: One has no slips, Two gives K and M but not L,
  // and the removed payer gives none. The labels below take X, Y, K, L and M, hence 5.
  EXPECT_EQ(confirmPayerSelection(store, job::Slips), 2);
  EXPECT_EQ(queue(job::Slips), QStringList({QString("%1:K").arg(p2), QString("%1:M").arg(p2)}));

  for (int32_t p : {p1, p2}) store.SetTag(job::RecipientLabels, p);
  EXPECT_EQ(confirmPayerSelection(store, job::RecipientLabels), 5);

  // Nothing tagged: nothing counted, and the queue is left alone.
  store.ClearJobTags(job::Slips);
  EXPECT_EQ(confirmPayerSelection(store, job::Slips), 0);
  EXPECT_EQ(queue(job::Slips).size(), 2);
}

TEST_F(PrintQueueTest, TagOnlyJobsHandTheCallerTheTaggedPayersByName) {
  ASSERT_TRUE(session.begin().ok());
  const int32_t zulu = addPayer("Zulu"), alpha = addPayer("alpha"), alpha2 = addPayer("Alpha");
  const int32_t gone = addPayer("Gone");
  ASSERT_TRUE(session.commit().ok());
  for (int32_t p : {zulu, alpha2, alpha, gone}) store.SetTag(job::Reconciliation, p);
  store.SetTag(job::RecipientList, zulu);
  removePayer(gone);

  // For a tag-only job the count is of payers still on file: four tagged, one removed, 3 left.
  EXPECT_EQ(confirmPayerSelection(store, job::Reconciliation), 3);
  TaggedPayers tagged(session, kOperator, job::Reconciliation);
  ASSERT_TRUE(tagged.open().ok());
  EXPECT_EQ(tagged.count(), 3);  // the row of the payer that is gone went with it
  QStringList rows;
  while (tagged.next())
    rows << QString("%1=%2:%3").arg(tagged.row().PTR).arg(tagged.row().PAYERAUTOINC).arg(tagged.row().SUMNAME.str());
  // The names alpha and Alpha tie when case is ignored, and the lower payer number comes first.
  EXPECT_EQ(rows, QStringList({QString("%1=%1:alpha").arg(alpha), QString("%1=%1:Alpha").arg(alpha2),
                               QString("%1=%1:Zulu").arg(zulu)}));
  // Confirming leaves the tags of other jobs alone and queues nothing.
  EXPECT_EQ(store.count(job::RecipientList), 1);
  EXPECT_TRUE(queue(job::Reconciliation).isEmpty());
}

}  // namespace
