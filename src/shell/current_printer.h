#pragma once
#include <QString>

// The program's current printer: the one chosen last in File > Print Setup, which
// print runs use as "the printer current now". Empty: the system's default printer.
namespace t4e {

// The destination "PDF file" of Print Setup: the output is saved as a PDF file where
// the operator says. Never the name of a print queue (those have no space).
inline constexpr const char* kPdfFilePrinter = "PDF file";

QString currentPrinterName();
void setCurrentPrinterName(const QString& name);

}  // namespace t4e
