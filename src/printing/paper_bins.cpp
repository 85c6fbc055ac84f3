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

// The media-source keyword the print server gives a PPD's InputSlot choice, by the
// server's own rules: a few well-known tray names, else the name in lower case with
// a hyphen between words and before digits ("Tray1" -> "tray-1", "ManualFeed" ->
// "manual-feed"). A media-source keyword comes back as it is.
QString mediaSourceOfInputSlot(const QString& choice) {
  const auto is = [&](const char* name) { return choice.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  const auto starts = [&](const char* name) { return choice.startsWith(QLatin1String(name), Qt::CaseInsensitive); };
  if (is("Auto")) return QStringLiteral("auto");
  if (is("Cassette")) return QStringLiteral("main");
  if (starts("Multipurpose") || is("MP") || is("MPTray")) return QStringLiteral("by-pass-tray");
  if (is("LargeCapacity")) return QStringLiteral("large-capacity");
  if (starts("Lower")) return QStringLiteral("bottom");
  if (starts("Middle")) return QStringLiteral("middle");
  if (starts("Upper")) return QStringLiteral("top");
  if (is("Roll")) return QStringLiteral("main-roll");
  QString keyword;
  for (int i = 0; i < choice.size(); ++i) {
    const QChar c = choice[i];
    if (!c.isLetterOrNumber()) {
      if (!keyword.isEmpty() && !keyword.endsWith('-')) keyword += '-';
      continue;
    }
    const QChar before = i > 0 ? choice[i - 1] : QChar();
    const bool newWord = (c.isUpper() && before.isLower()) || (c.isDigit() && before.isLetter());
    if (newWord && !keyword.isEmpty() && !keyword.endsWith('-')) keyword += '-';
    keyword += c.toLower();
  }
  while (keyword.endsWith('-')) keyword.chop(1);
  return keyword;
}

}  // namespace

int binForMediaSource(const QString& source) {
  if (source.isEmpty() || source.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) return kAutoSelectBin;
  const QString media = mediaSourceOfInputSlot(source);
  for (const Bin& b : kBins)
    if (*b.media && media == QLatin1String(b.media)) return b.number;
  return kOtherBin;
}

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
