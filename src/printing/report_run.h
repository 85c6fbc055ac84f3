#pragma once
#include "printing/report_canvas.h"
#include "printing/report_layout.h"
#include "records/status.h"

// Produces the pages of a band report on a canvas. Detail and end-of-report bands
// flow down the body; a band that does not fit starts a new page. A page begins
// when its first band is printed: the form layer and the page header are drawn
// then, with the texts they hold at that moment; the page footer (page number)
// is drawn when the page closes.
namespace t4e::report {

// The report writer's message (52) for a number that cannot be printed whole:
// `whose` names the record it belongs to, `place` the box or column.
Status unfitNumberStatus(const QString& whose, const QString& place, const QString& text);

class ReportRun {
 public:
  // The layout stays the caller's: its header and footer items may change
  // between bands and take effect on the next page.
  ReportRun(ReportLayout& layout, Canvas& canvas);
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  void print(const Band& band);
  // The next band goes to a new page.
  void breakPage();
  // Closes the last page and the document; false when the output failed.
  bool finish();

  int pageNumber() const { return page_; }  // pages begun so far
  // The first number that could not be printed whole (text_fit.h): its item's
  // name and its text; empty when every number fitted. A run that finds one set
  // stops and drops its document.
  const QString& unfitItem() const { return unfitItem_; }
  const QString& unfitText() const { return unfitText_; }
  bool pageOpen() const { return open_; }
  // Room left on the current page's body (the whole body before a page begins).
  int roomLeft() const;

 private:
  void beginPage();
  void endPage();
  void draw(const Band& band, QPoint origin);
  void drawText(const QRect& box, const QString& text, const FontSpec& font, Align align);
  void drawNumber(const Item& item, QRect box, const FontSpec& font);
  ReportLayout& layout_;
  Canvas& canvas_;
  int page_ = 0;
  bool open_ = false;
  bool finished_ = false;
  int y_ = 0;        // next free line of the body, relative to its top
  int x_ = 0;        // next free column of the current row of side-by-side bands
  int rowHeight_ = 0;
  QString unfitItem_, unfitText_;
};

}  // namespace t4e::report
