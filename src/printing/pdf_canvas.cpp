/*
 * Turns drawing calls, given in thousandths of an inch from the page's top, into PDF content
 * streams in points from its bottom-left corner. beginPage() starts an empty buffer, the drawing
 * methods append operators to it, and endPage() writes it out as a stream with its page object.
 * Fonts, faces and pictures are looked up in caches first, so a repeat costs a reference. Shared
 * objects get their numbers in start() and their bodies in endDocument(), once the fonts know
 * which letters were used. The first problem is kept, and no further page starts after it.
 */
#include "printing/pdf_canvas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QSvgRenderer>

#include "printing/form_picture.h"
#include "printing/pdf_form_drawing.h"
#include "records/cp1252.h"

namespace t4e::report {

namespace {

// 1000 units are one inch, or 72 points, so a box at 2500 starts 180 points from the edge.
constexpr double kPointsPerMil = 0.072;
constexpr double kPageHeightPoints = kPageHeight * kPointsPerMil;
constexpr int kMetricsDpi = 1200;  // the resolution the painter's PDF output measured fonts at

// A device that only answers its resolution: fonts are measured on it as on the
// painter's PDF output, so lines get the same ascent and texts the same width.
class MetricsDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return kMetricsDpi;
      case PdmWidth: return kPageWidth * kMetricsDpi / 1000;
      case PdmHeight: return kPageHeight * kMetricsDpi / 1000;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }
};

QPaintDevice* metricsDevice() {
  static MetricsDevice device;
  return &device;
}

// The width the painter aligns a text by: trailing spaces do not count.
QByteArray trimmedEnd(const QByteArray& bytes) {
  // Without trailing spaces the same array goes back, which Qt shares instead of copying. A text
  // of spaces alone becomes empty and measures 0.
  qsizetype n = bytes.size();
  while (n > 0 && bytes[n - 1] == ' ') --n;
  return n == bytes.size() ? bytes : bytes.left(n);
}

}  // namespace

PdfCanvas::PdfCanvas(QIODevice* out) : out_(out) {}

PdfCanvas::~PdfCanvas() = default;

// Runs at the first page, so a document without pages writes nothing. The three numbers are taken
// before their objects can be written, because pages and forms refer to them from the start.
void PdfCanvas::start() {
  file_ = std::make_unique<PdfFile>(out_);
  pagesObject_ = file_->reserve();
  resourcesObject_ = file_->reserve();
  fontsObject_ = file_->reserve();
}

void PdfCanvas::beginPage() {
  // After a problem inPage_ stays false, which turns the drawing calls and endPage() into no-ops.
  if (!problem_.isEmpty() || ended_) return;
  if (!file_) start();
  page_.clear();
  page_.reserve(4096);
  inPage_ = true;
  inText_ = false;
  inRepeated_ = false;
  // A content stream starts without a font, so the first text of the page must set one even if it
  // is the last page's.
  textFont_ = -1;
}

void PdfCanvas::endPage() {
  if (!inPage_) return;
  // While a repeated part is open, page_ holds that part alone. It has to be closed first, so that
  // the held page comes back before the stream is written.
  if (inRepeated_) endRepeated();
  endText();
  inPage_ = false;
  const int contents = file_->reserve(), page = file_->reserve();
  file_->writeStream(contents, {}, page_);
  // The page's size and resources are its parent's, which every page inherits.
  file_->writeObject(page, "<</Type/Page/Parent " + QByteArray::number(pagesObject_) + " 0 R/Contents " +
                               QByteArray::number(contents) + " 0 R>>");
  pageObjects_.push_back(page);
  if (file_->failed() && problem_.isEmpty())
    problem_ = writerText("The output could not be completed.", "La sortie n'a pu être terminée.");
}

