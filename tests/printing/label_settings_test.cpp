// Section "Labels" of the shared settings file: defaults, values out of range,
// and what the window writes.
#include <gtest/gtest.h>

#include "printing/label_settings.h"
#include "shell/current_printer.h"
#include "shell/settings_home.h"

namespace t4e::report {
namespace {

TEST(LabelSettings, DefaultsWhenNothingIsStored) {
  SettingsHome home;
  // With no printer stored, the settings fall back on the current printer. The name set here
  // outlives the test's SettingsHome, so it is cleared again at the end.
  setCurrentPrinterName("Front desk");
  const LabelSettings s = readLabelSettings(LabelJob::Payers);
  EXPECT_FALSE(s.onFile);
  EXPECT_FALSE(s.slips);
  EXPECT_EQ(s.extras, 0);
  EXPECT_EQ(s.skip, 0);
  EXPECT_EQ(s.formType, 1);
  EXPECT_EQ(s.printer, "Front desk");
  // The bin number that the tray table calls "Auto select".
  EXPECT_EQ(s.paperTray, 265);
  EXPECT_EQ(s.xOffset, 0);
  EXPECT_EQ(s.yOffset, 0);
  setCurrentPrinterName({});
}

TEST(LabelSettings, ValuesOutOfRangeAreBroughtInside) {
  struct Case {
    const char* stored;
    int skip, formType, extras, x, y;
  };
  // Stock 1 holds 20 labels and stock 2 holds 30, so 9999 leaves 19 or 9, and a skip of 30 on
  // stock 2 becomes 0. A negative skip or quantity becomes 0, an unknown stock becomes 1, and
  // extras stop at 9999. Offsets are held at the nearest limit: -300 across becomes -250, and
  // -5000 down becomes -198.
  for (const Case& c : {
           // 9 999 used positions would feed some 500 blank sheets: the skip is taken modulo the sheet
           Case{"SkipQty=9999\nFormType=1\nPayerQty=5\n", 19, 1, 5, 0, 0},
           Case{"SkipQty=9999\nFormType=2\n", 9, 2, 0, 0, 0},
           Case{"SkipQty=-4\nFormType=9\nPayerQty=-1\n", 0, 1, 0, 0, 0},
           Case{"SkipQty=30\nFormType=2\nPayerQty=123456\n", 0, 2, 9999, 0, 0},
           Case{"LaserXpos=5000\nLaserYpos=-5000\n", 0, 1, 0, 1000, -198},
           Case{"LaserXpos=-300\nLaserYpos=250\n", 0, 1, 0, -250, 250},
       }) {
    SettingsHome home;
    home.writeShared(QByteArray("[Labels]\n") + c.stored);
    const LabelSettings s = readLabelSettings(LabelJob::Payers);
    EXPECT_EQ(s.skip, c.skip) << c.stored;
    EXPECT_EQ(s.formType, c.formType) << c.stored;
    EXPECT_EQ(s.extras, c.extras) << c.stored;
    EXPECT_EQ(s.xOffset, c.x) << c.stored;
    EXPECT_EQ(s.yOffset, c.y) << c.stored;
  }
}

TEST(LabelSettings, EachJobWritesItsOwnKeysAndKeepsTheOthers) {
  SettingsHome home;
  home.writeShared("; kept\n[Labels]\nPayerAll=1\nPayerQty=4\nLaserXpos=120\n[T4E slips]\nPrinter=Slips\n");
  LabelSettings r;
  r.slips = true;
  r.skip = 12;
  r.formType = 2;
  r.printer = "Labels printer";
  r.paperTray = 4;
  ASSERT_TRUE(writeLabelChoices(LabelJob::Recipients, r));
  const LabelSettings payers = readLabelSettings(LabelJob::Payers);
  // The recipient run was written with onFile unset, yet PayerAll=1 from the file still holds.
  EXPECT_TRUE(payers.onFile) << "the payer keys are the payer run's";
  EXPECT_EQ(payers.extras, 4);
  EXPECT_EQ(payers.skip, 12) << "the sheet position is shared";
  // Nothing set an offset in r, and 120 is still read back: writing the choices leaves the offsets
  // alone.
  EXPECT_EQ(payers.xOffset, 120);
  const LabelSettings back = readLabelSettings(LabelJob::Recipients);
  EXPECT_TRUE(back.slips);
  EXPECT_FALSE(back.onFile);
  // PayerQty=4 is still in the file, but the recipient job does not take it as its own.
  EXPECT_EQ(back.extras, 0);
  EXPECT_EQ(back.formType, 2);
  EXPECT_EQ(back.printer, "Labels printer");
  EXPECT_EQ(back.paperTray, 4);
  // The file is shared with other sections, so the raw text is checked too: a write has to keep
  // comments and foreign keys.
  const QByteArray file = home.readShared();
  EXPECT_TRUE(file.contains("; kept"));
  EXPECT_TRUE(file.contains("Printer=Slips"));
  EXPECT_TRUE(file.contains("RcptT4E=1"));

  // Offsets and skip each have a writer of their own. The skip changes from 12 to 3 here without
  // another pass through the job's choices.
  ASSERT_TRUE(writeLabelOffsets(200, -198));
  ASSERT_TRUE(writeLabelSkip(3));
  const LabelSettings moved = readLabelSettings(LabelJob::Payers);
  EXPECT_EQ(moved.xOffset, 200);
  EXPECT_EQ(moved.yOffset, -198);
  EXPECT_EQ(moved.skip, 3);
}

}  // namespace
}  // namespace t4e::report
