#pragma once
// Reduces a run of chart points to what a plot can show. Up to a few points per pixel the line is
// drawn point by point, broken at null values; beyond that each pixel column keeps only its smallest
// and largest value and its first and last one, so drawing costs the width, not the point count.
#include <vector>

// Runs of consecutive non-null points within first..last, as [start, end] pairs.
struct TRun {
    int start = 0;
    int end = 0;
    bool operator==(const TRun&) const = default;
};
std::vector<TRun> SplitAtNulls(const float* values, int count, int first, int last, float nullValue);

struct TColumn {
    bool valid = false;         // the column holds at least one non-null point
    bool joinsPrevious = false; // its first point follows a non-null point directly
    float min = 0.0f;
    float max = 0.0f;
    float first = 0.0f;
    float last = 0.0f;
};

// Points first..last over `columns` columns: point p lies in column round((p - first) * (columns - 1) /
// (last - first)), the column under its X position. Points at or past count are null.
std::vector<TColumn> ReduceToColumns(const float* values, int count, int first, int last, int columns,
                                     float nullValue);

// True when the points first..last are better drawn as columns on a plot `width` pixels wide.
bool ShouldReduce(int first, int last, double width);
