#pragma once
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QSvgRenderer;

// A form picture (an SVG of resources/forms/) ready to draw under a report's data.
// The SVG renderer turns every text of a picture into letter outlines, which makes
// a one-page PDF a megabyte and its letters unsearchable; so the picture's texts are
// taken out of the SVG when it is loaded and drawn as real text in the PDF's
// embedded fonts, over the rest of the drawing, which the renderer draws as vectors.
//
// Texts handled: <text> with x, y, font-family, font-size, font-weight, font-style,
// text-anchor and fill, on the element or inherited from the <svg> and <g> around
// it, and the translations of those groups (other transforms are not used on texts). Loaded once per path and shared, read-only, between threads.
namespace t4e::report {

class FormPicture {
 public:
  struct Text {
    QString text;
    QPointF baseline;     // in the picture's own units (its viewBox)
    QString family;
    double size = 10;     // in the picture's units
    bool bold = false;
    bool italic = false;
    int anchor = 0;       // -1 start, 0 middle, 1 end (SVG text-anchor)
    QColor colour = Qt::black;
  };

  // The picture at `path` ("forms/T619.svg", a shared file), loaded on first use; nullptr when it
  // cannot be read or is not an SVG.
  static std::shared_ptr<const FormPicture> load(const QString& path);
  // From the SVG's bytes (tests).
  static std::shared_ptr<const FormPicture> fromSvg(const QByteArray& svg);

  // Draws the picture scaled into `target` (device coordinates of the painter).
  void draw(QPainter& painter, const QRectF& target) const;

  const std::vector<Text>& texts() const { return texts_; }
  QRectF viewBox() const { return viewBox_; }
  // The SVG without its texts, as the renderer draws it.
  const QByteArray& drawing() const { return drawing_; }

 private:
  FormPicture() = default;
  std::vector<Text> texts_;
  QRectF viewBox_;
  QByteArray drawing_;
  std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace t4e::report
