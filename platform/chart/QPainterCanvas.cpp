/*
 * Draws chart primitives through a borrowed QPainter, which must outlive the canvas. The pen from
 * SetPen stays in the painter for later Line, Polyline and Rectangle calls, while the font stays
 * in the canvas and reaches the painter only inside Text. Drawing and TextSize both measure with
 * MeasureChartText, so a layout made with the same ChartFont gets the same text boxes.
 */
#include "platform/chart/QPainterCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

Qt::PenStyle QtStyle(TPenStyle style) {
    switch (style) {
    case TPenStyle::Solid:
        return Qt::SolidLine;
    case TPenStyle::Dash:
        return Qt::DashLine;
    case TPenStyle::Dot:
        return Qt::DotLine;
    case TPenStyle::DashDot:
        return Qt::DashDotLine;
    case TPenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    }
    // Reached only by a value outside the cases above.
    return Qt::SolidLine;
}

// The top-left corner of a box of size placed against anchor.
QPointF BoxOrigin(QPointF anchor, QSizeF size, THAlign h, TVAlign v) {
    // With anchor (100, 50), size 40 x 10, Center and Bottom, the origin is (80, 40): the anchor
    // ends up in the middle of the bottom edge.
    double x = anchor.x();
    double y = anchor.y();
    if (h == THAlign::Center) x -= size.width() / 2;
    if (h == THAlign::Right) x -= size.width();
    if (v == TVAlign::Center) y -= size.height() / 2;
    if (v == TVAlign::Bottom) y -= size.height();
    return {x, y};
}

} // namespace

QString ChartFontFamily() {
    return QStringLiteral("Arial");
}

QFont ChartFont(double pixelHeight, bool bold) {
    QFont font(ChartFontFamily());
    // A QFont needs a pixel size above zero, so 0.4 becomes 1, not 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelHeight))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QSizeF MeasureChartText(const QFont& font, const QString& text) {
    QFontMetricsF metrics(font);
    // The height comes from the font alone, so texts of one font line up whatever letters they
    // hold.
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter), font_(ChartFont(12, false)) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QPainterCanvas::FillRect(const QRectF& rect, const QColor& color) {
    painter_.fillRect(rect, color);
}

void QPainterCanvas::SetPen(const QColor& color, double width, TPenStyle style) {
    QPen pen(color, width, QtStyle(style), Qt::FlatCap, Qt::RoundJoin);
    painter_.setPen(pen);
    // Without this, Rectangle would also fill its inside with whatever brush the painter holds.
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::Line(QPointF a, QPointF b) {
    painter_.drawLine(a, b);
}

void QPainterCanvas::Polyline(const std::vector<QPointF>& points) {
    if (points.size() >= 2) painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void QPainterCanvas::Rectangle(const QRectF& rect) {
    painter_.drawRect(rect);
}

void QPainterCanvas::SetFont(double pixelHeight, bool bold) {
    font_ = ChartFont(pixelHeight, bold);
}

void QPainterCanvas::Text(QPointF anchor, const QString& text, THAlign h, TVAlign v, const QColor& color,
                          bool vertical) {
    // Keeps the text colour, font and rotation from leaking into the pen and coordinates that
    // later lines use.
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(color);
    const QSizeF size = MeasureChartText(font_, text);
    // drawText takes a baseline position, so the ascent leads down to it from the top of the box.
    const double ascent = QFontMetricsF(font_).ascent();
    if (vertical) {
        // Turned a quarter anticlockwise: the box's width runs up the page.
        painter_.translate(anchor);
        // Translating first makes the anchor the pivot. The alignments then act on the turned
        // axes: Right ends the text at the anchor from below, and Bottom puts the box to its left.
        painter_.rotate(-90.0);
        const QPointF origin = BoxOrigin({0, 0}, size, h, v);
        painter_.drawText(QPointF(origin.x(), origin.y() + ascent), text);
    } else {
        const QPointF origin = BoxOrigin(anchor, size, h, v);
        painter_.drawText(QPointF(origin.x(), origin.y() + ascent), text);
    }
    painter_.restore();
}

QSizeF QPainterCanvas::TextSize(const QString& text) {
    return MeasureChartText(font_, text);
}
