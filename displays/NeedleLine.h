#pragma once
// The needles of the analog meter and the comparator: one-pixel lines on the window's back buffer,
// drawn either in a solid colour or inverted (XOR with white), so that inverting twice restores it.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

void DrawSolidLine(QImage& image, QPoint from, QPoint to, QColor color);
void DrawXorLine(QImage& image, QPoint from, QPoint to);
// The same, only the pixels inside clip.
void DrawXorLine(QImage& image, QPoint from, QPoint to, const QRect& clip);

// The end of a needle of the given length from origin at angle degrees (0 right, 90 up), with the
// displays' own degree factor and truncated coordinates.
QPoint NeedleEnd(QPoint origin, double angle, int length);

// The pixels a line from one point to another may touch, for repainting only them.
QRect LineBounds(QPoint from, QPoint to);

// Where a window's needle turns (at half the window's outer width) and how long it is.
struct NeedleGeometry {
    int pivotY;
    int length;
};
constexpr NeedleGeometry kAnalogMeterNeedle{132, 100};
constexpr NeedleGeometry kComparatorNeedle{99, 70};

// The needle at angle on a window's back buffer: black when painted, inverted when moved; the
// clipped form inverts only the pixels inside clip. Each gives the bounds it may have touched.
QRect PaintNeedle(QImage& canvas, int windowWidth, NeedleGeometry needle, double angle);
QRect InvertNeedle(QImage& canvas, int windowWidth, NeedleGeometry needle, double angle);
QRect InvertNeedle(QImage& canvas, int windowWidth, NeedleGeometry needle, double angle, const QRect& clip);
