/*
 * Tests how PlanView thins a long recording for drawing: samples are grouped into buckets and each
 * bucket gives two sample indices, its maximum and minimum in time order. Short recordings are
 * plotted whole with no point list. The plan also says where the overall extremes landed in that
 * list, if they were kept.
 */
#include "recorder/ViewDecimation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A sawtooth of small whole numbers, which float holds exactly.
std::vector<float> Ramp(int n) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(i % 97);
    return v;
}

} // namespace

TEST(ViewDecimation, BucketSizesAroundTheLimits) {
    // Two points come from each bucket: 12287 samples in buckets of 2 give 6143 * 2 = 12286. A
    // shorter last bucket counts if it holds more than one sample: 1000000 in buckets of 244
    // leaves 88, so (4098 + 1) * 2 = 8198.
    struct Case {
        int count;
        bool full;
        std::size_t points;
    } const cases[] = {
        {0, true, 0},         {200, true, 0},       {8191, true, 0},
        {8192, false, 8192},  {8193, false, 8192},  {12287, false, 12286},
        {12288, false, 8192}, {12289, false, 8192}, {1000000, false, 8198},
    };
    for (const Case& k : cases) {
        const auto values = Ramp(k.count);
        const TViewPlan plan = PlanView(values, 0, 0);
        EXPECT_EQ(plan.FullPlot, k.full) << k.count;
        EXPECT_EQ(plan.Points.size(), k.points) << k.count;
    }
    EXPECT_EQ(ViewBucketSize(8191), 1);
    EXPECT_EQ(ViewBucketSize(8192), 2);
    EXPECT_EQ(ViewBucketSize(12289), 3);
}

TEST(ViewDecimation, ALeftOverLastSampleIsNotPlotted) {
    // Buckets of 2 and of 3 both leave exactly one sample over at these counts.
    for (int count : {8193, 12289}) {
        auto values = Ramp(count);
        values.back() = 1e6f; // the largest value, but left out
        const TViewPlan plan = PlanView(values, count - 1, 0);
        for (int32_t k : plan.Points) EXPECT_LT(k, count - 1);
        EXPECT_FALSE(plan.MaxPoint.has_value());
    }
}

TEST(ViewDecimation, EachBucketGivesItsFirstMaximumAndFirstMinimumInTimeOrder) {
    std::vector<float> values(16384, 0.0f); // buckets of 4
    const float first[] = {5, 7, 7, 1};
    const float second[] = {3, 3, 3, 3};
    const float third[] = {-2, 9, 4, -2};
    for (int i = 0; i < 4; ++i) {
        values[static_cast<std::size_t>(i)] = first[i];
        values[static_cast<std::size_t>(4 + i)] = second[i];
        values[static_cast<std::size_t>(8 + i)] = third[i];
    }
    const TViewPlan plan = PlanView(values, 1, 11);
    ASSERT_EQ(plan.Points.size(), 8192u);
    EXPECT_EQ(plan.Points[0], 1); // the first 7
    EXPECT_EQ(plan.Points[1], 3); // then the 1
    EXPECT_EQ(plan.Points[2], 4); // equal values: the first sample twice
    EXPECT_EQ(plan.Points[3], 4);
    EXPECT_EQ(plan.Points[4], 8); // the minimum -2 comes before the maximum 9
    EXPECT_EQ(plan.Points[5], 9);
    // MaxPoint and MinPoint are positions in Points, not sample numbers: sample 1 sits at position
    // 0. They are empty when the given sample was not kept.
    EXPECT_EQ(plan.MaxPoint, 0);
    EXPECT_FALSE(plan.MinPoint.has_value()); // sample 11 ties with 8, which the bucket keeps
    EXPECT_EQ(PlanView(values, 9, 8).MinPoint, 4);
    EXPECT_EQ(PlanView(values, 9, 8).MaxPoint, 5);
}

TEST(ViewDecimation, ValuesThatAreNotFiniteAreNeverABucketsExtreme) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values(8192, 0.0f); // buckets of 2
    values[0] = nan;
    values[1] = 4;
    values[2] = inf;
    values[3] = -inf;
    const TViewPlan plan = PlanView(values, 0, 0);
    // Only the 4 is finite in this bucket, so sample 1 serves as both maximum and minimum.
    EXPECT_EQ(plan.Points[0], 1);
    EXPECT_EQ(plan.Points[1], 1);
    EXPECT_EQ(plan.Points[2], 2); // no finite value: the first sample twice, drawn as a gap
    EXPECT_EQ(plan.Points[3], 2);
}
