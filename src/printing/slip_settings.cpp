/*
 * Moves the choices of a slip run between the settings file and a struct, and turns them into the
 * copies to print and the form each copy uses. Reading and writing name the same keys separately,
 * so a key changed in one must change in the other.
 */
#include "printing/slip_settings.h"

namespace t4e::printing {

namespace {
// Any number but 0 counts as chosen: a stored 2 is read as 1 and later written back as 1.
uint8_t flag(const IniFile& ini, const char* key) { return ini.number(kSlipSection, key, 0) != 0 ? 1 : 0; }
}  // namespace

SlipChoices readSlipChoices(const IniFile& ini, int formTypeWhenAbsent, const QString& currentPrinter) {
  SlipChoices c;
  c.govt = flag(ini, "Govt");
  c.rcpt = flag(ini, "Rcpt");
  c.payer = flag(ini, "Payer");
  c.office = flag(ini, "Office");
  c.extra = flag(ini, "Extra");
  c.formType = ini.number(kSlipSection, "FormType", formTypeWhenAbsent);
  c.paperTray = ini.number(kSlipSection, "PaperTray", 265);
  // Cut to 80 characters here and again on writing, so a longer name is never stored.
  c.printer = ini.text(kSlipSection, "Printer", currentPrinter).left(kPrinterNameChars);
  return c;
}

bool writeSlipChoices(IniFile& ini, const SlipChoices& c) {
  return ini.write(kSlipSection, {{"Govt", QString::number(c.govt)},
                                  {"Rcpt", QString::number(c.rcpt)},
                                  {"Payer", QString::number(c.payer)},
                                  {"Office", QString::number(c.office)},
                                  {"Extra", QString::number(c.extra)},
                                  {"FormType", QString::number(c.formType)},
                                  {"Printer", c.printer.left(kPrinterNameChars)},
                                  {"PaperTray", QString::number(c.paperTray)}});
}

bool previewFormsT4E(const IniFile& ini) { return ini.number("Global", "PreviewFormsT4E", 1) != 0; }

// The govt choice adds no copy: with it alone the list is empty although anyCopy() is true.
std::vector<SlipCopy> copiesToPrint(const SlipChoices& c) {
  std::vector<SlipCopy> out;
  if (c.rcpt) out.push_back(SlipCopy::Employee);
  if (c.payer) out.push_back(SlipCopy::Payer);
  if (c.office) out.push_back(SlipCopy::Office);
  if (c.extra) out.push_back(SlipCopy::Extra);
  return out;
}

SlipForm formOf(SlipCopy copy) { return copy == SlipCopy::Employee ? SlipForm::TwoUp : SlipForm::ThreeUp; }

QString copyKeyword(SlipCopy copy) {
  switch (copy) {
    case SlipCopy::Employee: return QStringLiteral("employee");
    case SlipCopy::Payer: return QStringLiteral("payer");
    case SlipCopy::Office: return QStringLiteral("office");
    case SlipCopy::Extra: return QStringLiteral("extra");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

}  // namespace t4e::printing
