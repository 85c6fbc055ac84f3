#pragma once
// Payers, recipients and tags in real files of a scratch working directory.
#include <gtest/gtest.h>

#include <QStringList>

#include "records/records.h"
#include "records/storage.h"
#include "selection/listing.h"
#include "selection/tag_store.h"
#include "shell/globals.h"
#include "pg_server.h"
#include "test_support.h"

namespace t4e::testing {

// Collects what the storage layer reports while the test works.
struct RecordingReporter : StorageReporter {
  RecordingReporter() { setStorageReporter(this); }
  ~RecordingReporter() override { setStorageReporter(nullptr); }
  QList<Status> reports;
  void notify(const Status& s) override { reports << s; }
  bool ask(const Status& s) override { reports << s; return false; }
};

class SelectionTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOperator = 7;

  // The payers and recipients on the given engine (onEngine false when it cannot
  // run here); tags and the print queue stay in the working directory.
  explicit SelectionTest(TestEngine engine = TestEngine::Folder)
      : payers(session, payerFileName), recipients(session, recipientFileName),
        tagRows(session, kTagFile), queueRows(session, kPrintOneFile) {
    onEngine = useEngine(engine);
    globals().update([](GlobalValues& g) { g.user = kOperator; });
    EXPECT_TRUE(payers.open().ok());
    EXPECT_TRUE(recipients.open().ok());
    EXPECT_TRUE(tagRows.open().ok());
    EXPECT_TRUE(queueRows.open().ok());
  }

  int32_t addPayer(const QString& name, int16_t slips = 1, const QString& dataType = "1",
                   const QString& filing = "3", const QString& year = kCurrentTaxYear) {
    payers.prime();
    payers->SLIPNAME_01 = name;
    payers->NUMBERSLIPST4E = slips;
    payers->DATAORGAMCXL = dataType;
    payers->FILINGMETHOD = filing;
    payers->YEAR = year;
    EXPECT_TRUE(payers.insert().ok());
    return payers->AUTOINC;
  }

  int32_t addRecipient(int32_t payer, const QString& name, bool slip = true, const QString& id = {}) {
    recipients.prime();
    recipients->PAYERAUTOINC = payer;
    recipients->NAME_01 = name;
    recipients->USER_ID = id;
    recipients->PRINT_T4E = slip ? 1 : 0;
    EXPECT_TRUE(recipients.insert().ok());
    return recipients->AUTOINC;
  }

  void removePayer(int32_t number) {
    ASSERT_TRUE(payers.fetchByAutoNumber(number).ok());
    ASSERT_TRUE(payers.remove().ok());
  }

  // Every tag row as "user/job/record", in TF_:PtrKey order.
  QStringList allTags() {
    QStringList out;
    tagRows.setOrder(0);
    while (tagRows.next().ok())
      out << QString("%1/%2/%3").arg(tagRows->USR).arg(tagRows->TBL).arg(tagRows->PTR);
    return out;
  }

  ScratchDir dir;
  bool onEngine = true;
  RecordingReporter reporter;
  Session session;
  File<Payer> payers;
  File<Employee> recipients;
  File<TagFile> tagRows;
  File<PrintOne> queueRows;
};

}  // namespace t4e::testing
