#pragma once
#include <QPrintEngine>
#include <QString>
#include <functional>

class QLineEdit;
class QPrintDialog;
class QWidget;

// "&Select a Different One": the toolkit's printer dialog, opened over a window of a
// chain. It blocks no other window: the window that opened it is disabled while it
// is open (so it cannot be confirmed twice), the frame and every other window stay
// usable. When the operator confirms, `chosen` learns the printer's name and its
// paper bin as the system's bin number (paper_bins.h); a cancel calls nothing.
namespace t4e::ui {

// The print engine's property that holds the print server's job options (name,
// value, name, value ...), as the toolkit's CUPS engine defines it.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

struct PickedPrinter {
  QString name;
  int paperBin = 265;  // the printer's own choice unless a tray was chosen
};

// Opens the dialog, starting at printer `current` (empty: the system's default), and
// returns it at once; it deletes itself when closed.
QPrintDialog* pickPrinter(const QString& current, QWidget* opener, std::function<void(const PickedPrinter&)> chosen);

// A printer field of a printer window left empty (no printer is installed) says
// so, and that the output goes to a PDF file, in the interface language.
void tellWhenNoPrinter(QLineEdit* field);

}  // namespace t4e::ui
