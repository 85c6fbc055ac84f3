/*
 * Starts a CSV import as a run and keeps the same request, marked as a repeat, in again_.
 */
#include "transfer/ui/transfer_runs.h"

namespace t4e::ui {

CsvImportRun* CsvImportRun::start(const CsvImportRequest& request, QWidget* frame) {
  auto* run = new CsvImportRun(frame);
  CsvImportRequest again = request;
  // Only this flag differs. Both lambdas hold their own copies, so the caller's request need not
  // outlive start().
  again.again = true;
  run->again_ = [again](const Progress& progress) { return importCsv(again, progress); };
  run->runWork(QStringLiteral("ImportCsvData"), QStringLiteral("ImportCsvData.htm"), tr("Importing CSV Data"), tr("Cancel"),
               [request](const Progress& progress) { return importCsv(request, progress); });
  return run;
}

CsvImportRun::CsvImportRun(QWidget* frame) : TransferRun(TransferKind::Csv, frame) {}

}  // namespace t4e::ui
