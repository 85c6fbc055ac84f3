#pragma once
#include <QByteArray>
#include <QSizeF>

class QSvgRenderer;

// The vector drawing of a form picture (its lines, boxes and shapes, without its
// texts) as PDF content operators, for the form object every page of a PDF places.
// The SVG renderer paints on a device whose paint engine writes each path it gets
// as PDF path, colour and stroke operators, in points, with the origin at the
// bottom-left corner of a box `size` points large.
namespace t4e::report {

QByteArray pdfDrawing(QSvgRenderer& renderer, const QSizeF& size);

}  // namespace t4e::report
