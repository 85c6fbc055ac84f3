/*
 * Places bands on pages and draws their items on the canvas. print() decides whether a band goes
 * beside the last one, below it or on a new page, and draw() turns its items into canvas calls.
 * The position x_, y_ and rowHeight_ starts again from zero with each page. The constructor begins
 * the document, and finish() or else the destructor ends it.
 */
#include "printing/report_run.h"

#include <algorithm>

#include "printing/text_fit.h"

namespace t4e::report {

Status unfitNumberStatus(const QString& whose, const QString& place, const QString& text) {
  constexpr int kReportWriterError = 52;
  Status s;
  s.message = kReportWriterError;
  s.errorText = QString("%1: %2 holds %3, which does not fit its place even beside it").arg(whose, place, text);
  // Like a record that cannot be used: the run prints none of its pages.
  s.unusableRecord = true;
  return s;
}

ReportRun::ReportRun(ReportLayout& layout, Canvas& canvas) : layout_(layout), canvas_(canvas) {
  canvas_.beginDocument(layout_.jobName);
  if (!layout_.title.isEmpty()) canvas_.setTitle(layout_.title);
}

ReportRun::~ReportRun() {
  if (!finished_) finish();
}

// y_ moves on only when a row is complete, so a row of side-by-side bands still being filled
// counts as free.
int ReportRun::roomLeft() const { return open_ ? layout_.body.height() - y_ : layout_.body.height(); }

void ReportRun::print(const Band& band) {
  const int h = band.height();
  const int w = band.width();
  // On a body 8000 wide, a second band of 4000 goes beside the first, since 4000 + 4000 <= 8000; a
  // third would reach 12000 and starts a new row.
  const bool besideLast = w > 0 && x_ > 0 && x_ + w <= layout_.body.width();
  if (x_ > 0 && !besideLast) {  // the row of side-by-side bands is complete
    y_ += rowHeight_;
    x_ = rowHeight_ = 0;
  }
  // Without the y_ > 0 test, a band taller than the body would leave an empty page before it; so
  // it prints at the top and runs over.
  if (open_ && !besideLast && y_ > 0 && y_ + h > layout_.body.height()) endPage();
  if (!open_) beginPage();
  draw(band, layout_.body.topLeft() + QPoint(x_, y_));
  if (w > 0) {
    x_ += w;
    rowHeight_ = std::max(rowHeight_, h);
  } else {
    y_ += h;
  }
}

void ReportRun::breakPage() {
  if (open_) endPage();
}

bool ReportRun::finish() {
  if (finished_) return true;
  // Set first, so the canvas ends its document once; a later call returns true whatever the first
  // one gave.
  finished_ = true;
  if (open_) endPage();
  return canvas_.endDocument();
}

void ReportRun::beginPage() {
  // Counted before anything is drawn, so a page number in the header or footer shows this page.
  ++page_;
  open_ = true;
  y_ = x_ = rowHeight_ = 0;
  canvas_.beginPage();
  draw(layout_.formLayer, QPoint(0, 0));
  canvas_.beginRepeated();
  draw(layout_.pageHeader, layout_.headerAt);
  canvas_.endRepeated();
}

void ReportRun::endPage() {
  draw(layout_.pageFooter, layout_.footerAt);
  canvas_.endPage();
  open_ = false;
  y_ = x_ = rowHeight_ = 0;
}

void ReportRun::draw(const Band& band, QPoint origin) {
  origin += layout_.offset;
  for (const Item& item : band.items()) {
    if (!item.visible) continue;
    const QRect box = item.box.translated(origin);
    // The item's own font wins, then the band's, then the layout's.
    const FontSpec& font = item.font ? *item.font : band.font() ? *band.font() : layout_.font;
    switch (item.kind) {
      case Item::Text:
        if (item.text.isEmpty()) break;
        if (item.number) drawNumber(item, box, font);
        else drawText(box, item.text, font, item.align);
        break;
      case Item::PageNumber:
        drawText(box, item.text + QString::number(page_).rightJustified(item.positions), font, item.align);
        break;
      case Item::Line: {
        // A width makes the line horizontal, otherwise it is vertical. The end is left plus width
        // because QRect::right() is one less.
        const QPoint end = item.box.width() > 0 ? QPoint(box.left() + item.box.width(), box.top())
                                                : QPoint(box.left(), box.top() + item.box.height());
        canvas_.line(box.topLeft(), end, item.thickness);
        break;
      }
      case Item::Box: canvas_.fill(box, item.colour); break;
      case Item::Picture: canvas_.picture(box, item.picture); break;
    }
  }
}

// Every text keeps to its item's width (text_fit.h).
void ReportRun::drawText(const QRect& box, const QString& text, const FontSpec& font, Align align) {
  const FittedText fit = fitText(text, font, box.width());
  canvas_.text(box, fit.text, fit.font, align);
}

// A number takes the room it needs beside its place, on the side its alignment
// grows to; one that cannot fit is not printed and is noted for the run to stop.
void ReportRun::drawNumber(const Item& item, QRect box, const FontSpec& font) {
  const FittedNumber n = fitNumber(item.text, font, box.width(), item.room);
  if (!n.fits) {
    // The first misfit is kept. ReportPass::finish() tests the name, so a number item needs one to
    // be noticed.
    if (unfitItem_.isEmpty()) {
      unfitItem_ = item.name;
      unfitText_ = item.text;
    }
    return;
  }
  const int more = n.width - box.width();
  if (more > 0) {
    if (item.align == Align::Right) box.setLeft(box.left() - more);
    else if (item.align == Align::Center) box.adjust(-more / 2, 0, more - more / 2, 0);
    else box.setRight(box.right() + more);
  }
  canvas_.text(box, n.fit.text, n.fit.font, item.align);
}

}  // namespace t4e::report
