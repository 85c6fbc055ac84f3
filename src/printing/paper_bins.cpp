#include "printing/paper_bins.h"

#include <array>

namespace t4e::printing {

namespace {

// QPrinter::PaperSource numbers (printer_pick.cpp checks them against the enum).
enum QtSource : int {
  QtUpper = 0, QtLower = 1, QtMiddle = 2, QtManual = 3, QtEnvelope = 4, QtEnvelopeManual = 5,
  QtAuto = 6, QtTractor = 7, QtSmallFormat = 8, QtLargeFormat = 9, QtLargeCapacity = 10,
  QtCassette = 11, QtFormSource = 12,
};

struct Bin {
  int number;           // the system's bin number
  int qtSource;         // -1: the printer's own choice
  const char* media;    // the print server's media-source keyword; empty: the printer's choice
  const char* english;  // tray name, when the table names it
  const char* french;
};

constexpr std::array<Bin, 14> kBins{{
    {1, QtUpper, "top", "Upper tray", "Tiroir du haut"},
    {2, QtLower, "bottom", "Lower tray", "Tiroir du bas"},
    {3, QtMiddle, "middle", "Middle tray", "Tiroir du centre"},
    {4, QtManual, "manual", "Manual feed", "Alimentation manuelle"},
    {5, QtEnvelope, "envelope", nullptr, nullptr},
    {6, QtEnvelopeManual, "by-pass-tray", nullptr, nullptr},
    {7, QtAuto, "auto", "Automatic", "Automatique"},
    {8, QtTractor, "main-roll", "Tractor feed", "Alimentation continue"},
    {9, QtSmallFormat, "", nullptr, nullptr},
    {10, QtLargeFormat, "", nullptr, nullptr},
    {11, QtLargeCapacity, "large-capacity", "Large bin", "Grand bac"},
    {14, QtCassette, "", nullptr, nullptr},
    {15, QtFormSource, "", nullptr, nullptr},
    {kAutoSelectBin, -1, "", "Auto select", "Choix automatique"},
}};

const Bin* find(int bin) {
  for (const Bin& b : kBins)
    if (b.number == bin) return &b;
  return nullptr;
}

}  // namespace

std::optional<int> qtPaperSourceForBin(int bin) {
  const Bin* b = find(bin);
  if (!b || b->qtSource < 0) return std::nullopt;
  return b->qtSource;
}

int binForQtPaperSource(int qtSource) {
  if (qtSource == QtAuto) return kAutoSelectBin;
  for (const Bin& b : kBins)
    if (b.qtSource == qtSource) return b.number;
  return kAutoSelectBin;
}

QString mediaSourceForBin(int bin) {
  const Bin* b = find(bin);
  return b ? QString::fromLatin1(b->media) : QString();
}

QString trayName(int bin, bool french) {
  const Bin* b = find(bin);
  if (!b || !b->english) return french ? QStringLiteral("INCONNU") : QStringLiteral("Unknown");
  return QString::fromUtf8(french ? b->french : b->english);
}

}  // namespace t4e::printing
