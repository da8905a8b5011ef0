/*
 * Clamps Points afresh on each call and cuts the drawn window from the end or start of what
 * remains.
 */
#include "platform/chart/ChartProperties.h"

int TChartProperties::PointCount() const {
    return std::clamp(Points, 0, kMaxPoints);
}

int TChartProperties::GraphedPoints() const {
    const int n = PointCount();
    return PointsToGraph > 0 ? std::min(n, PointsToGraph) : n;
}

int TChartProperties::FirstGraphedPoint() const {
    return PointsToGraphInit == gLast ? PointCount() - GraphedPoints() : 0;
}
