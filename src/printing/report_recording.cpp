/*
 * Stores each drawing call as a Drawn item on the latest page, so that the pages can be searched
 * or drawn again later. Items keep their drawing order, which replay() needs for a fill to stay
 * beneath the text drawn over it.
 */
#include "printing/report_recording.h"

namespace t4e::report {

void RecordingCanvas::beginPage() { pages_.emplace_back(); }

RecordedPage& RecordingCanvas::current() {
  // Something drawn before any beginPage() opens a page of its own.
  if (pages_.empty()) pages_.emplace_back();
  return pages_.back();
}

void RecordingCanvas::text(const QRect& box, const QString& text, const FontSpec& font, Align align) {
  Drawn d;
  d.kind = Drawn::Text;
  d.box = box;
  d.text = text;
  d.font = font;
  d.align = align;
  current().items.push_back(std::move(d));
}

void RecordingCanvas::line(const QPoint& from, const QPoint& to, int thickness) {
  Drawn d;
  d.kind = Drawn::Line;
  // Built from its two corners, the rectangle gives back exactly these points in replay(),
  // although its width is one more than their distance.
  d.box = QRect(from, to);
  d.thickness = thickness;
  current().items.push_back(std::move(d));
}

void RecordingCanvas::fill(const QRect& box, const QColor& colour) {
  Drawn d;
  d.kind = Drawn::Fill;
  d.box = box;
  d.colour = colour;
  current().items.push_back(std::move(d));
}

void RecordingCanvas::picture(const QRect& box, const QString& svgPath) {
  Drawn d;
  d.kind = Drawn::Picture;
  d.box = box;
  d.text = svgPath;
  current().items.push_back(std::move(d));
}

// Here and in find() and items(), at() throws for a page that does not exist.
QStringList RecordingCanvas::texts(int page) const {
  QStringList out;
  for (const Drawn& d : pages_.at(page).items)
    if (d.kind == Drawn::Text) out << d.text;
  return out;
}

// The pointer leads into the stored page, so further drawing may invalidate it.
const Drawn* RecordingCanvas::find(int page, const QString& text) const {
  for (const Drawn& d : pages_.at(page).items)
    if (d.kind == Drawn::Text && d.text == text) return &d;
  return nullptr;
}

std::vector<Drawn> RecordingCanvas::items(int page, Drawn::Kind kind) const {
  std::vector<Drawn> out;
  for (const Drawn& d : pages_.at(page).items)
    if (d.kind == kind) out.push_back(d);
  return out;
}

bool RecordingCanvas::replay(Canvas& to, int first, int last) const {
  // The default -1, or a range past the end, means up to the last page. With no pages the loop
  // does not run, yet the document is begun and ended. The first page is not checked and must be 0
  // or more.
  if (last < 0 || last >= pageCount()) last = pageCount() - 1;
  to.beginDocument(jobName_);
  for (int p = first; p <= last; ++p) {
    to.beginPage();
    for (const Drawn& d : pages_[p].items) {
      switch (d.kind) {
        case Drawn::Text: to.text(d.box, d.text, d.font, d.align); break;
        case Drawn::Line: to.line(d.box.topLeft(), d.box.bottomRight(), d.thickness); break;
        case Drawn::Fill: to.fill(d.box, d.colour); break;
        case Drawn::Picture: to.picture(d.box, d.text); break;
      }
    }
    to.endPage();
  }
  return to.endDocument();
}

}  // namespace t4e::report
