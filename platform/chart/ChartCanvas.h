#pragma once
// The few drawing operations the chart needs. The drawing code is written once against this
// interface; QPainterCanvas draws on the screen, bitmaps and printers, EmfCanvas into metafiles.
// Coordinates are logical pixels of the picture; fonts are given by their pixel height.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot };
enum class THAlign { Left, Center, Right };
enum class TVAlign { Top, Center, Bottom };

class TChartCanvas {
public:
    virtual ~TChartCanvas() = default;

    virtual void FillRect(const QRectF& rect, const QColor& color) = 0;
    virtual void SetPen(const QColor& color, double width, TPenStyle style) = 0;
    virtual void Line(QPointF a, QPointF b) = 0;
    virtual void Polyline(const std::vector<QPointF>& points) = 0;
    virtual void Rectangle(const QRectF& rect) = 0; // outline in the current pen

    virtual void SetFont(double pixelHeight, bool bold) = 0;
    // Text placed by its box against anchor; vertical text runs bottom to top, the box turned with it.
    virtual void Text(QPointF anchor, const QString& text, THAlign h, TVAlign v, const QColor& color,
                      bool vertical = false) = 0;
    virtual QSizeF TextSize(const QString& text) = 0;
};

// The face every chart text is drawn in, on every backend alike.
QString ChartFontFamily();
