/*
 * Works out the chart's scales: the Y range from data or manual limits, round steps for ticks and
 * point labels, the linear maps between data and pixels, and the clipping of lines to the plot.
 * DataYRange widens a flat range before returning it, because TValueMap divides by max - min.
 * Pixel Y grows downward, so TValueMap measures up from the bottom edge.
 */
#include "platform/chart/ChartScale.h"

#include "platform/chart/ChartProperties.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNiceMantissas[] = {1.0, 2.0, 5.0};

// The smallest 1, 2 or 5 x 10^n that is >= raw (raw > 0).
double NiceStepAtLeast(double raw) {
    // For 14 the power is 10, and 20 is the first step to reach it; for 0.07 neither 0.01, 0.02
    // nor 0.05 does, so the next power gives 0.1.
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (;;) {
        for (double m : kNiceMantissas)
            if (m * power >= raw * (1.0 - 1e-9)) return m * power;
        power *= 10.0;
    }
}

} // namespace

TValueRange DataYRange(const TChartProperties& chart, int first, int last) {
    const bool manualMin =
        chart.ManualScaleControlY == gManualMin || chart.ManualScaleControlY == gManualMinAndMax;
    const bool manualMax =
        chart.ManualScaleControlY == gManualMax || chart.ManualScaleControlY == gManualMinAndMax;
    // Reversed infinities mean that no value was seen; they turn into 0 and 1 below.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    if (!manualMin || !manualMax) {
        for (int s = 0; s < std::min(chart.Subsets, chart.YData.Count()); ++s) {
            const TPointValues& values = chart.YData.At(s);
            const int end = std::min(last, values.Count() - 1);
            for (int p = std::max(first, 0); p <= end; ++p) {
                const float v = values.Data()[p];
                if (chart.IsNull(v) || !std::isfinite(v)) continue;
                lo = std::min(lo, double(v));
                hi = std::max(hi, double(v));
            }
        }
    }
    TValueRange range;
    range.min = manualMin ? chart.ManualMinY : (std::isfinite(lo) ? lo : 0.0);
    range.max = manualMax ? chart.ManualMaxY : (std::isfinite(hi) ? hi : 1.0);
    if (!std::isfinite(range.min)) range.min = 0.0;
    if (!std::isfinite(range.max)) range.max = range.min + 1.0;
    if (range.max < range.min) std::swap(range.min, range.max);
    if (range.max - range.min < 1e-30) {
        // A flat line at 50 gets 45 to 55, one at 0 gets -1 to 1.
        const double pad = std::max(std::fabs(range.max) * 0.1, 1.0);
        range.min -= pad;
        range.max += pad;
    }
    return range;
}

TTicks NiceTicks(double min, double max, int maxTicks) {
    TTicks ticks;
    // Written as a negation so that NaN limits also end here, with the ticks left at their
    // defaults.
    if (!(max > min) || maxTicks < 1) return ticks;
    ticks.step = NiceStepAtLeast((max - min) / maxTicks);
    // First multiple of the step inside the range: 0.3 to 9.7 with 5 ticks gives step 2, first 2
    // and count 4, so 2, 4, 6, 8. The 1e-9 keeps a tick that rounding puts just outside.
    ticks.first = std::ceil(min / ticks.step - 1e-9) * ticks.step;
    ticks.count = static_cast<int>(std::floor((max - ticks.first) / ticks.step + 1e-9)) + 1;
    if (ticks.count < 0) ticks.count = 0;
    return ticks;
}

int NicePointStep(double minStep) {
    if (!(minStep > 1.0)) return 1;
    if (minStep > 1e9) return 1000000000;
    return static_cast<int>(std::llround(NiceStepAtLeast(minStep)));
}

// A single point has no spacing: the scale is 0 and the point sits in the middle.
TPointMap::TPointMap(int first, int last, double left, double right)
    : first_(first), last_(std::max(first, last)), left_(left),
      scale_(last > first ? (right - left) / (last - first) : 0.0) {
    if (last <= first) left_ = (left + right) / 2.0;
}

double TPointMap::X(double point) const {
    return left_ + (point - first_) * scale_;
}

double TPointMap::Point(double x) const {
    return scale_ > 0.0 ? first_ + (x - left_) / scale_ : first_;
}

int TPointMap::NearestPoint(double x) const {
    const double p = std::round(Point(x));
    // Compared as doubles before the cast, since a far-off x could exceed the int range.
    if (p <= first_) return first_;
    if (p >= last_) return last_;
    return static_cast<int>(p);
}

TValueMap::TValueMap(TValueRange range, double bottom, double top)
    : min_(range.min), bottom_(bottom), scale_((bottom - top) / (range.max - range.min)) {}

double TValueMap::Y(double value) const {
    return bottom_ - (value - min_) * scale_;
}

double TValueMap::Value(double y) const {
    return min_ + (bottom_ - y) / scale_;
}

bool ClipSegment(QPointF& a, QPointF& b, const QRectF& rect) {
    // Liang-Barsky: the parameter range [t0, t1] of a + t (b - a) inside each pair of edges.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                         rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this pair of edges: outside means no part is visible, inside sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are measured from the original a, which the next line overwrites.
    const QPointF start = a;
    a = start + QPointF(dx * t0, dy * t0);
    b = start + QPointF(dx * t1, dy * t1);
    return true;
}
