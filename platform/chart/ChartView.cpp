/*
 * Keeps a zoom as absolute point numbers and values and fits it to the graphed points each time
 * View is called, so the stored zoom outlives a change of data. BandToZoom turns a drag into the
 * points and values that ZoomTo takes. ZoomTo sets each axis on its own and leaves an axis it does
 * not zoom as it was.
 */
#include "platform/chart/ChartView.h"

#include "platform/chart/ChartTypes.h"

#include <algorithm>
#include <cmath>

TChartView TZoomState::View(int first, int last, TValueRange dataRange) const {
    TChartView view{first, last, dataRange};
    if (xZoomed_) {
        const int a = std::max(first_, first);
        const int b = std::min(last_, last);
        // A zoom of 10..20 over points 0..15 shows 10..15; over 0..10 a single point is left, so
        // the whole range is shown.
        if (a < b) {
            view.first = a;
            view.last = b;
        }
    }
    if (yZoomed_) view.y = y_;
    return view;
}

bool TZoomState::ZoomTo(int allowZooming, int a, int b, TValueRange y) {
    const bool horizontal = allowZooming == gHorzZooming || allowZooming == gHorzPlusVertZooming;
    const bool vertical = allowZooming == gVertZooming || allowZooming == gHorzPlusVertZooming;
    if (a > b) std::swap(a, b);
    if (y.min > y.max) std::swap(y.min, y.max);
    const bool x = horizontal && b > a;
    const bool v = vertical && std::isfinite(y.min) && std::isfinite(y.max) && y.max - y.min > 1e-30;
    if (!x && !v) return false;
    if (x) {
        xZoomed_ = true;
        first_ = a;
        last_ = b;
    }
    if (v) {
        yZoomed_ = true;
        y_ = y;
    }
    return true;
}

TZoomBand BandToZoom(const TPointMap& points, const TValueMap& values, double x0, double y0, double x1,
                     double y1) {
    TZoomBand band;
    band.a = points.NearestPoint(std::min(x0, x1));
    band.b = points.NearestPoint(std::max(x0, x1));
    // Screen Y grows downwards, so the larger y gives the lower value.
    band.y.min = values.Value(std::max(y0, y1));
    band.y.max = values.Value(std::min(y0, y1));
    return band;
}

int ClampCursorPoint(long long requested, int points) {
    if (points <= 0 || requested < 0) return 0;
    if (requested >= points) return points - 1;
    return static_cast<int>(requested);
}
