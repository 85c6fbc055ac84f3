#pragma once
// The dialogs the runs open (the printer windows of the slips and labels, the
// alignment, the columns of the reconciliation report, the two transfer
// dialogs, a progress window, the report preview and the printer dialog), made as their runs make
// them, for tests that open every one of them.
#include <QDialog>
#include <QPrintDialog>
#include <QTest>
#include <memory>

#include "printing/ui/alignment_window.h"
#include "printing/ui/fn_select_printer.h"
#include "printing/ui/printer_pick.h"
#include "printing/ui/report_preview.h"
#include "printing/ui/select_printer_labels.h"
#include "reports/ui/select_recon_items.h"
#include "selection/job_codes.h"
#include "shell/ui/progress_window.h"
#include "transfer/ui/prior_dirs_dialog.h"
#include "transfer/ui/transfer_dirs_dialog.h"

inline constexpr const char* kRunDialogs[] = {"FnSelectPrinter", "FnSelectPrinterLabels", "FnAlignment",
                                              "SelectReconItems", "GetDataTfrDirs",        "GetOldTfrDirs",
                                              "ProgressWindow",  "ReportPreview",          "PrinterPick"};

// The rows of a test run for each of them in both languages: "dialog", "language".
inline void addRunDialogRows() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<int>("language");
  for (int language : {0, 1})
    for (const char* dialog : kRunDialogs)
      QTest::newRow(qPrintable(QString("%1 %2").arg(dialog).arg(language ? "fr" : "en"))) << QString(dialog) << language;
}

inline std::unique_ptr<QDialog> makeRunDialog(const QString& name) {
  using namespace t4e;
  using namespace t4e::ui;
  if (name == "FnSelectPrinter") return std::make_unique<FnSelectPrinter>();
  if (name == "FnSelectPrinterLabels") return std::make_unique<SelectPrinterLabels>(job::PayerLabels);
  if (name == "FnAlignment") return std::make_unique<AlignmentWindow>();
  if (name == "SelectReconItems") return std::make_unique<SelectReconItems>();
  if (name == "GetDataTfrDirs") return std::make_unique<TransferDirsDialog>();
  if (name == "GetOldTfrDirs") return std::make_unique<PriorDirsDialog>();
  if (name == "ProgressWindow")
    return std::make_unique<ProgressWindow>("TransferOldWinData", "Import_Old_Data.htm",
                                            QStringLiteral("Processing Records"));
  if (name == "PrinterPick") {
    // "&Select a Different One" of the printer windows: the toolkit's printer dialog.
    std::unique_ptr<QDialog> d(pickPrinter(QString(), nullptr, {}));
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    d->hide();
    return d;
  }
  if (name == "ReportPreview") {
    auto pages = std::make_shared<report::RecordingCanvas>();
    pages->beginDocument("RptRecon");
    for (int p = 1; p <= 2; ++p) {
      pages->beginPage();
      pages->text(QRect(500, 500, 0, 0), QString("Page %1").arg(p), {}, report::Align::Left);
    }
    auto preview = std::make_unique<ReportPreview>(pages, QStringLiteral("Report Preview"),
                                                   PrinterChoice{});
    preview->setAttribute(Qt::WA_DeleteOnClose, false);
    return preview;
  }
  return nullptr;
}
