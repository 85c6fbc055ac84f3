/*
 * A Google Test base class whose constructor opens the payer and recipient files and stores one
 * operator record, so a test only adds the rows its report should read. addPayer returns the
 * number that addRecipient takes as the owner and tag takes as a selected payer, which fixes the
 * order of the calls. context supplies the run settings, and the static helpers read the drawn
 * result back from a RecordingCanvas.
 */
#pragma once
// Payers, recipients, an operator and tags in real files of a scratch working
// directory, and the control reports run into a recording.
#include <gtest/gtest.h>

#include <functional>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "printing/pdf_support.h"
#include "printing/report_pass.h"
#include "printing/report_recording.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/print_queue.h"
#include "selection/tag_store.h"
#include "shell/globals.h"
#include "test_support.h"

namespace t4e::testing {

class ReportTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOperator = 7;

  // The checks here are EXPECT because ASSERT expands to a return statement with a value, which a
  // constructor may not contain.
  ReportTest() : payers(session, payerFileName), recipients(session, recipientFileName) {
    ensureGuiApp();
    EXPECT_TRUE(ensureCodeTables().ok());
    globals().update([](GlobalValues& g) { g.user = kOperator; });
    EXPECT_TRUE(payers.open().ok());
    EXPECT_TRUE(recipients.open().ok());
    File<User> users(session, kUsersFile);
    EXPECT_TRUE(users.open().ok());
    users.prime();
    users->AUTOINC = kOperator;
    users->USERNAME = "Operator seven";
    users->CONTACTGIVENNAME = "Dana";
    users->CONTACTSURNAME = "Whitfield";
    users->CONTACTPHONE.set(6045550199);
    EXPECT_TRUE(users.insert().ok());
  }

  // fill runs after the defaults and before the insert, so it can override them, for example to
  // give another YEAR.
  int32_t addPayer(const QString& id, const QString& name, const std::function<void(Payer&)>& fill = {}) {
    payers.prime();
    payers->USER_ID = id;
    payers->SLIPNAME_01 = name;
    payers->YEAR = kCurrentTaxYear;
    payers->DATAORGAMCXL = "1";
    if (fill) fill(payers.rec);
    EXPECT_TRUE(payers.insert().ok());
    return payers->AUTOINC;
  }

  // Amounts in cents by box: {{14, 10000}, {22, 1500}}.
  int32_t addRecipient(int32_t payer, const QString& id, const QString& name,
                       std::initializer_list<std::pair<int, int64_t>> boxes = {}, bool slip = true,
                       const std::function<void(Employee&)>& fill = {}) {
    recipients.prime();
    Employee& e = recipients.rec;
    e.PAYERAUTOINC = payer;
    e.USER_ID = id;
    e.NAME_01 = name;
    e.PRINT_T4E = slip ? 1 : 0;
    // An unlisted box number marks the test failed but does not stop it: the recipient is still
    // inserted without that amount. {22, 1500} stores 15.00 of income tax.
    for (const auto& [box, cents] : boxes) {
      switch (box) {
        case 14: e.T4E_14_TOTALBENEFITSPAID.set(cents); break;
        case 15: e.T4E_15_REGULARBENEFITS.set(cents); break;
        case 17: e.T4E_17_EMPLOYMENTBENEFITS.set(cents); break;
        case 20: e.T4E_20_TUITIONTAXABLE.set(cents); break;
        case 22: e.T4E_22_INCOMETAX.set(cents); break;
        case 26: e.T4E_26_OVERPAYMENTREPAID.set(cents); break;
        case 36: e.T4E_36_QUEPARENTAL.set(cents); break;
        default: ADD_FAILURE() << "no box " << box << " in the fixture";
      }
    }
    if (fill) fill(e);
    EXPECT_TRUE(recipients.insert().ok());
    return e.AUTOINC;
  }

  // Tags the payers for the job as the selection window leaves them.
  void tag(int16_t job, std::initializer_list<int32_t> payerNumbers, int32_t user = kOperator) {
    // A failed ASSERT leaves only this helper; the calling test runs on, without the tags.
    TagStore store(session, user);
    ASSERT_TRUE(store.open().ok());
    for (int32_t p : payerNumbers) store.SetTag(job, p);
    CompletePayerTags(store, job);
  }

  report::ReportContext context(int language = 0, uint8_t selectMode = 1, bool greenBar = true) const {
    report::ReportContext c;
    // A fixed time keeps any printed date and time the same on every run.
    c.started = QDateTime(QDate(2013, 2, 5), QTime(9, 7, 3));
    c.language = language;
    c.greenBar = greenBar;
    c.selectMode = selectMode;
    c.user = kOperator;
    return c;
  }

  // The texts of every page, joined by "|", one entry per page.
  static QStringList pageTexts(const report::RecordingCanvas& pages) {
    QStringList out;
    for (int p = 0; p < pages.pageCount(); ++p) out << pages.texts(p).join('|');
    return out;
  }

  // The y positions of the green bars of a page.
  static std::vector<int> barTops(const report::RecordingCanvas& pages, int page) {
    std::vector<int> tops;
    for (const report::Drawn& d : pages.items(page, report::Drawn::Fill)) tops.push_back(d.box.top());
    return tops;
  }

  // The page's texts drawn on the line of the text `on` (same top).
  static QStringList lineOf(const report::RecordingCanvas& pages, int page, const QString& on) {
    // Matches the exact top coordinate, so a text drawn even one unit higher or lower is left out.
    // The result is empty when the text is not on the page.
    const report::Drawn* at = pages.find(page, on);
    if (!at) return {};
    QStringList out;
    for (const report::Drawn& d : pages.items(page, report::Drawn::Text))
      if (d.box.top() == at->box.top()) out << d.text;
    return out;
  }

  // Declaration order matters: the directory is made before the session and files that work in it,
  // and is destroyed after them.
  ScratchDir dir;
  Session session;
  File<Payer> payers;
  File<Employee> recipients;
};

}  // namespace t4e::testing
