#pragma once
// Payers, recipients and the job-501 queue in real files of a scratch directory,
// for the slip reports and the slip run.
#include <gtest/gtest.h>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/job_codes.h"
#include "shell/globals.h"
#include "test_support.h"

namespace t4e::testing {

class SlipFixture {
 public:
  static constexpr int32_t kOperator = 3;

  SlipFixture()
      : payers(session, payerFileName), recipients(session, recipientFileName), queue(session, kPrintOneFile) {
    globals().update([](GlobalValues& g) { g.user = kOperator; });
    EXPECT_TRUE(ensureCodeTables().ok());
    EXPECT_TRUE(payers.open().ok());
    EXPECT_TRUE(recipients.open().ok());
    EXPECT_TRUE(queue.open().ok());
  }

  // A payer with a Canadian slip address of four lines.
  int32_t addPayer(const QString& name, const QString& id = "P1") {
    payers.prime();
    payers->USER_ID = id;
    payers->SLIPNAME_01 = name;
    payers->SLIPADDR_01 = "100 King St W";
    payers->SLIPCITY = "Toronto";
    payers->SLIPPROV = "ON";
    payers->SLIPPCODE = "M5X 1A9";
    payers->YEAR = "2012";
    payers->NUMBERSLIPST4E = 1;
    EXPECT_TRUE(payers.insert().ok());
    return payers->AUTOINC;
  }

  // A recipient with box 14, a SIN and a Canadian address; `change` adjusts it
  // before it is stored.
  template <class F = void (*)(Employee&)>
  int32_t addRecipient(int32_t payer, const QString& name, F change = [](Employee&) {}) {
    recipients.prime();
    Employee& e = recipients.rec;
    e.PAYERAUTOINC = payer;
    e.NAME_01 = name;
    e.ADDR_01 = "12 Elm St";
    e.CITY = "Ottawa";
    e.PROV = "ON";
    e.PCODE = "K1A 0B1";
    e.SIN_1 = 46454286;
    e.T4E_14_TOTALBENEFITSPAID.scaled = 1234500;
    e.PRINT_T4E = 1;
    change(e);
    EXPECT_TRUE(recipients.insert().ok());
    return recipients->AUTOINC;
  }

  // Queues a recipient for the operator's slips, as the selection window does.
  void queueRecipient(int32_t recipient, int32_t user = kOperator) {
    EXPECT_TRUE(recipients.fetchByAutoNumber(recipient).ok());
    queue.prime();
    queue->USER = user;
    queue->TAGNUMBER = job::Slips;
    queue->PAYERAUTOINC = recipients->PAYERAUTOINC;
    queue->NAME = recipients->NAME_01.str();
    queue->RCPTAUTOINC = recipient;
    EXPECT_TRUE(queue.insert().ok());
  }

  ScratchDir dir;
  Session session;
  File<Payer> payers;
  File<Employee> recipients;
  File<PrintOne> queue;
};

}  // namespace t4e::testing