bool PdfCanvas::endDocument() {
  if (inPage_) endPage();
  // The report and its output may both end the document: it is written once.
  if (!file_ || ended_ || !problem_.isEmpty()) return problem_.isEmpty();
  // From here a second call returns true without writing, and beginPage() refuses new pages.
  ended_ = true;
  // Fonts can be written now and no earlier: write() embeds the letters marked by use(), and the
  // last page may still have added some. Index 0 is named F1, as text() and placeText() write it.
  QByteArray fonts = "<<";
  for (size_t i = 0; i < fonts_.size(); ++i) {
    fonts_[i]->write(*file_, fontObjects_[i]);
    fonts += "/F" + QByteArray::number(qsizetype(i + 1)) + ' ' + QByteArray::number(fontObjects_[i]) + " 0 R";
  }
  file_->writeObject(fontsObject_, fonts + ">>");
  QByteArray forms;
  for (const Form& f : forms_) forms += '/' + f.name + ' ' + QByteArray::number(f.object) + " 0 R";
  for (size_t i = 0; i < repeatedForms_.size(); ++i)
    forms += "/Rp" + QByteArray::number(qsizetype(i + 1)) + ' ' + QByteArray::number(repeatedForms_[i]) + " 0 R";
  // Pages and repeated parts share this dictionary, so a repeated part can itself place a picture
  // by its Fm name.
  file_->writeObject(resourcesObject_, "<</ProcSet[/PDF/Text]/Font " + QByteArray::number(fontsObject_) +
                                           " 0 R/XObject<<" + forms + ">>>>");
  QByteArray kids;
  kids.reserve(qsizetype(pageObjects_.size()) * 10);
  for (int p : pageObjects_) kids += QByteArray::number(p) + " 0 R ";
  file_->writeObject(pagesObject_, "<</Type/Pages/MediaBox[0 0 612 792]/Resources " +
                                       QByteArray::number(resourcesObject_) + " 0 R/Count " +
                                       QByteArray::number(qsizetype(pageObjects_.size())) + "/Kids[" + kids + "]>>");
  const int catalog = file_->reserve(), info = file_->reserve();
  file_->writeObject(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pagesObject_) + " 0 R>>");
  QByteArray infoBody = "<</Producer ";
  appendString(infoBody, cp1252::encode(QCoreApplication::applicationName()));
  infoBody += "/Creator ";
  appendString(infoBody, cp1252::encode(QCoreApplication::applicationName()));
  infoBody += "/Title ";
  appendString(infoBody, cp1252::encode(title_));
  infoBody += "/CreationDate ";
  appendString(infoBody, "D:" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() + "Z");
  file_->writeObject(info, infoBody + ">>");
  file_->finish(catalog, info);
  if (file_->failed() && problem_.isEmpty())
    problem_ = writerText("The output could not be completed.", "La sortie n'a pu être terminée.");
  return problem_.isEmpty();
}

// Two lookups: by what was asked for, then by the font it resolved to, so that two requests
// answered by one font embed it once. The key leaves out the size, so one entry serves them all.
// Returns -1 when the font cannot be read.
int PdfCanvas::fontFor(const QFont& qfont) {
  const QString asked = PdfFont::requestKey(qfont);
  if (auto it = fontByRequest_.constFind(asked); it != fontByRequest_.constEnd()) return *it;
  auto font = PdfFont::forFont(qfont);
  if (!font) return -1;
  if (auto it = fontByKey_.constFind(font->key()); it != fontByKey_.constEnd()) {
    fontByRequest_.insert(asked, *it);
    return *it;
  }
  if (!file_) start();
  const int index = int(fonts_.size());
  fontByKey_.insert(font->key(), index);
  fontByRequest_.insert(asked, index);
  fonts_.push_back(std::move(font));
  fontObjects_.push_back(file_->reserve());
  return index;
}

const PdfCanvas::Face* PdfCanvas::face(const FontSpec& wanted) {
  // Runs of texts tend to share a font, so the last face is tried before the search.
  if (lastFace_ && lastFace_->wanted == wanted) return lastFace_;
  for (const Face& f : faces_)
    if (f.wanted == wanted) return lastFace_ = &f;
  const QFont qfont = qtFont(wanted);
  const int font = fontFor(qfont);
  if (font < 0) return nullptr;
  // The metrics are in pixels of 1/1200 inch: an ascent of 150 pixels is 150 * 72 / 1200 = 9
  // points.
  faces_.push_back({wanted, font, QFontMetricsF(qfont, metricsDevice()).ascent() * 72.0 / kMetricsDpi});
  return lastFace_ = &faces_.back();
}

