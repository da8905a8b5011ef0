#include "recorder/ChartPages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr long double kHeadroom = 1.33L;       // the range is a third wider than the largest value
constexpr long double kRescale = 1.0L / 1.33L; // a value beyond this share of the range widens it
constexpr float kSmallestRange = 1.0f;         // the range for a value of 0
constexpr long double kLargestRange = std::numeric_limits<float>::max();

// Kept inside the float's range: a value near it would otherwise widen the range to infinity.
float Widened(float v) {
    const long double r = std::min(std::fabs(static_cast<long double>(v)) * kHeadroom, kLargestRange);
    return r == 0.0L ? kSmallestRange : static_cast<float>(r);
}

} // namespace

int32_t PageCountFor(int32_t countBefore, int32_t pointsPerPage) {
    return countBefore / pointsPerPage + 1;
}

int32_t SampleAtPoint(int32_t count, int32_t pageCount, int32_t page, int32_t point, int32_t pointsPerPage) {
    const int64_t index = int64_t{count} - int64_t{pointsPerPage} * (int64_t{pageCount} - page + 1) + point;
    if (index < 0 || index >= count || point < 0 || point >= pointsPerPage) return -1;
    return static_cast<int32_t>(index);
}

TYRange AutoScaleY(TYRange range, float v, bool first) {
    if (!std::isfinite(v)) return range;
    if (first) {
        range.YMax = Widened(v);
        range.YMin = -Widened(v);
        return range;
    }
    if (!(range.YMax * kRescale > v)) range.YMax = Widened(v);
    if (!(range.YMin * kRescale < v)) range.YMin = -Widened(v);
    return range;
}

TMaxMin MovedMaxMin(TMaxMin indices, int32_t i, float v, float maxValue, float minValue) {
    if (!std::isfinite(v)) return indices;
    const bool maxStale = !std::isfinite(maxValue);
    const bool minStale = !std::isfinite(minValue);
    if (maxStale || minStale) {
        if (maxStale) indices.MaxIndex = i;
        if (minStale) indices.MinIndex = i;
    } else if (v >= maxValue) {
        indices.MaxIndex = i;
    } else if (v <= minValue) {
        indices.MinIndex = i;
    }
    return indices;
}
