#pragma once
// The chart canvas over a QPainter: the screen, bitmaps and printers.
#include "platform/chart/ChartCanvas.h"

#include <QFont>

class QPainter;

class QPainterCanvas : public TChartCanvas {
public:
    explicit QPainterCanvas(QPainter& painter);

    void FillRect(const QRectF& rect, const QColor& color) override;
    void SetPen(const QColor& color, double width, TPenStyle style) override;
    void Line(QPointF a, QPointF b) override;
    void Polyline(const std::vector<QPointF>& points) override;
    void Rectangle(const QRectF& rect) override;
    void SetFont(double pixelHeight, bool bold) override;
    void Text(QPointF anchor, const QString& text, THAlign h, TVAlign v, const QColor& color,
              bool vertical) override;
    QSizeF TextSize(const QString& text) override;

private:
    QPainter& painter_;
    QFont font_;
};

// Measures texts as every canvas does, with no device: for layouts made before drawing.
QSizeF MeasureChartText(const QFont& font, const QString& text);
QFont ChartFont(double pixelHeight, bool bold);
