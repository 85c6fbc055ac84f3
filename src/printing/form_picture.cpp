/*
 * Splits an SVG into a drawing without its text elements and a list of styled, placed texts, then
 * paints the two together. fromSvg makes both in one pass over the XML, with a stack that carries
 * inherited styles down to each text. load keeps finished pictures by path, and draw maps both
 * parts onto the same target through the view box, so that drawing and texts stay aligned.
 */
#include "printing/form_picture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <mutex>

#include "shell/shared_files.h"

namespace t4e::report {

namespace {

// What a text takes from the elements around it.
struct Inherited {
  QString family = QStringLiteral("Arial");
  double size = 16;
  bool bold = false;
  bool italic = false;
  int anchor = -1;
  QColor colour = Qt::black;
  QPointF offset;  // the translations of the groups around it
};

// `in` is a copy of the surrounding element's values, so an attribute overrides its own value here
// and leaves the parent's intact for the next child. Translations add up instead: (10, 20) inside
// (5, 5) gives (15, 25).
Inherited inherit(Inherited in, const QXmlStreamAttributes& a) {
  if (a.hasAttribute("transform")) {
    static const QRegularExpression translate(R"(^\s*translate\(\s*([-+0-9.eE]+)[\s,]*([-+0-9.eE]*)\s*\)\s*$)");
    const auto m = translate.match(a.value("transform"));
    if (m.hasMatch()) in.offset += QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  if (a.hasAttribute("font-family")) in.family = a.value("font-family").toString().section(',', 0, 0).remove('\'').trimmed();
  if (a.hasAttribute("font-size")) in.size = a.value("font-size").toDouble();
  if (a.hasAttribute("font-weight")) {
    const auto w = a.value("font-weight");
    in.bold = w == u"bold" || w == u"bolder" || w.toInt() >= 600;
  }
  if (a.hasAttribute("font-style")) in.italic = a.value("font-style") != u"normal";
  if (a.hasAttribute("text-anchor")) {
    const auto t = a.value("text-anchor");
    in.anchor = t == u"middle" ? 0 : t == u"end" ? 1 : -1;
  }
  if (a.hasAttribute("fill")) {
    const QColor c(a.value("fill").toString());
    if (c.isValid()) in.colour = c;
  }
  return in;
}

QRectF parseViewBox(const QXmlStreamAttributes& a) {
  // Commas and blanks both separate the numbers, so "0,0,612,792" and "0 0 612 792" read alike.
  // Without exactly four parts the width and height are used, from the origin.
  const QStringList v = a.value("viewBox").toString().simplified().replace(',', ' ').split(' ', Qt::SkipEmptyParts);
  if (v.size() == 4) return QRectF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble());
  return QRectF(0, 0, a.value("width").toDouble(), a.value("height").toDouble());
}

}  // namespace

std::shared_ptr<const FormPicture> FormPicture::fromSvg(const QByteArray& svg) {
  std::shared_ptr<FormPicture> picture(new FormPicture);
  QXmlStreamReader in(svg);
  QXmlStreamWriter out(&picture->drawing_);
  // The bottom entry holds the defaults and belongs to no element, so back() is valid from the
  // start and a size of 1 marks the root element.
  std::vector<Inherited> stack{Inherited()};
  int skipping = 0;  // depth inside a <text> being taken out
  Text current;
  while (!in.atEnd()) {
    const auto token = in.readNext();
    if (skipping > 0) {
      // A nested tspan raises the depth from 1 to 2 and its end brings it back to 1, so its
      // characters join the same text; only the end of the text element reaches 0 and stores it.
      if (token == QXmlStreamReader::StartElement) ++skipping;
      else if (token == QXmlStreamReader::Characters) current.text += in.text();
      else if (token == QXmlStreamReader::EndElement && --skipping == 0) {
        current.text = current.text.simplified();
        if (!current.text.isEmpty()) picture->texts_.push_back(current);
      }
      continue;
    }
    switch (token) {
      case QXmlStreamReader::StartDocument: out.writeStartDocument(); break;
      case QXmlStreamReader::EndDocument: out.writeEndDocument(); break;
      case QXmlStreamReader::StartElement: {
        const Inherited here = inherit(stack.back(), in.attributes());
        if (in.name() == u"svg" && stack.size() == 1) picture->viewBox_ = parseViewBox(in.attributes());
        if (in.name() == u"text") {
          skipping = 1;
          current = Text{{}, here.offset + QPointF(in.attributes().value("x").toDouble(), in.attributes().value("y").toDouble()),
                         here.family, here.size, here.bold, here.italic, here.anchor, here.colour};
          // No style is pushed and no start tag written, because the matching end tag is consumed
          // by the skipping branch; stack and output stay balanced.
          break;
        }
        stack.push_back(here);
        out.writeStartElement(in.qualifiedName().toString());
        // The reader does not list namespace declarations among the attributes; left out, prefixed
        // names in the copy would have no namespace.
        for (const QXmlStreamNamespaceDeclaration& d : in.namespaceDeclarations())
          out.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : "xmlns:" + d.prefix().toString(),
                             d.namespaceUri().toString());
        for (const QXmlStreamAttribute& a : in.attributes()) out.writeAttribute(a.qualifiedName().toString(), a.value().toString());
        break;
      }
      case QXmlStreamReader::EndElement:
        stack.pop_back();
        out.writeEndElement();
        break;
      case QXmlStreamReader::Characters:
        if (!in.isWhitespace()) out.writeCharacters(in.text().toString());
        break;
      default: break;
    }
  }
  // A parse error also ends the loop, so it is checked here. An empty view box is refused because
  // draw divides by its width and height.
  if (in.hasError() || picture->viewBox_.isEmpty()) return nullptr;
  picture->renderer_ = std::make_shared<QSvgRenderer>(picture->drawing_);
  if (!picture->renderer_->isValid()) return nullptr;
  return picture;
}

