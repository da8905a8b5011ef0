#include "platform/chart/ChartProperties.h"

int TChartProperties::GraphedPoints() const {
    int n = std::clamp(Points, 0, kMaxPoints);
    if (PointsToGraph > 0) n = std::min(n, PointsToGraph);
    return n;
}