// Writes a complete text object with its own font, independent of the state text() tracks. A fresh
// BT starts at the origin, so the one Td is the absolute place.
void PdfCanvas::placeText(QByteArray& to, int font, double points, double x, double y, const QByteArray& bytes) {
  fonts_[font]->use(bytes);
  to += "BT /F";
  to += QByteArray::number(font + 1);
  to += ' ';
  appendNumber(to, points);
  to += " Tf ";
  appendNumber(to, x);
  to += ' ';
  appendNumber(to, y);
  to += " Td ";
  fonts_[font]->appendShow(to, bytes);
  to += " ET\n";
}

void PdfCanvas::text(const QRect& box, const QString& text, const FontSpec& font, Align align) {
  if (!inPage_ || text.isEmpty()) return;
  const Face* f = face(font);
  if (!f) {
    if (problem_.isEmpty())
      problem_ = writerText("The font %1 could not be embedded.", "La police %1 n'a pu être intégrée.").arg(font.family);
    return;
  }
  const QByteArray& bytes = encoded(text);
  double x = box.x() * kPointsPerMil;
  // A box without width has no room to align in, so its text starts at x. Otherwise a 1000 unit
  // box is 72 points wide, and a 50 point text leaves 22: right alignment moves it by 22, centring
  // by 11. Trailing spaces are left out of the measure but still shown.
  if (box.width() > 0 && align != Align::Left) {
    const double room = box.width() * kPointsPerMil - fonts_[f->font]->advance(trimmedEnd(bytes), font.points);
    x += align == Align::Right ? room : room / 2;
  }
  // A run of texts shares one text object: the font is set when it changes (the
  // font is graphics state, kept from one text object to the next), and each line
  // starts by its move from the one before, counted in whole hundredths of a point
  // so that the moves add up to the exact place.
  fonts_[f->font]->use(bytes);
  if (!inText_) {
    page_ += "BT\n";
    inText_ = true;
    // BT puts the text position back at the origin, so the first move of a text object is counted
    // from 0.
    lineX_ = lineY_ = 0;
  }
  if (textFont_ != f->font || textPoints_ != font.points) {
    textFont_ = f->font;
    textPoints_ = font.points;
    page_ += "/F" + QByteArray::number(f->font + 1) + ' ';
    appendNumber(page_, font.points);
    page_ += " Tf\n";
  }
  // With a page height of 792 points, a box at y 1000 and an ascent of 9 put the baseline at 792 -
  // 72 - 9 = 711, held as 71100. A next line at y 1200 gives 69660, and its move is written as
  // -14.4.
  const long long hx = std::llround(x * 100),
                  hy = std::llround((kPageHeightPoints - box.y() * kPointsPerMil - f->ascent) * 100);
  appendNumber(page_, (hx - lineX_) / 100.0);
  page_ += ' ';
  appendNumber(page_, (hy - lineY_) / 100.0);
  page_ += " Td ";
  lineX_ = hx;
  lineY_ = hy;
  fonts_[f->font]->appendShow(page_, bytes);
  page_ += '\n';
}

// The reference points at bytes_, so it holds until the next call.
const QByteArray& PdfCanvas::encoded(const QString& text) {
  bytes_.resize(text.size());
  char* out = bytes_.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    // Printable ASCII and Latin-1 are their own codes in the code page; the rest go by its table.
    if (u < 0x20 || (u > 0x7E && u < 0xA0) || u > 0xFF) {
      // One such character, for instance the euro sign, has the whole text encoded again,
      // replacing the bytes copied so far.
      bytes_ = cp1252::encode(text);
      break;
    }
    out[i] = char(u);
  }
  return bytes_;
}