std::shared_ptr<const FormPicture> FormPicture::load(const QString& path) {
  static std::mutex lock;
  static QHash<QString, std::shared_ptr<const FormPicture>> loaded;
  // Held through reading and parsing, so threads that ask for the same new path load it once.
  std::lock_guard<std::mutex> guard(lock);
  if (auto it = loaded.constFind(path); it != loaded.constEnd()) return *it;
  QFile f(sharedFile(path));
  std::shared_ptr<const FormPicture> picture;
  if (f.open(QIODevice::ReadOnly)) picture = fromSvg(f.readAll());
  // A failure is not remembered, so a later call tries the file again.
  if (picture) loaded.insert(path, picture);
  return picture;
}

void FormPicture::draw(QPainter& painter, const QRectF& target) const {
  renderer_->render(&painter, target);
  const double sx = target.width() / viewBox_.width();
  const double sy = target.height() / viewBox_.height();
  // Converts device units to points: a text of size 10 at scale 2 is 20 units high, which at 144
  // dpi makes 10 points.
  const double dpi = painter.device()->logicalDpiY();
  painter.save();
  for (const Text& t : texts_) {
    QFont font(t.family);
    // The size in points on the device, so the text is drawn without a transform.
    font.setPointSizeF(t.size * sy * 72.0 / dpi);
    font.setBold(t.bold);
    font.setItalic(t.italic);
    painter.setFont(font);
    painter.setPen(t.colour);
    QPointF at(target.left() + (t.baseline.x() - viewBox_.left()) * sx,
               target.top() + (t.baseline.y() - viewBox_.top()) * sy);
    if (t.anchor >= 0) {
      // Measured for this device, so the width is in the same units as `at`. With a width of 80
      // and x at 300, a middle anchor starts at 260 and an end anchor at 220.
      const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(t.text);
      at.rx() -= t.anchor == 0 ? width / 2 : width;
    }
    painter.drawText(at, t.text);
  }
  painter.restore();
}

}  // namespace t4e::report
