#include "series/streaming/ViewReduction.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using series::streaming::PlanRunView;

struct Values {
    std::vector<float> v;
    float operator()(int32_t i) const { return v.at(static_cast<std::size_t>(i)); }
};

// A saw of period 7: every run of four or more holds an up and a down.
Values Saw(int n) {
    Values values;
    for (int i = 0; i < n; ++i) values.v.push_back(static_cast<float>(i % 7));
    return values;
}

TEST(SerialViewReduction, RunLengthsAndPointCounts) {
    struct Case {
        int count;
        bool whole;
        std::size_t points;
    } const cases[] = {
        {0, true, 0},         {8191, true, 0},      {8192, false, 4096},   {10000, false, 5000},
        {10239, false, 5120}, {10240, false, 4096}, {20000, false, 4446},  {1000000, false, 4100},
    };
    for (const Case& k : cases) {
        const Values values = Saw(k.count);
        const TViewPlan plan = PlanRunView(k.count, values, 0, 0);
        EXPECT_EQ(plan.FullPlot, k.whole) << k.count;
        EXPECT_EQ(plan.Points.size(), k.points) << k.count;
        // Every point is a sample that exists, in time order.
        for (std::size_t p = 0; p < plan.Points.size(); ++p) {
            ASSERT_LT(plan.Points[p], k.count) << k.count;
            if (p > 0) {
                ASSERT_LE(plan.Points[p - 1], plan.Points[p]) << k.count;
            }
        }
    }
}

TEST(SerialViewReduction, EachRunGivesItsExtremesInTimeOrder) {
    // 8192 samples, runs of 4. Run 0 falls (max first), run 1 rises (min first), run 2 is flat,
    // run 3 holds its maximum twice and its minimum twice.
    Values values{std::vector<float>(8192, 0.0f)};
    const float runs[][4] = {{5, 3, 2, 1}, {1, 2, 3, 5}, {2, 2, 2, 2}, {1, 4, 4, 1}};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 4; ++i) values.v[static_cast<std::size_t>(4 * r + i)] = runs[r][i];
    const TViewPlan plan = PlanRunView(8192, values, 0, 0);
    ASSERT_FALSE(plan.FullPlot);
    const std::vector<int32_t> first(plan.Points.begin(), plan.Points.begin() + 8);
    EXPECT_EQ(first, (std::vector<int32_t>{0, 3, 4, 7, 8, 8, 12, 13}));
}

TEST(SerialViewReduction, TheRecordersExtremesFindTheirPoints) {
    Values values = Saw(8192);
    values.v[4001] = 100.0f; // run 1000: samples 4000 to 4003
    values.v[6002] = -50.0f; // run 1500
    TViewPlan plan = PlanRunView(8192, values, 4001, 6002);
    ASSERT_TRUE(plan.MaxPoint && plan.MinPoint);
    EXPECT_EQ(plan.Points[static_cast<std::size_t>(*plan.MaxPoint)], 4001);
    EXPECT_EQ(plan.Points[static_cast<std::size_t>(*plan.MinPoint)], 6002);

    // The recorder keeps the newest of equal maxima, the run its first: the run's point stands in.
    values.v[4003] = 100.0f;
    plan = PlanRunView(8192, values, 4003, 6002);
    EXPECT_EQ(plan.Points[static_cast<std::size_t>(*plan.MaxPoint)], 4001);

    // Indexes that no run holds leave the points at 0, not at what an earlier plan found.
    plan = PlanRunView(8192, values, 9000, -1);
    EXPECT_EQ(plan.MaxPoint, 0);
    EXPECT_EQ(plan.MinPoint, 0);
}

TEST(SerialViewReduction, TheShortLastRunIsKept) {
    // 20000 samples: runs of 9, the last holding samples 19998 and 19999 only.
    Values values = Saw(20000);
    values.v[19999] = 99.0f;
    const TViewPlan plan = PlanRunView(20000, values, 19999, 0);
    ASSERT_EQ(plan.Points.size(), 4446u);
    EXPECT_EQ(plan.Points[4445], 19999);
    EXPECT_EQ(plan.MaxPoint, 4445);
}

} // namespace
