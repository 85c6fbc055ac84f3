#pragma once
#include <QStringList>
#include <vector>

#include "printing/report_canvas.h"

// A canvas that keeps what was drawn where, page by page. It holds the pages a
// preview shows before they are printed, and lets tests check a layout without
// eyes. replay() draws the kept pages on another canvas.
namespace t4e::report {

struct Drawn {
  enum Kind { Text, Line, Fill, Picture };
  Kind kind = Text;
  QRect box;         // text, fill, picture; a line runs from box.topLeft() to box.bottomRight()
  QString text;      // text; the SVG path of a picture
  FontSpec font;
  Align align = Align::Left;
  QColor colour;     // fill
  int thickness = 0; // line
};

struct RecordedPage {
  std::vector<Drawn> items;
};

class RecordingCanvas : public Canvas {
 public:
  void beginDocument(const QString& jobName) override { jobName_ = jobName; }
  void setTitle(const QString& title) override { title_ = title; }
  void beginPage() override;
  void endPage() override {}
  void text(const QRect& box, const QString& text, const FontSpec& font, Align align) override;
  void line(const QPoint& from, const QPoint& to, int thickness) override;
  void fill(const QRect& box, const QColor& colour) override;
  void picture(const QRect& box, const QString& svgPath) override;

  const QString& jobName() const { return jobName_; }
  // The title the report gave itself; the job name when it gave none.
  QString title() const { return title_.isEmpty() ? jobName_ : title_; }
  const std::vector<RecordedPage>& pages() const { return pages_; }
  int pageCount() const { return int(pages_.size()); }
  // The texts of a page (0-based) in drawing order.
  QStringList texts(int page) const;
  // The first text item of the page that reads exactly `text`, or nullptr.
  const Drawn* find(int page, const QString& text) const;
  // Every item of one kind on a page.
  std::vector<Drawn> items(int page, Drawn::Kind kind) const;

  // Draws the kept pages (all, or the range first..last, 0-based) on another canvas.
  bool replay(Canvas& to, int first = 0, int last = -1) const;

 private:
  RecordedPage& current();
  QString jobName_;
  QString title_;
  std::vector<RecordedPage> pages_;
};

}  // namespace t4e::report
