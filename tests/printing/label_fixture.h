/*
 * Sets up the record files, operator and tag store a label test prints from, and turns recorded
 * drawing back into numbered labels. A test fills LabelPayer or LabelRecipient values, inserts
 * them with addPayer and addRecipient, and hands the returned payer numbers to a tagging helper,
 * which confirms them as the selection of one job. Records have to be inserted before they are
 * tagged, because a tag refers to the number the insert gives. Once a report has drawn on a
 * RecordingCanvas, seenLabels works back from text coordinates to label positions.
 */
#pragma once
// Payers and recipients in real files of a scratch working directory, tagged and
// queued for the label jobs as the selection windows leave them, and the label
// positions a recording shows.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "maintenance/code_table_builder.h"
#include "maintenance/payer_store.h"
#include "pdf_support.h"
#include "printing/label_stock.h"
#include "printing/report_recording.h"
#include "records/records.h"
#include "records/storage.h"
#include "selection/job_codes.h"
#include "selection/print_queue.h"
#include "selection/tag_store.h"
#include "shell/globals.h"
#include "shell/settings_home.h"

namespace t4e::testing {

// The defaults print as four lines: name, street, city with province, postal code. Tests blank or
// fill single fields to get another line count. Both quantities start at 0, so a test that prints
// by slips or by number on file has to set them.
struct LabelPayer {
  QString name = "Acme Ltd";
  int16_t slips = 0;
  int16_t onFile = 0;
  QString name2, addr1 = "12 Main St", addr2, city = "Ottawa", prov = "ON", pcode = "K1A 0B1";
  int32_t country = kLookupCanada;
};

struct LabelRecipient {
  QString given = "Jean", initial, surname = "Tremblay";
  bool slip = true;
  QString addr1 = "5 Elm St", city = "Hull", prov = "QC", pcode = "J8Y 1A1";
};

class LabelTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOperator = 3;

  LabelTest() : payers(session, payerFileName), recipients(session, recipientFileName), store(session, kOperator) {
    ensureGuiApp();
    // The same operator number goes into the globals and into the tag store, so code that reads
    // the current user finds the tags made here.
    globals().update([](GlobalValues& g) { g.user = kOperator; });
    EXPECT_TRUE(ensureCodeTables().ok());
    EXPECT_TRUE(payers.open().ok());
    EXPECT_TRUE(recipients.open().ok());
    EXPECT_TRUE(store.open().ok());
  }

  int32_t addPayer(const LabelPayer& s) {
    payers.prime();
    payers->SLIPNAME_01 = s.name;
    payers->SLIPNAME_02 = s.name2;
    payers->SLIPADDR_01 = s.addr1;
    payers->SLIPADDR_02 = s.addr2;
    payers->SLIPCITY = s.city;
    payers->SLIPPROV = s.prov;
    payers->SLIPPCODE = s.pcode;
    payers->PDL_SLIPCOUNTRY = s.country;
    payers->NUMBERSLIPST4E = s.slips;
    payers->NUMBERONFILE = s.onFile;
    EXPECT_TRUE(payers.insert().ok());
    // Read after the insert, which assigns the number. A failed insert is reported but does not
    // stop the test, so the returned number means something only when the insert succeeded.
    return payers->AUTOINC;
  }

  int32_t addRecipient(int32_t payer, const LabelRecipient& s) {
    recipients.prime();
    recipients->PAYERAUTOINC = payer;
    recipients->GIVEN_1 = s.given;
    recipients->INITIAL_1 = s.initial;
    recipients->SURNAME_1 = s.surname;
    // Surname first, for example "Tremblay, Jean". The recipient queue is ordered by this field,
    // while the label itself prints the given name first.
    recipients->NAME_01 = s.surname + ", " + s.given;
    recipients->ADDR_01 = s.addr1;
    recipients->CITY = s.city;
    recipients->PROV = s.prov;
    recipients->PCODE = s.pcode;
    recipients->PDL_COUNTRY = kLookupCanada;
    recipients->PRINT_T4E = s.slip ? 1 : 0;
    EXPECT_TRUE(recipients.insert().ok());
    return recipients->AUTOINC;
  }

  // As TagPayers leaves job 17 confirmed.
  void tagForPayerLabels(const std::vector<int32_t>& numbers) {
    for (int32_t n : numbers) store.SetTag(job::PayerLabels, n);
    EXPECT_EQ(confirmPayerSelection(store, job::PayerLabels), int32_t(numbers.size()));
  }
  // As TagPayers leaves job 504 confirmed: every recipient of the payers queued.
  int32_t queueForRecipientLabels(const std::vector<int32_t>& payerNumbers) {
    for (int32_t n : payerNumbers) store.SetTag(job::RecipientLabels, n);
    // The result counts queued recipients, not payers: one payer with three recipients gives 3,
    // even if one of them has no slip.
    return confirmPayerSelection(store, job::RecipientLabels);
  }

  // Members are built in this order and destroyed in reverse, so the working directory exists
  // before the session and files use it and outlives them.
  SettingsHome home;
  Session session;
  File<Payer> payers;
  File<Employee> recipients;
  TagStore store;
};

// One label as the recording shows it: its place on the sheets (1-based, counted
// across the pages: the first label of the second sheet of stock 1 is 21) and its
// lines with their tops inside the label.
struct SeenLabel {
  int position = 0;
  QStringList lines;
  std::vector<int> tops;
};

inline std::vector<SeenLabel> seenLabels(const report::RecordingCanvas& pages, const report::LabelStock& stock,
                                         QPoint offset = {}) {
  std::vector<SeenLabel> out;
  for (int page = 0; page < pages.pageCount(); ++page) {
    // Keyed by position, so labels come out in sheet order whatever order their texts were drawn
    // in; lines within a label keep drawing order.
    std::map<int, SeenLabel> onPage;
    for (const report::Drawn& d : pages.items(page, report::Drawn::Text)) {
      const int x = d.box.left() - stock.origin.x() - offset.x() - stock.textX;
      const int y = d.box.top() - stock.origin.y() - offset.y();
      const int column = x / (stock.labelWidth + stock.gapWidth);
      // Integer division alone would hide a small shift: text 5 units too far left still gives
      // column 0, but its remainder is -5 and fails here.
      EXPECT_EQ(x % (stock.labelWidth + stock.gapWidth), 0) << "text off its label's line start: " << d.text.toStdString();
      EXPECT_EQ(d.box.width(), stock.textWidth);
      const int row = y / report::kLabelHeight;
      // With 20 labels a sheet, two across, page 0, row 3, column 1 gives 0 + 6 + 1 + 1 = 8.
      const int position = page * stock.perSheet() + row * stock.across + column + 1;
      SeenLabel& l = onPage[position];
      l.position = position;
      l.lines << d.text;
      l.tops.push_back(y - row * report::kLabelHeight);
    }
    for (auto& [p, l] : onPage) out.push_back(l);
  }
  return out;
}

inline std::vector<int> positionsOf(const std::vector<SeenLabel>& labels) {
  std::vector<int> out;
  for (const SeenLabel& l : labels) out.push_back(l.position);
  return out;
}

}  // namespace t4e::testing
