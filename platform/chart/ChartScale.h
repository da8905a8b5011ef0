#pragma once
// Scaling of the chart: the Y range in force, tick steps of 1, 2 and 5 times a power of ten, and the
// mapping between points or values and positions in the plot area.
#include <vector>

struct TChartProperties;

struct TValueRange {
    double min = 0.0;
    double max = 1.0;
    bool operator==(const TValueRange&) const = default;
};

// The Y range from the manual scale setting and, for the ends not set by hand, the non-null data of
// the points first..last. A range of zero height is widened so that it can be drawn.
TValueRange DataYRange(const TChartProperties& chart, int first, int last);

struct TTicks {
    double first = 0.0; // the lowest tick, a multiple of step
    double step = 1.0;
    int count = 0;
    double At(int i) const { return first + step * i; }
};

// At most maxTicks ticks of a step 1, 2 or 5 x 10^n inside [min, max].
TTicks NiceTicks(double min, double max, int maxTicks);

// The smallest step 1, 2 or 5 x 10^n, at least 1, that is not below minStep points.
int NicePointStep(double minStep);

// Points first..last spread over [left, right]: the first at left, the last at right.
class TPointMap {
public:
    TPointMap(int first, int last, double left, double right);
    double X(double point) const;
    double Point(double x) const;
    int NearestPoint(double x) const; // within first..last
    double PixelsPerPoint() const { return scale_; }

private:
    int first_, last_;
    double left_, scale_;
};

// Values min..max over [bottom, top] (screen Y grows downwards, so bottom > top).
class TValueMap {
public:
    TValueMap(TValueRange range, double bottom, double top);
    double Y(double value) const;
    double Value(double y) const;

private:
    double min_, bottom_, scale_;
};

#include <QPointF>
#include <QRectF>

// Cuts the segment a-b to rect; false when nothing of it lies inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& rect);
