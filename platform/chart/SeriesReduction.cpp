/*
 * Prepares a float series for drawing, either as index runs for a point-by-point line or as one
 * summary per pixel column, gathered in a single pass. Both ways share one test for what counts as
 * data, so NaN and infinities break the line just as the null value does.
 */
#include "platform/chart/SeriesReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Above this many points per pixel column the line is reduced.
constexpr double kPointsPerColumnLimit = 2.0;

bool IsData(float v, float nullValue) {
    // NaN differs from everything, itself included, so only isfinite rejects it when nullValue is
    // NaN too.
    return v != nullValue && std::isfinite(v);
}

} // namespace

std::vector<TRun> SplitAtNulls(const float* values, int count, int first, int last, float nullValue) {
    std::vector<TRun> runs;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    int start = -1;
    for (int p = first; p <= last; ++p) {
        if (IsData(values[p], nullValue)) {
            if (start < 0) start = p;
        } else if (start >= 0) {
            runs.push_back({start, p - 1});
            start = -1;
        }
    }
    // A run that reaches the end has no null after it to close it.
    if (start >= 0) runs.push_back({start, last});
    return runs;
}

std::vector<TColumn> ReduceToColumns(const float* values, int count, int first, int last, int columns,
                                     float nullValue) {
    std::vector<TColumn> out(static_cast<size_t>(std::max(columns, 0)));
    if (columns <= 0 || last < first) return out;
    // At least 1, so that a single point or a single column does not lead to a division by zero.
    const int64_t span = std::max(last - first, 1);
    const int64_t steps = std::max(columns - 1, 1);
    const int end = std::min(last, count - 1);
    // Lets the first column join a data point lying just before the range.
    bool previousIsData = first > 0 && first - 1 < count && IsData(values[first - 1], nullValue);
    // Column k starts at the first offset o with round(o * steps / span) >= k, that is
    // o >= span * (2k - 1) / (2 * steps); walking the columns in order needs no division per point.
    int p = std::max(first, 0);
    for (int k = 0; k < columns && p <= end; ++k) {
        // Adding 2 * steps - 1 rounds the division up. For points 0..9 in 4 columns, span is 9 and
        // steps 3, so the next starts are 2, 5 and 8 and the columns hold 0..1, 2..4, 5..7 and
        // 8..9.
        const int64_t nextStart = k + 1 < columns
                                      ? (span * (2 * int64_t(k + 1) - 1) + 2 * steps - 1) / (2 * steps)
                                      : int64_t(end - first) + 1;
        // With fewer points than columns, stop can fall before p; that column then stays invalid.
        const int stop = static_cast<int>(std::min<int64_t>(first + nextStart - 1, end));
        TColumn& col = out[static_cast<size_t>(k)];
        for (; p <= stop; ++p) {
            const float v = values[p];
            if (!IsData(v, nullValue)) {
                previousIsData = false;
                continue;
            }
            if (!col.valid) {
                col.valid = true;
                col.joinsPrevious = previousIsData;
                col.min = col.max = col.first = v;
            } else {
                col.min = std::min(col.min, v);
                col.max = std::max(col.max, v);
            }
            col.last = v;
            previousIsData = true;
        }
    }
    return out;
}

bool ShouldReduce(int first, int last, double width) {
    return width > 0.0 && (last - first + 1) > kPointsPerColumnLimit * width;
}
