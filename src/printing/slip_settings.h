#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "printing/slip_forms.h"
#include "shell/ini_file.h"

// The choices of the slip run, kept in "Vemba.ini" section "T4E slips", and the
// copies they print.
namespace t4e::printing {

inline constexpr const char* kSlipSection = "T4E slips";
inline constexpr int kFormTypeGovernment = 1;
inline constexpr int kFormTypePlainPaper = 2;
inline constexpr int kPrinterNameChars = 80;

struct SlipChoices {
  uint8_t govt = 0, rcpt = 0, payer = 0, office = 0, extra = 0;
  int formType = kFormTypePlainPaper;
  int paperTray = 265;
  QString printer;

  bool anyCopy() const { return govt || rcpt || payer || office || extra; }
};

// Reads the section; an absent key has its value of the table ("FormType":
// `formTypeWhenAbsent`, "Printer": the printer current now).
SlipChoices readSlipChoices(const IniFile& ini, int formTypeWhenAbsent, const QString& currentPrinter);
// Writes every key of the section; false when the file could not be written.
bool writeSlipChoices(IniFile& ini, const SlipChoices& choices);
// "Global" / "PreviewFormsT4E" (absent: 1).
bool previewFormsT4E(const IniFile& ini);

// The copies of a slip run, in the order they print.
enum class SlipCopy { Employee, Payer, Office, Extra };
std::vector<SlipCopy> copiesToPrint(const SlipChoices& choices);
SlipForm formOf(SlipCopy copy);
// "employee", "payer", "office", "extra" (t4e-cli).
QString copyKeyword(SlipCopy copy);

}  // namespace t4e::printing