// Paths, q / Q and Do are not allowed inside a text object, so the methods that write them call
// this first. textFont_ is kept, since ET does not undo the font.
void PdfCanvas::endText() {
  if (!inText_) return;
  page_ += "ET\n";
  inText_ = false;
}

void PdfCanvas::line(const QPoint& from, const QPoint& to, int thickness) {
  if (!inPage_) return;
  endText();
  page_ += "q 0 J ";
  // A line is at least one pixel of the 1200 dpi output wide: thickness 0 gives 1000 / 1200 units,
  // or 0.06 points. Thickness 10 gives 0.72.
  appendNumber(page_, std::max(1000.0 / kMetricsDpi, double(thickness)) * kPointsPerMil);
  page_ += " w ";
  appendNumber(page_, from.x() * kPointsPerMil);
  page_ += ' ';
  appendNumber(page_, kPageHeightPoints - from.y() * kPointsPerMil);
  page_ += " m ";
  appendNumber(page_, to.x() * kPointsPerMil);
  page_ += ' ';
  appendNumber(page_, kPageHeightPoints - to.y() * kPointsPerMil);
  page_ += " l S Q\n";
}

void PdfCanvas::fill(const QRect& box, const QColor& colour) {
  if (!inPage_) return;
  endText();
  // Its colour inside q ... Q: the fill colour of the page stays black, the texts'.
  page_ += "q ";
  // Equal components are written as one grey number, which is shorter than three.
  if (colour.red() == colour.green() && colour.green() == colour.blue()) {
    appendNumber(page_, colour.redF());
    page_ += " g ";
  } else {
    appendRgb(page_, colour);
    page_ += " rg ";
  }
  appendNumber(page_, box.x() * kPointsPerMil);
  page_ += ' ';
  // A PDF rectangle starts at its lower corner and grows upwards, hence the box's bottom edge.
  appendNumber(page_, kPageHeightPoints - (box.y() + box.height()) * kPointsPerMil);
  page_ += ' ';
  appendNumber(page_, box.width() * kPointsPerMil);
  page_ += ' ';
  appendNumber(page_, box.height() * kPointsPerMil);
  page_ += " re f Q\n";
}

// The size is part of the match because the content is drawn at it: one picture in two sizes makes
// two objects. The pointer returned lies in a vector and holds until the next form is added.
const PdfCanvas::Form* PdfCanvas::form(const QString& path, const QSize& size) {
  for (const Form& f : forms_)
    if (f.path == path && f.size == size) return &f;
  const auto picture = FormPicture::load(path);
  if (!picture) return nullptr;
  QSvgRenderer renderer(picture->drawing());
  if (!renderer.isValid()) return nullptr;
  const QSizeF points(size.width() * kPointsPerMil, size.height() * kPointsPerMil);
  QByteArray content = pdfDrawing(renderer, points);
  // The captions, as FormPicture::draw places them: each at its baseline, the
  // anchor measured on the painter's resolution.
  const QRectF view = picture->viewBox();
  // Width and height scale separately, and captions take the vertical scale for their size: a view
  // 100 high drawn 200 points high turns size 5 into 10 points.
  const double sx = points.width() / view.width(), sy = points.height() / view.height();
  QColor colour = Qt::black;
  for (const FormPicture::Text& t : picture->texts()) {
    QFont qfont(t.family);
    qfont.setPointSizeF(t.size * sy);
    qfont.setBold(t.bold);
    qfont.setItalic(t.italic);
    const int font = fontFor(qfont);
    if (font < 0) return nullptr;
    double x = (t.baseline.x() - view.left()) * sx;
    // The x given is the start of the text for a negative anchor, its middle for 0 and its end
    // otherwise: a 40 point caption at x 100 starts at 100, 80 or 60.
    if (t.anchor >= 0) {
      const double width = QFontMetricsF(qfont, metricsDevice()).horizontalAdvance(t.text) * 72.0 / kMetricsDpi;
      x -= t.anchor == 0 ? width / 2 : width;
    }
    if (t.colour != colour) {
      colour = t.colour;
      appendRgb(content, colour);
      content += " rg\n";
    }
    placeText(content, font, t.size * sy, x, points.height() - (t.baseline.y() - view.top()) * sy, cp1252::encode(t.text));
  }
  Form f{path, size, "Fm" + QByteArray::number(qsizetype(forms_.size() + 1)), file_->reserve()};
  QByteArray dict = "/Type/XObject/Subtype/Form/BBox[0 0 ";
  appendNumber(dict, points.width());
  dict += ' ';
  appendNumber(dict, points.height());
  // The form names the shared font dictionary by number. Its body follows in endDocument(), with
  // the fonts added up to then.
  dict += "]/Resources<</ProcSet[/PDF/Text]/Font " + QByteArray::number(fontsObject_) + " 0 R>>";
  file_->writeStream(f.object, dict, content);
  forms_.push_back(f);
  return &forms_.back();
}

