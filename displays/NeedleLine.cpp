/*
 * Draws a needle as a line of pixels in an image and returns the rectangle the caller has to
 * repaint. PaintNeedle and InvertNeedle get the two ends from Pivot and NeedleEnd. Both line
 * styles walk the same Bresenham pixels, so inverting again with the same arguments meets exactly
 * the same pixels and cancels out.
 */
#include "displays/NeedleLine.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kRadiansPerDegree = 0.017453292444444442; // 3.14159264 / 180
constexpr QRgb kRgbMask = 0x00FFFFFF;

// Every pixel of the line from one end to the other, both ends included.
template <typename Plot> void Bresenham(QPoint from, QPoint to, Plot plot) {
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    // One error term serves both axes, with dy kept negative. From (0,0) to (4,2) it starts at 2
    // and plots (0,0), (1,1), (2,1), (3,2), (4,2).
    int error = dx + dy;
    for (;;) {
        plot(x, y);
        if (x == to.x() && y == to.y()) break;
        // Taken once for both tests, so that a diagonal step is decided on the error before x
        // moved.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace

void DrawSolidLine(QImage& image, QPoint from, QPoint to, QColor color) {
    const QRgb rgb = color.rgb();
    Bresenham(from, to, [&](int x, int y) {
        // Pixels outside the image are skipped while the walk goes on, so a needle that leaves the
        // image is cut at its edge.
        if (image.valid(x, y)) image.setPixel(x, y, rgb);
    });
}

void DrawXorLine(QImage& image, QPoint from, QPoint to) {
    Bresenham(from, to, [&](int x, int y) {
        if (image.valid(x, y)) image.setPixel(x, y, image.pixel(x, y) ^ kRgbMask);
    });
}

void DrawXorLine(QImage& image, QPoint from, QPoint to, const QRect& clip) {
    Bresenham(from, to, [&](int x, int y) {
        if (image.valid(x, y) && clip.contains(x, y)) image.setPixel(x, y, image.pixel(x, y) ^ kRgbMask);
    });
}

QPoint NeedleEnd(QPoint origin, double angle, int length) {
    const double a = angle * kRadiansPerDegree;
    // The sine is negated because y grows downwards. The offset is cut towards zero before origin
    // is added: 45 degrees and length 100 give (70, -70).
    return origin + QPoint(static_cast<int>(std::cos(a) * length), static_cast<int>(-std::sin(a) * length));
}

QRect LineBounds(QPoint from, QPoint to) {
    return QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
}

namespace {

QPoint Pivot(int windowWidth, NeedleGeometry needle) {
    return QPoint(windowWidth / 2, needle.pivotY);
}

} // namespace

QRect PaintNeedle(QImage& canvas, int windowWidth, NeedleGeometry needle, double angle) {
    const QPoint origin = Pivot(windowWidth, needle);
    const QPoint end = NeedleEnd(origin, angle, needle.length);
    DrawSolidLine(canvas, origin, end, Qt::black);
    return LineBounds(origin, end);
}

QRect InvertNeedle(QImage& canvas, int windowWidth, NeedleGeometry needle, double angle) {
    const QPoint origin = Pivot(windowWidth, needle);
    const QPoint end = NeedleEnd(origin, angle, needle.length);
    DrawXorLine(canvas, origin, end);
    return LineBounds(origin, end);
}

QRect InvertNeedle(QImage& canvas, int windowWidth, NeedleGeometry needle, double angle, const QRect& clip) {
    const QPoint origin = Pivot(windowWidth, needle);
    const QPoint end = NeedleEnd(origin, angle, needle.length);
    DrawXorLine(canvas, origin, end, clip);
    // Empty when the needle's bounds miss clip.
    return LineBounds(origin, end) & clip;
}
