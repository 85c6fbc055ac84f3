#pragma once
#include <QString>

#include "maintenance/csv_export.h"

class QWidget;

// The "CSV..." action of a list window: a save dialog (blocking no other window),
// then the file written through saveCsv(), then a message that tells how many
// lines went where, or why nothing was written.
namespace t4e::ui {

void saveListAsCsv(QWidget* parent, const QString& suggestedName, CsvWriting write);
// The same without the dialog, for the file chosen.
void writeListAsCsv(QWidget* parent, const QString& path, const CsvWriting& write);

}  // namespace t4e::ui
