/*
 * Asks for a file name without blocking the caller, then has saveCsv() write the file and reports
 * the row count or the problem. saveListAsCsv() returns before a name is chosen, so the writer it
 * is given must own what it needs.
 */
#include "maintenance/ui/csv_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

#include "shell/ui/message_box.h"

namespace t4e::ui {

namespace {
// Free functions have no tr() of their own; this one fixes the translation context.
QString tr(const char* text) { return QCoreApplication::translate("t4e::ui::CsvSave", text); }
}  // namespace

void saveListAsCsv(QWidget* parent, const QString& suggestedName, CsvWriting write) {
  auto* dialog = new QFileDialog(parent, tr("Save as CSV"), QDir::current().absoluteFilePath(suggestedName),
                                 tr("CSV files (*.csv);;All files (*)"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets one: "list" becomes "list.csv".
  dialog->setDefaultSuffix(QStringLiteral("csv"));
  // The parent is the connection's context, so the callback cannot run after that window is gone.
  QObject::connect(dialog, &QFileDialog::fileSelected, parent,
                   [parent, write = std::move(write)](const QString& path) { writeListAsCsv(parent, path, write); });
  dialog->open();
}

void writeListAsCsv(QWidget* parent, const QString& path, const CsvWriting& write) {
  int64_t rows = 0;
  QString problem;
  if (saveCsv(path, write, &rows, &problem))
    showMessage(tr("Save as CSV"), tr("%1 lines were written to|%2").arg(rows).arg(path), MessageIcon::Information,
                QMessageBox::Ok, QMessageBox::Ok, false, parent);
  else
    showMessage(tr("Save as CSV"), tr("Nothing was written:|%1").arg(problem), MessageIcon::Stop, QMessageBox::Ok,
                QMessageBox::Ok, false, parent);
}

}  // namespace t4e::ui
