#pragma once
// How the serial programs' graph viewer fits a whole buffer on one chart. Up to 8191 samples every
// sample is a point. From 8192 on the buffer falls into runs of count / 2048 samples (the last run
// may be shorter) and each run gives two points, its largest and its smallest sample in time order,
// so that the chart keeps the shape of the peaks with 4096 to 5120 points whatever the count.
#include "recorder/ViewDecimation.h"

#include <cstdint>

namespace series::streaming {

constexpr int32_t kReducedFrom = 8192;  // buffers of this many samples or more are reduced
constexpr int32_t kRunsPerView = 2048;

// Plans the chart of count samples whose values valueAt(i) gives (index 0 the oldest), reading
// each value once and keeping no copy. Of equal values in a run the first is its maximum and its
// minimum; a run of equal values gives that sample twice. MaxPoint and MinPoint are always set,
// anew for each plan: the point of the maximum (minimum) of the run that holds maxIndex (minIndex),
// which is that sample itself unless an equal value comes before it in its run; 0 when no run
// holds it, and 0 when every sample is a point.
template <typename ValueAt>
TViewPlan PlanRunView(int32_t count, ValueAt valueAt, int32_t maxIndex, int32_t minIndex) {
    TViewPlan plan;
    plan.MaxPoint = 0;
    plan.MinPoint = 0;
    if (count < kReducedFrom) return plan;
    plan.FullPlot = false;
    const int32_t run = count / kRunsPerView;
    plan.Points.reserve(static_cast<std::size_t>(count / run + 1) * 2);
    for (int32_t start = 0; start < count; start += run) {
        const int32_t end = count - start > run ? start + run : count;
        int32_t hi = start, lo = start;
        float hiValue = valueAt(start), loValue = hiValue;
        for (int32_t i = start + 1; i < end; ++i) {
            const float v = valueAt(i);
            if (v > hiValue) hi = i, hiValue = v;
            if (v < loValue) lo = i, loValue = v;
        }
        // The two points in time order; the minimum first when they are the same sample.
        const auto first = static_cast<int32_t>(plan.Points.size());
        const int32_t hiPoint = hi < lo ? first : first + 1;
        const int32_t loPoint = hi < lo ? first + 1 : first;
        plan.Points.push_back(hi < lo ? hi : lo);
        plan.Points.push_back(hi < lo ? lo : hi);
        if (maxIndex >= start && maxIndex < end) plan.MaxPoint = hiPoint;
        if (minIndex >= start && minIndex < end) plan.MinPoint = loPoint;
    }
    return plan;
}

} // namespace series::streaming
