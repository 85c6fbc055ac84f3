#pragma once
#include <QString>

// The program's current printer: the one chosen last in File > Print Setup, which
// print runs use as "the printer current now". Empty: the system's default printer.
namespace t4e {

QString currentPrinterName();
void setCurrentPrinterName(const QString& name);

}  // namespace t4e
