#pragma once
// How the graph viewer fits a whole buffer on one chart. Up to 8191 samples every sample is a point.
// From 8192 on the samples fall into buckets of N / 4096 and each bucket gives two points, its largest
// and its smallest sample in time order, so the chart holds 8192 to 12286 points whatever N is.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr int32_t kViewBucketDivisor = 4096;

// Samples per bucket for count samples: count / 4096, and 1 (every sample) below 8192.
int32_t ViewBucketSize(int32_t count);

struct TViewPlan {
    bool FullPlot = true;
    // The sample index of each chart point of a bucketed display; empty for a full plot.
    std::vector<int32_t> Points;
    // The chart points at which the recorder's maximum and minimum sample were placed, when they were.
    std::optional<int32_t> MaxPoint;
    std::optional<int32_t> MinPoint;
};

// Plans the display of values (index 0 the oldest). A bucket's maximum and minimum are its first
// largest and first smallest finite value; a bucket without one gives its first sample twice. When
// the count leaves one sample over a whole number of buckets, that last sample is left out.
TViewPlan PlanView(std::span<const float> values, int32_t maxIndex, int32_t minIndex);
