/*
 * Captures what the SVG renderer paints as a string of PDF operators. pdfDrawing opens a painter
 * on a PdfPathDevice, which hands Qt its PdfPathEngine, and each path or polygon that arrives is
 * appended to the engine's content. updateState keeps the latest pen, brush and transform for
 * paint to use, so state has to arrive before the shape it applies to.
 */
#include "printing/pdf_form_drawing.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>

#include "printing/pdf_file.h"

namespace t4e::report {

namespace {

class PdfPathEngine : public QPaintEngine {
 public:
  // AllFeatures makes QPainter pass shapes on untransformed instead of emulating anything, so
  // paint() has to apply the transform itself.
  explicit PdfPathEngine(double height) : QPaintEngine(QPaintEngine::AllFeatures), height_(height) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override {
    const auto dirty = state.state();
    if (dirty & DirtyPen) pen_ = state.pen();
    if (dirty & DirtyBrush) brush_ = state.brush();
    if (dirty & DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath& path) override {
    paint(path, path.fillRule() == Qt::OddEvenFill, brush_.style() != Qt::NoBrush);
  }
  // An open polyline is neither closed nor filled, even with a brush set. The base class turns
  // lines and rectangles into drawPath or drawPolygon calls, so they need no override.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 2) return;
    QPainterPath path(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode != PolylineMode) path.closeSubpath();
    paint(path, mode == OddEvenMode, mode != PolylineMode && brush_.style() != Qt::NoBrush);
  }

  QByteArray content;

 private:
  // Flips y, since PDF counts upwards: in a box 100 high, y 10 becomes 90.
  void point(const QPointF& p) {
    appendNumber(content, p.x());
    content += ' ';
    appendNumber(content, height_ - p.y());
    content += ' ';
  }
  void paint(const QPainterPath& logical, bool oddEven, bool filled) {
    const bool stroked = pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush;
    // Past this check at least one of the two holds, which the final choice of operator relies on.
    if (!filled && !stroked) return;
    const QPainterPath path = transform_.map(logical);
    // The q and Q pair keeps this path's colours, width, caps and joins from reaching the next
    // one.
    content += "q ";
    if (filled) {
      appendRgb(content, brush_.color());
      content += " rg ";
    }
    if (stroked) {
      appendRgb(content, pen_.color());
      content += " RG ";
      // The coordinates are already mapped, so the width needs its own scaling by the mean factor:
      // scaling by 2 and 8 gives a determinant of 16 and a factor of 4. A cosmetic pen ignores it
      // but is at least 1 wide.
      const double scale = std::sqrt(std::abs(transform_.determinant()));
      appendNumber(content, pen_.isCosmetic() ? std::max(pen_.widthF(), 1.0) : pen_.widthF() * scale);
      content += " w ";
      content += pen_.capStyle() == Qt::RoundCap ? "1 J " : pen_.capStyle() == Qt::SquareCap ? "2 J " : "0 J ";
      content += pen_.joinStyle() == Qt::RoundJoin ? "1 j " : pen_.joinStyle() == Qt::BevelJoin ? "2 j " : "0 j ";
    }
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      if (e.isMoveTo()) {
        point(e);
        content += "m ";
      } else if (e.isLineTo()) {
        point(e);
        content += "l ";
      } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
        // Qt stores a cubic as three elements, two control points and the end point, in the order
        // "c" takes them; the other two are skipped afterwards.
        point(e);
        point(path.elementAt(i + 1));
        point(path.elementAt(i + 2));
        content += "c ";
        i += 2;
      }
    }
    // The star selects the even-odd rule instead of nonzero winding.
    if (filled && stroked) content += oddEven ? "B*" : "B";
    else if (filled) content += oddEven ? "f*" : "f";
    else content += "S";
    content += " Q\n";
  }

  double height_;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
};

class PdfPathDevice : public QPaintDevice {
 public:
  explicit PdfPathDevice(const QSizeF& size) : size_(size), engine_(size.height()) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  QByteArray content() const { return engine_.content; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return int(std::ceil(size_.width()));
      case PdmHeight: return int(std::ceil(size_.height()));
      case PdmWidthMM: return int(size_.width() * 25.4 / 72);
      case PdmHeightMM: return int(size_.height() * 25.4 / 72);
      // At 72 dots per inch one device unit is one point, so the renderer's coordinates need no
      // further conversion.
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSizeF size_;
  // Mutable because Qt's paintEngine() is const but returns an engine that painting changes.
  mutable PdfPathEngine engine_;
};

}  // namespace

QByteArray pdfDrawing(QSvgRenderer& renderer, const QSizeF& size) {
  PdfPathDevice device(size);
  {
    // The inner block ends the painter before the content is read and before the device goes away.
    QPainter painter(&device);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
  }
  return device.content();
}

}  // namespace t4e::report
