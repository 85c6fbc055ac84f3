#pragma once
#include <QString>
#include <optional>

// Paper bins. The program stores a printer's paper bin as the system's bin number
// (the numbers of the printer interface's paper-bin setting: 1 upper tray, 2 lower,
// 265 "Auto select", ...). This table maps each onto the toolkit's paper source
// (QPrinter::PaperSource, kept here as its number so the core needs no printing
// module) and onto the print server's media-source keyword, and names the tray in
// both languages. 265 and a bin not in the table leave the choice to the printer.
namespace t4e::printing {

inline constexpr int kAutoSelectBin = 265;
// A tray of the printer's own that the table does not know (the first of the printer
// interface's device bins): shown "Unknown", printed with the printer's own choice.
inline constexpr int kOtherBin = 256;

// The toolkit's paper source for a bin (QPrinter::PaperSource as a number), or none:
// the printer picks the tray itself.
std::optional<int> qtPaperSourceForBin(int bin);
// The bin of a toolkit paper source chosen in the printer dialog (QPrinter::Auto
// and sources without a bin of their own give kAutoSelectBin).
int binForQtPaperSource(int qtSource);
// The bin of a tray chosen among the print server's options: a PPD's InputSlot choice
// ("Upper", "Manual", "Tray1" ...) or a media-source keyword ("top", "manual" ...).
// Empty and the PPD's "Default" give kAutoSelectBin; a tray the table lacks, kOtherBin.
int binForMediaSource(const QString& source);
// The print server's "media-source" keyword for a bin, or empty: the printer's choice.
QString mediaSourceForBin(int bin);

// "Upper tray" / "Tiroir du haut" ...; "Unknown" / "INCONNU" for a bin not in the table.
QString trayName(int bin, bool french);

}  // namespace t4e::printing
