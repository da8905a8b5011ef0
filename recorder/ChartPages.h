#pragma once
// The recorder's page grid and Y range. Pages hold 200 points and are anchored at the newest sample:
// page P (the last) holds the newest 200 samples, page P-1 the 200 before them, and page 1 what is
// left, pushed to the right end behind blank points.
#include <cstdint>

constexpr int kPointsPerPage = 200;
constexpr float kNullValue = -99999.0f; // a blank point: not drawn

// The page count once a sample is added to a buffer of countBefore samples.
int32_t PageCountFor(int32_t countBefore, int32_t pointsPerPage = kPointsPerPage);

// The buffer index that point `point` of page `page` shows, for a buffer of count samples in
// pageCount pages; -1 for a blank point.
int32_t SampleAtPoint(int32_t count, int32_t pageCount, int32_t page, int32_t point,
                      int32_t pointsPerPage = kPointsPerPage);

// The chart's Y range: it widens for new values and never shrinks until the recorder is reset.
struct TYRange {
    float YMax = 100.0f;
    float YMin = -100.0f;
};

// Widens range for the main value v of a new sample; first is true for the first value after a
// reset. A value that is not finite changes nothing, and the range stays finite for any value.
TYRange AutoScaleY(TYRange range, float v, bool first);

// The samples that hold the largest and the smallest value so far.
struct TMaxMin {
    int32_t MaxIndex = 0;
    int32_t MinIndex = 0;
};

// The indices once sample i of value v is added, where maxValue and minValue are the values at the
// indices: v at or above the maximum takes it, else v at or below the minimum takes that (ties go to
// the newer sample, one sample moves one index). A value that is not finite moves neither, and an
// index whose value is not finite (or that the caller counts as none) goes to the next finite value.
TMaxMin MovedMaxMin(TMaxMin indices, int32_t i, float v, float maxValue, float minValue);
