/*
 * Reduces a long series to its bucket extremes, so that peaks survive on a chart with far fewer
 * points; short series are left for the caller to plot directly.
 */
#include "recorder/ViewDecimation.h"

#include <algorithm>
#include <cmath>

int32_t ViewBucketSize(int32_t count) {
    const int32_t n = count / kViewBucketDivisor;
    return n < 1 ? 1 : n;
}

TViewPlan PlanView(std::span<const float> values, int32_t maxIndex, int32_t minIndex) {
    TViewPlan plan;
    const auto count = static_cast<int32_t>(values.size());
    const int32_t n = ViewBucketSize(count);
    if (n == 1) return plan;
    plan.FullPlot = false;
    // A bucket of one sample is avoided: 8193 samples give n = 2 and a remainder of 1, so 8192 are
    // used.
    const int32_t used = count % n == 1 ? count - 1 : count;
    plan.Points.reserve(static_cast<std::size_t>(used / n + 1) * 2);
    for (int32_t start = 0; start < used; start += n) {
        const int32_t end = std::min(start + n, used);
        int32_t a = -1, b = -1;
        for (int32_t i = start; i < end; ++i) {
            const float v = values[static_cast<std::size_t>(i)];
            if (!std::isfinite(v)) continue;
            if (a < 0 || v > values[static_cast<std::size_t>(a)]) a = i;
            if (b < 0 || v < values[static_cast<std::size_t>(b)]) b = i;
        }
        if (a < 0) a = b = start;
        const auto place = static_cast<int32_t>(plan.Points.size());
        // When a and b are the same sample it is pushed twice, so both places are valid.
        const int32_t aPlace = a < b ? place : place + 1;
        const int32_t bPlace = a < b ? place + 1 : place;
        plan.Points.push_back(std::min(a, b));
        plan.Points.push_back(std::max(a, b));
        if (a == maxIndex) plan.MaxPoint = aPlace;
        if (b == minIndex) plan.MinPoint = bPlace;
    }
    return plan;
}
