/*
 * A fixture that fills a scratch directory with the records a filing run reads, written through
 * the same File classes the program uses. SetUp stores what all the tests share; a test then calls
 * addPayer, passes the number it returns to addRecipient, and calls tag to select the payer for
 * the run. The payer has to exist before its recipients, because addRecipient also raises the
 * counters in the payer's record.
 */
#pragma once
#include <gtest/gtest.h>

#include "filing/make_file.h"
#include "selection/job_codes.h"
#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "records/records.h"
#include "records/storage.h"
#include "shell/globals.h"
#include "test_support.h"

// Records seeded for the filing tests: code tables, operator 1 (current), the
// transmitter (data type "1"), and payers with recipients tagged for job 7.
class FilingRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t4e::ensureCodeTables().ok());
    t4e::File<t4e::User> users(session, t4e::kUsersFile);
    ASSERT_TRUE(users.open().ok());
    users.prime();
    users->USERNAME = "Operator One";
    users->CONTACTGIVENNAME = "Kim";
    users->CONTACTSURNAME = "Lee";
    users->CONTACTPHONE.set(6045550111);
    ASSERT_TRUE(users.insert().ok());
    // Operator 1 becomes the current one; tag() has the same number as its default, so a tag made
    // without a user is this operator's.
    t4e::globals().update([](t4e::GlobalValues& g) { g.user = 1; });

    t4e::File<t4e::Transmitter> tra(session, t4e::kTransmitterFile);
    ASSERT_TRUE(tra.open().ok());
    tra.prime();
    tra->NAME01 = "Northern Payroll Services";
    tra->ADDR01 = "100 Main Street";
    tra->CITY = "Vancouver";
    tra->PROV = "BC";
    tra->POSTCODE = "V6B 1A1";
    tra->TECHSEX = "M";
    tra->TECHNAME = "Pat Doe";
    tra->TECHPHONE.set(6045551234);
    tra->ACCTGNAME = "Sam Poe";
    tra->ACCTGPHONE.set(6045559876);
    tra->LANGUAGEISFRENCH = "0";
    tra->FEDMMNUMBER = 12345;
    tra->FEDDATATYPE = "1";
    tra->FEDTRANSMITTERTYPE = "1";
    tra->PDL_PROV = t4e::kLookupBritishColumbia;
    tra->PDL_COUNTRY = t4e::kLookupCanada;
    ASSERT_TRUE(tra.insert().ok());
  }

  // Returns the new payer's number, which addRecipient and tag take. Payers added without an id
  // all get the identifier P, so a test that tells them apart by identifier must pass its own.
  int32_t addPayer(const QString& name, const QString& dataType = "1", const QString& id = "P") {
    t4e::File<t4e::Employee> recipients(session, t4e::recipientFileName);  // made before payers have any
    EXPECT_TRUE(recipients.open().ok());
    t4e::File<t4e::Payer> f(session, t4e::payerFileName);
    EXPECT_TRUE(f.open().ok());
    f.prime();
    f->SLIPNAME_01 = name;
    f->USER_ID = id;
    f->DATAORGAMCXL = dataType;
    f->FILINGMETHOD = "3";
    f->SLIPADDR_01 = "1 Bay St";
    f->SLIPCITY = "Toronto";
    f->SLIPPROV = "ON";
    f->SLIPPCODE = "M5J 2N8";
    f->BUSNUMPD7A.set(1234567820001);
    EXPECT_TRUE(f.insert().ok());
    return f->AUTOINC;
  }

  // A recipient with a slip and box 14 in cents; change() adjusts it before it is stored.
  int32_t addRecipient(int32_t payer, const QString& name, int64_t box14,
                       const std::function<void(t4e::Employee&)>& change = {}) {
    t4e::File<t4e::Employee> f(session, t4e::recipientFileName);
    EXPECT_TRUE(f.open().ok());
    f.prime();
    f->PAYERAUTOINC = payer;
    f->NAME_01 = name;
    f->SURNAME_1 = name;
    // Only the first five characters of the name count: "Recipient 1" and "Recipient 2" both
    // become ERecip.
    f->USER_ID = "E" + name.left(5);
    f->CITY = "Toronto";
    f->PROV = "ON";
    f->PCODE = "M4C 1B5";
    // Read with its leading zero as 046454286, the number passes the check digit: its digit sum
    // with every second digit doubled is 50.
    f->SIN_1 = 46454286;
    f->PRINT_T4E = 1;
    f->T4E_14_TOTALBENEFITSPAID.set(box14);
    // Runs after the defaults are set, so it can replace any of them. The slip counter below looks
    // at PRINT_T4E as change() left it.
    if (change) change(f.rec);
    EXPECT_TRUE(f.insert().ok());
    // The payer's counters follow, as the recipient form keeps them.
    t4e::File<t4e::Payer> payers(session, t4e::payerFileName);
    if (payers.open().ok() && payers.fetchByAutoNumber(payer).ok()) {
      ++payers->NUMBERONFILE;
      if (f->PRINT_T4E) ++payers->NUMBERSLIPST4E;
      EXPECT_TRUE(payers.update().ok());
    }
    return f->AUTOINC;
  }

  // Both PTR and PAYERAUTOINC take the payer's number. Another user or job gives a tag outside the
  // current operator's filing selection.
  void tag(int32_t payer, const QString& name, int32_t user = 1, int16_t job = t4e::job::InternetFiling) {
    t4e::File<t4e::TagFile> f(session, t4e::kTagFile);
    EXPECT_TRUE(f.open().ok());
    f.clear();
    f->USR = user;
    f->TBL = job;
    f->PTR = payer;
    f->PAYERAUTOINC = payer;
    f->SUMNAME = name;
    EXPECT_TRUE(f.insert().ok());
  }

  // Declared before the session, so the directory exists before the session is made and is
  // destroyed after it.
  ScratchDir dir;
  t4e::Session session;
};
