#pragma once
// What part of the chart is in view: the zoom state with its undo, and the cursor point, kept within
// the points whatever a caller asks for.
#include "platform/chart/ChartScale.h"

// The points first..last and the Y range in view.
struct TChartView {
    int first = 0;
    int last = -1;
    TValueRange y;
    int Count() const { return last - first + 1; }
};

class TZoomState {
public:
    bool Zoomed() const { return xZoomed_ || yZoomed_; }
    // The view for the graphed points first..last with the data's Y range: the zoomed part of it while
    // a zoom is in force and still lies within the points, the whole otherwise.
    TChartView View(int first, int last, TValueRange dataRange) const;
    // Zooms to the points a..b and the values y, each as far as allowZooming permits; true when it
    // zoomed. A horizontal zoom needs at least two points, a vertical one a range of some height.
    bool ZoomTo(int allowZooming, int a, int b, TValueRange y);
    void Undo() { *this = TZoomState(); }

private:
    bool xZoomed_ = false;
    bool yZoomed_ = false;
    int first_ = 0;
    int last_ = 0;
    TValueRange y_;
};

// A rubber band from (x0, y0) to (x1, y1) in plot coordinates, as points and values.
struct TZoomBand {
    int a = 0;
    int b = 0;
    TValueRange y;
};
TZoomBand BandToZoom(const TPointMap& points, const TValueMap& values, double x0, double y0, double x1,
                     double y1);

// The cursor point for a request: within 0..points-1, 0 when there are no points.
int ClampCursorPoint(long long requested, int points);
