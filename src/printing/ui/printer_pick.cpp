#include "printing/ui/printer_pick.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <memory>

#include "printing/paper_bins.h"
#include "printing/report_canvas.h"

namespace t4e::ui {

// The paper bin table keeps the toolkit's paper sources as numbers; they must be these.
static_assert(QPrinter::Upper == 0 && QPrinter::Lower == 1 && QPrinter::Middle == 2 && QPrinter::Manual == 3 &&
              QPrinter::Envelope == 4 && QPrinter::EnvelopeManual == 5 && QPrinter::Auto == 6 &&
              QPrinter::Tractor == 7 && QPrinter::SmallFormat == 8 && QPrinter::LargeFormat == 9 &&
              QPrinter::LargeCapacity == 10 && QPrinter::Cassette == 11 && QPrinter::FormSource == 12);

namespace {

// The bin of the tray chosen in the dialog. A paper source of the toolkit's own says
// it; on the print server the dialog leaves that at Auto and keeps the tray picked in
// the printer's options among the job options, as the PPD's InputSlot.
int chosenBin(QPrinter& printer) {
  if (printer.paperSource() != QPrinter::Auto) return printing::binForQtPaperSource(int(printer.paperSource()));
  if (printer.outputFormat() != QPrinter::NativeFormat) return printing::kAutoSelectBin;
  const QStringList options = printer.printEngine()->property(kCupsOptions).toStringList();
  for (const char* key : {"InputSlot", "media-source"})
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
      if (options[i] == QLatin1String(key)) return printing::binForMediaSource(options[i + 1]);
  return printing::kAutoSelectBin;
}

}  // namespace

QPrintDialog* pickPrinter(const QString& current, QWidget* opener, std::function<void(const PickedPrinter&)> chosen) {
  auto printer = std::make_shared<QPrinter>();
  if (!current.isEmpty()) printer->setPrinterName(current);
  // The dialog belongs to the opener's own parent (the frame): a child of the window
  // it disables would be disabled with it.
  auto* dialog = new QPrintDialog(printer.get(), opener ? opener->parentWidget() : nullptr);
  dialog->setObjectName("PrinterPick");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::NonModal);
  dialog->setOptions(QAbstractPrintDialog::PrintDialogOptions());
  // The operator picks a printer here; nothing is printed yet, so the button that
  // confirms reads OK rather than Print.
  for (auto* box : dialog->findChildren<QDialogButtonBox*>())
    if (box->window() == dialog && box->button(QDialogButtonBox::Ok))
      box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  QPointer<QWidget> guard(opener);
  if (opener) {
    opener->setEnabled(false);
    QObject::connect(opener, &QObject::destroyed, dialog, &QDialog::reject);
  }
  QObject::connect(dialog, &QDialog::finished, dialog, [printer, guard, chosen = std::move(chosen)](int result) {
    if (guard) guard->setEnabled(true);
    if (result != QDialog::Accepted || !chosen) return;
    chosen({printer->printerName(), chosenBin(*printer)});
  });
  dialog->show();
  return dialog;
}

void tellWhenNoPrinter(QLineEdit* field) {
  field->setPlaceholderText(report::writerText("None installed (PDF file)", "Aucune installée (fichier PDF)"));
}

}  // namespace t4e::ui
