#include <gtest/gtest.h>

#include "printing/paper_bins.h"
#include "test_support.h"

using namespace t4e::printing;

struct BinCase {
  int bin;
  const char* english;
  const char* french;
  std::optional<int> qtSource;
  const char* media;
};

TEST(PaperBins, EachBinHasItsTrayNameSourceAndMediaSource) {
  const BinCase cases[] = {
      {1, "Upper tray", "Tiroir du haut", 0, "top"},
      {2, "Lower tray", "Tiroir du bas", 1, "bottom"},
      {3, "Middle tray", "Tiroir du centre", 2, "middle"},
      {4, "Manual feed", "Alimentation manuelle", 3, "manual"},
      {7, "Automatic", "Automatique", 6, "auto"},
      {8, "Tractor feed", "Alimentation continue", 7, "main-roll"},
      {11, "Large bin", "Grand bac", 10, "large-capacity"},
      {265, "Auto select", "Choix automatique", std::nullopt, ""},
      // Bins the table does not name, or does not know at all.
      {5, "Unknown", "INCONNU", 4, "envelope"},
      {0, "Unknown", "INCONNU", std::nullopt, ""},
      {264, "Unknown", "INCONNU", std::nullopt, ""},
      {-1, "Unknown", "INCONNU", std::nullopt, ""},
  };
  for (const BinCase& c : cases) {
    SCOPED_TRACE(c.bin);
    EXPECT_EQ(trayName(c.bin, false), QString::fromUtf8(c.english));
    EXPECT_EQ(trayName(c.bin, true), QString::fromUtf8(c.french));
    EXPECT_EQ(qtPaperSourceForBin(c.bin), c.qtSource);
    EXPECT_EQ(mediaSourceForBin(c.bin), QString::fromUtf8(c.media));
  }
}

TEST(PaperBins, ASourceChosenInThePrinterDialogComesBackAsItsBin) {
  for (int bin : {1, 2, 3, 4, 7, 8, 11}) EXPECT_EQ(binForQtPaperSource(*qtPaperSourceForBin(bin)), bin == 7 ? 265 : bin);
  EXPECT_EQ(binForQtPaperSource(6), kAutoSelectBin);   // the toolkit's Auto: the printer's own choice
  EXPECT_EQ(binForQtPaperSource(99), kAutoSelectBin);  // a source of its own
}

// A tray picked among the print server's options comes as the PPD's InputSlot choice
// or as a media-source keyword; either finds its bin, and a tray the table lacks is
// another bin ("Unknown").
TEST(PaperBins, ATrayOfThePrintServerComesBackAsItsBin) {
  const std::pair<const char*, int> cases[] = {
      {"Upper", 1},          {"top", 1},           {"Lower", 2},          {"LowerCassette", 2},
      {"Middle", 3},         {"Manual", 4},        {"manual", 4},         {"Envelope", 5},
      {"MPTray", 6},         {"Multipurpose", 6},  {"Auto", 7},           {"Roll", 8},
      {"LargeCapacity", 11}, {"large-capacity", 11},
      {"", kAutoSelectBin},  {"Default", kAutoSelectBin},  // the PPD's "Printer Default"
      {"Tray1", kOtherBin},  {"Cassette", kOtherBin},      {"ManualFeed", kOtherBin}, {"Roll2", kOtherBin},
      {"!!", kOtherBin},
  };
  for (const auto& [source, bin] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(binForMediaSource(QString::fromLatin1(source)), bin);
  }
  EXPECT_EQ(trayName(kOtherBin, false), QString("Unknown"));
  EXPECT_EQ(trayName(kOtherBin, true), QString("INCONNU"));
  EXPECT_EQ(mediaSourceForBin(kOtherBin), QString());
}
