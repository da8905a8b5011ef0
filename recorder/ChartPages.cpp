#include "recorder/ChartPages.h"

#include <cmath>

namespace {

constexpr long double kHeadroom = 1.33L;       // the range is a third wider than the largest value
constexpr long double kRescale = 1.0L / 1.33L; // a value beyond this share of the range widens it
constexpr float kSmallestRange = 1.0f;         // the range for a value of 0

float Widened(float v) {
    const float r = static_cast<float>(std::fabs(static_cast<long double>(v)) * kHeadroom);
    return r == 0.0f ? kSmallestRange : r;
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