void PdfCanvas::picture(const QRect& box, const QString& svgPath) {
  if (!inPage_) return;
  const Form* f = form(svgPath, box.size());
  if (!f) {
    if (problem_.isEmpty())
      problem_ = writerText("The form picture %1 could not be drawn.", "L'image du formulaire %1 n'a pu être dessinée.").arg(svgPath);
    return;
  }
  endText();
  // The form was drawn at the box's size with its origin at the bottom left, so the matrix moves
  // it and does not scale.
  page_ += "q 1 0 0 1 ";
  appendNumber(page_, box.x() * kPointsPerMil);
  page_ += ' ';
  appendNumber(page_, kPageHeightPoints - (box.y() + box.height()) * kPointsPerMil);
  page_ += " cm /" + f->name + " Do Q\n";
}

void PdfCanvas::placeForm(const QByteArray& name) { page_ += '/' + name + " Do\n"; }

void PdfCanvas::beginRepeated() {
  if (!inPage_ || inRepeated_) return;
  // The open text object must end in the page's own content, so that the part starts with its own
  // BT and can stand alone as a form.
  endText();
  inRepeated_ = true;
  heldPage_ = std::move(page_);
  page_ = QByteArray();
  heldFont_ = textFont_;
  heldPoints_ = textPoints_;
  // It also keeps the part's bytes from depending on the font the page used before, so equal parts
  // compare equal.
  textFont_ = -1;  // a form sets its own font
}

// A part A goes into page 1's content, becomes form Rp1 on page 2 and is placed by name on page 3.
// If page 4 draws B, B is written in full while A stays known, so a page 5 with A places Rp1
// again. A second B makes Rp2, and A is then forgotten.
void PdfCanvas::endRepeated() {
  if (!inRepeated_) return;
  // Must come before page_ is moved away, so that the ET lands in the part.
  endText();
  inRepeated_ = false;
  QByteArray part = std::move(page_);
  page_ = std::move(heldPage_);
  heldPage_ = QByteArray();
  if (part.isEmpty()) {
    textFont_ = heldFont_;
    textPoints_ = heldPoints_;
    return;
  }
  if (!repeatedName_.isEmpty() && part == repeatedContent_) {
    textFont_ = heldFont_;  // the form's state ends with it
    textPoints_ = heldPoints_;
    placeForm(repeatedName_);
    return;
  }
  if (part == lastRepeated_) {
    // The page's whole area, in the page's own coordinates; its resources are the pages'.
    const int object = file_->reserve();
    file_->writeStream(object,
                       "/Type/XObject/Subtype/Form/BBox[0 0 612 792]/Resources " +
                           QByteArray::number(resourcesObject_) + " 0 R",
                       part);
    repeatedForms_.push_back(object);
    repeatedContent_ = std::move(part);
    repeatedName_ = "Rp" + QByteArray::number(qsizetype(repeatedForms_.size()));
    // The part is now known as repeatedContent_, which is compared first.
    lastRepeated_.clear();
    textFont_ = heldFont_;
    textPoints_ = heldPoints_;
    placeForm(repeatedName_);
    return;
  }
  // Drawn in the page's own content: the page's text state is the part's.
  page_ += part;
  lastRepeated_ = std::move(part);
}

}  // namespace t4e::report
