#pragma once
#include <QPoint>
#include <QString>

#include "printing/label_address.h"
#include "printing/label_stock.h"
#include "printing/report_layout.h"
#include "printing/report_run.h"

// A sheet of labels as a band report: each label is a band of its stock's width,
// followed by a gap band unless it ends its row, so the labels of a row sit side
// by side; ten rows make a page. The first labels of the run go after the
// positions already used on the first sheet.
namespace t4e::report {

class LabelSheet {
 public:
  // `correction` moves the whole print (the sheet offsets, thousandths of an inch);
  // `skip` positions of the first sheet are used already.
  LabelSheet(const LabelStock& stock, QPoint correction, int skip, const QString& jobName, Canvas& canvas);

  // Prints `count` labels with these lines. The used positions of the first sheet
  // are passed over (empty labels) just before the first label, so a run that
  // prints nothing produces no page.
  void print(const LabelLines& lines, int count);
  // Ends the document; false when the output failed.
  bool finish() { return run_.finish(); }

  int labelsPrinted() const { return printed_; }
  // Where the next run starts: the positions used on the last sheet.
  int nextSkip() const { return (skip_ + printed_) % stock_.perSheet(); }
  int pages() const { return run_.pageNumber(); }

 private:
  void printBand(bool withText);
  void showLines(const LabelLines& lines);

  const LabelStock& stock_;
  ReportLayout layout_;
  Band label_;
  Band gap_;
  ReportRun run_;
  int skip_;
  int printed_ = 0;
  int position_ = 0;  // positions filled so far, empty ones included
};

}  // namespace t4e::report
