/*
 * Draws report pages with one QPainter on the given device, turning thousandths of an inch into
 * device pixels. The first beginPage starts the painter and fixes the scale and origin that the
 * drawing methods use; without an active painter they do nothing. The first failure stays in
 * problem_, stops further pages from starting and makes endDocument return false.
 */
#include "printing/report_canvas.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "printing/form_picture.h"
#include "records/file_messages.h"

namespace t4e::report {

QFont qtFont(const FontSpec& font) {
  QFont f(font.family);
  f.setPointSizeF(font.points);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

namespace {

Qt::Alignment qtAlign(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

QString writerText(const char* english, const char* french) {
  return QString::fromUtf8(isFrench(-1) ? french : english);
}

PainterCanvas::PainterCanvas(QPaintDevice* device) : device_(device) {}

PainterCanvas::~PainterCanvas() {
  // Covers a document dropped without endDocument(), while the device is still needed by the
  // painter.
  if (painter_ && painter_->isActive()) painter_->end();
}

void PainterCanvas::beginDocument(const QString& jobName) {
  if (auto* pdf = dynamic_cast<QPdfWriter*>(device_)) {
    pdf->setTitle(jobName);
    pdf->setCreator(QCoreApplication::applicationName());
  }
}

void PainterCanvas::beginPage() {
  if (!problem_.isEmpty()) return;
  auto* paged = dynamic_cast<QPagedPaintDevice*>(device_);
  // Starting the painter already opens the first page, so newPage() is for later ones.
  if (pages_ == 0) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
      problem_ = writerText("The output could not be started.", "La sortie n'a pu commencer.");
      return;
    }
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    // At 600 dots per inch this is 0.6 pixels per thousandth.
    scale_ = device_->logicalDpiX() / 1000.0;
    if (paged) {
      const QPageLayout layout = paged->pageLayout();
      const QRect paint = layout.paintRectPixels(device_->logicalDpiX());
      // The painter's zero is the corner of the printable area, so the paper's corner is negative:
      // a margin of 150 pixels gives -150, and at 600 dots per inch a box at 250 lands on 0.
      origin_ = QPointF(-paint.left(), -paint.top());
    }
  } else if (paged) {
    if (!paged->newPage()) problem_ = writerText("A new page could not be started.", "Une nouvelle page n'a pu commencer.");
  }
  ++pages_;
  // Makes the first text of each page set its font again.
  font_.reset();
}

void PainterCanvas::endPage() {}

bool PainterCanvas::endDocument() {
  // The test of problem_ comes last so that the painter is ended even after an earlier failure,
  // whose message is then kept.
  if (painter_ && painter_->isActive() && !painter_->end() && problem_.isEmpty())
    problem_ = writerText("The output could not be completed.", "La sortie n'a pu être terminée.");
  return problem_.isEmpty();
}

QRectF PainterCanvas::toDevice(const QRect& box) const {
  return QRectF(origin_.x() + box.x() * scale_, origin_.y() + box.y() * scale_,
                box.width() * scale_, box.height() * scale_);
}

QPointF PainterCanvas::toDevice(const QPoint& p) const {
  return QPointF(origin_.x() + p.x() * scale_, origin_.y() + p.y() * scale_);
}

void PainterCanvas::text(const QRect& box, const QString& text, const FontSpec& font, Align align) {
  if (!painter_ || !painter_->isActive() || text.isEmpty()) return;
  if (!font_ || !(*font_ == font)) {
    const QFont f = qtFont(font);
    painter_->setFont(f);
    // Measured for this device, so the height is in the same pixels as the text box.
    lineHeight_ = QFontMetricsF(f, device_).height();
    font_ = font;
  }
  painter_->setPen(Qt::black);
  QRectF r = toDevice(box);
  // Without a width there is nothing to centre or right-align in, so the box becomes two pages
  // wide and left-aligned.
  if (box.width() <= 0) {
    r.setWidth(kPageWidth * 2 * scale_);
    align = Align::Left;
  }
  if (box.height() <= 0) r.setHeight(lineHeight_);
  painter_->drawText(r, int(qtAlign(align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), text);
}

void PainterCanvas::line(const QPoint& from, const QPoint& to, int thickness) {
  if (!painter_ || !painter_->isActive()) return;
  QPen pen(Qt::black);
  // Never thinner than one pixel: a thickness of 10 is 6 pixels at 600 dots per inch, but 0.72 at
  // 72, which is raised to 1.
  pen.setWidthF(qMax(1.0, thickness * scale_));
  pen.setCapStyle(Qt::FlatCap);
  painter_->setPen(pen);
  painter_->drawLine(toDevice(from), toDevice(to));
}

void PainterCanvas::fill(const QRect& box, const QColor& colour) {
  if (!painter_ || !painter_->isActive()) return;
  painter_->fillRect(toDevice(box), colour);
}

void PainterCanvas::picture(const QRect& box, const QString& svgPath) {
  if (!painter_ || !painter_->isActive()) return;
  // Each picture is loaded once per path and reused on later pages; a failed load leaves the entry
  // empty, so the next call tries again.
  auto& picture = pictures_[svgPath];
  if (!picture) picture = FormPicture::load(svgPath);
  if (!picture) {
    if (problem_.isEmpty())
      problem_ = writerText("The form picture %1 could not be drawn.", "L'image du formulaire %1 n'a pu être dessinée.").arg(svgPath);
    return;
  }
  picture->draw(*painter_, toDevice(box));
}

}  // namespace t4e::report
