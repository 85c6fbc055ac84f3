#pragma once
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "printing/pdf_file.h"
#include "printing/pdf_font.h"
#include "printing/report_canvas.h"

// A canvas that writes the PDF itself: each page's content stream holds only the
// page's own texts, lines and boxes; a form picture goes into the file once, as a
// form object (its drawing and its captions) that every page placing it names; the
// fonts are embedded once, holding the letters the document used. Texts stay text
// in the fonts Qt resolves for the report's families, placed where the painter
// would place them: the top of the line at the box's top, the same alignment.
// Pages are written as they end; only the object offsets stay in memory.
namespace t4e::report {

class PdfCanvas : public Canvas {
 public:
  explicit PdfCanvas(QIODevice* out);
  ~PdfCanvas() override;

  void beginDocument(const QString& jobName) override { title_ = jobName; }
  void beginPage() override;
  void endPage() override;
  bool endDocument() override;
  void text(const QRect& box, const QString& text, const FontSpec& font, Align align) override;
  void line(const QPoint& from, const QPoint& to, int thickness) override;
  void fill(const QRect& box, const QColor& colour) override;
  void picture(const QRect& box, const QString& svgPath) override;
  // A part drawn alike on consecutive pages goes into the file once, as a form
  // object: the first page holds it in its own content; when the next page draws
  // the same bytes, they become a form that it and the pages after it place.
  void beginRepeated() override;
  void endRepeated() override;

  int pages() const { return int(pageObjects_.size()); }
  // Why the output failed (the file could not be written, a picture is missing), or empty.
  const QString& problem() const { return problem_; }

 private:
  struct Face {
    FontSpec wanted;
    int font = 0;          // index in fonts_
    double ascent = 0;     // points from the line's top to the baseline
  };
  struct Form {
    QString path;
    QSize size;
    QByteArray name;  // resource name
    int object = 0;
  };
  const Face* face(const FontSpec& wanted);
  int fontFor(const QFont& qfont);
  // Text at a baseline, in points from the page's bottom-left corner.
  void placeText(QByteArray& to, int font, double points, double x, double y, const QByteArray& bytes);
  const Form* form(const QString& path, const QSize& size);
  // The text's Windows-1252 bytes, in a buffer reused from one text to the next.
  const QByteArray& encoded(const QString& text);
  void start();
  void endText();
  void placeForm(const QByteArray& name);

  QIODevice* out_;
  std::unique_ptr<PdfFile> file_;
  QString title_;
  QByteArray page_;
  QByteArray bytes_;  // encoded()
  bool inPage_ = false;
  bool ended_ = false;
  bool inText_ = false;          // the page's text object is open
  int textFont_ = -1;            // its font and size
  double textPoints_ = 0;
  long long lineX_ = 0, lineY_ = 0;  // its line's start, in hundredths of a point
  std::vector<int> pageObjects_;
  int pagesObject_ = 0, resourcesObject_ = 0, fontsObject_ = 0;
  std::vector<std::unique_ptr<PdfFont>> fonts_;
  std::vector<int> fontObjects_;
  QHash<QString, int> fontByKey_;      // by the font file
  QHash<QString, int> fontByRequest_;  // by what was asked for (PdfFont::requestKey)
  std::deque<Face> faces_;  // addresses stay put
  const Face* lastFace_ = nullptr;
  std::vector<Form> forms_;
  // The repeated part being drawn: the page's content so far is held aside, with
  // its text state (a part placed as a form leaves the page's state as it was).
  bool inRepeated_ = false;
  QByteArray heldPage_;
  int heldFont_ = -1;
  double heldPoints_ = 0;
  QByteArray lastRepeated_;     // the last part written in a page's own content
  QByteArray repeatedContent_;  // the part last made a form, and its name
  QByteArray repeatedName_;
  std::vector<int> repeatedForms_;  // the objects of the parts made forms, named Rp1, Rp2...
  QString problem_;
};

}  // namespace t4e::report
