#pragma once
#include <QString>

#include "printing/paper_bins.h"

// The choices of the label runs, section "Labels" of "Vemba.ini". Each run reads
// them afresh and the windows write them back; "SkipQty" carries the position on
// a partly used sheet from one run to the next and is shared by both runs.
//
// The file is outside input: a number out of its range is brought inside it (the
// skip taken modulo the stock's sheet, the offsets kept within their limits).
namespace t4e::report {

inline constexpr const char* kLabelsSection = "Labels";
inline constexpr int kMostExtras = 9999;

// The limits of the sheet offsets, thousandths of an inch (-198, not -200).
inline constexpr int kLowestXOffset = -250, kHighestXOffset = 1000;
inline constexpr int kLowestYOffset = -198, kHighestYOffset = 1000;

enum class LabelJob { Payers, Recipients };

struct LabelSettings {
  bool onFile = false;   // "PayerAll" / "RcptAll"
  bool slips = false;    // "PayerT4E" / "RcptT4E"
  int extras = 0;        // "PayerQty"; always 0 for recipient labels
  int skip = 0;          // "SkipQty", below the labels of one sheet of the stock
  int formType = 1;      // "FormType": the stock, 1 or 2
  QString printer;       // "Printer"; absent: the current printer (empty: the system's default)
  int paperTray = printing::kAutoSelectBin;  // "PaperTray"
  int xOffset = 0;       // "LaserXpos"
  int yOffset = 0;       // "LaserYpos"

  bool anyQuantity() const { return onFile || slips || extras > 0; }
};

LabelSettings readLabelSettings(LabelJob job);
// What the window saves on "&Continue": the job's quantities, "SkipQty",
// "FormType", "Printer" and "PaperTray". False when the file could not be written.
bool writeLabelChoices(LabelJob job, const LabelSettings& s);
// What "Print &Data" stores: "LaserXpos" and "LaserYpos".
bool writeLabelOffsets(int xOffset, int yOffset);
// Where the next run starts on the sheet.
bool writeLabelSkip(int skip);

// A skip brought below one sheet of the stock (a negative value counts as 0).
int skipWithinSheet(int skip, int formType);

}  // namespace t4e::report
