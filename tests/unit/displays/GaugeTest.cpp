/*
 * Checks the gauge arithmetic without drawing anything: two functions turn a reading into a needle
 * angle, SweepNeedle reports its lines to a callback, and MultiplierText formats a power of ten.
 * Tables cover ordinary values, the end stops and input that cannot be placed on a scale.
 */
#include "displays/Gauge.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(AnalogNeedle, CountAgainstFullScale) {
    struct Case {
        double count, fullScale, angle;
    };
    // The angle is 150 - 120 * |count| / fullScale, but not below 25. So 1234 of 10000 gives 150 -
    // 14.808 = 135.192, and 6500 of 6000 would give 20 and stops at 25. A zero or negative full
    // scale and a NaN count also end at 25.
    const Case cases[] = {
        {0, 6000, 150},      {6000, 6000, 30}, {-6000, 6000, 30}, {3000, 6000, 90},
        {6500, 6000, 25},    {5500, 5000, 25}, {6250, 6000, 25},  {1234, 10000, 135.192},
        {0, 0, 25},          {100, 0, 25},     {100, -6000, 25},  {kNaN, 6000, 25},
        {9.2e18, 6000, 25},  {-9.2e18, 6000, 25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AnalogNeedleAngle(c.count, c.fullScale), c.angle, 1e-9) << c.count << " of " << c.fullScale;
}

TEST(ComparatorNeedle, ValueBetweenTheLimits) {
    struct Case {
        float value;
        double hi, low, angle;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The angle is 110 - 40 * (value - low) / (hi - low), held within 50 to 130: 0 between 1 and 3
    // gives 110 + 20 = 130. In the last row 1e308 - -1e308 overflows to infinity and 1 + 1e-300
    // rounds to 1, so neither leaves a usable span.
    const Case cases[] = {
        // the arc: the lower limit at 110, the upper at 70, half a span beyond them the ends
        {2, 3, 1, 90},   {1, 3, 1, 110},    {3, 3, 1, 70},     {0, 3, 1, 130},   {-5, 3, 1, 130},
        {4, 3, 1, 50},   {1e30f, 3, 1, 50}, {inf, 3, 1, 50},   {-inf, 3, 1, 130}, {nan, 3, 1, 130},
        // no span to place a value on: upright
        {2, 5, 5, 90},   {7, 5, 5, 90},     {150, 100, 300, 90}, {2, kNaN, 1, 90}, {2, 3, kNaN, 90},
        {2, kInf, 1, 90}, {2, 1e308, -1e308, 90}, {2, 1 + 1e-300, 1, 90},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ComparatorNeedleAngle(c.value, c.hi, c.low), c.angle, 1e-4)
            << c.value << " in " << c.low << " to " << c.hi;
}

TEST(SweepNeedle, LeavesOnlyTheNewNeedle) {
    // Lines inverted an even number of times vanish; those left are the net drawing.
    for (const auto& [from, to] : {std::pair{150.0, 30.0}, std::pair{25.0, 130.0}, std::pair{90.0, 90.0}}) {
        // Keys are compared as exact doubles, so an erasing line cancels its drawing only if
        // SweepNeedle passes the identical angle both times.
        std::map<double, int> inverted;
        int lines = 0;
        SweepNeedle(from, to, [&](double angle) {
            ++inverted[angle];
            ++lines;
        });
        EXPECT_EQ(lines, 20);
        std::map<double, int> odd;
        for (const auto& [angle, times] : inverted)
            if (times % 2) odd[angle] = times;
        if (from == to) {
            EXPECT_TRUE(odd.empty());
        } else {
            ASSERT_EQ(odd.size(), 2u) << from << " to " << to;
            EXPECT_TRUE(odd.count(from));
            // The map is sorted by angle, so from may be the first or last key; this picks the
            // other one. The end angle gets a tolerance, unlike from.
            EXPECT_NEAR(from == odd.begin()->first ? odd.rbegin()->first : odd.begin()->first, to, 1e-9);
        }
    }
}

TEST(MultiplierText, PowersOfTen) {
    const std::pair<int, const char*> cases[] = {
        {0, "x1"}, {1, "x10"}, {2, "x100"}, {3, "x1000"}, {-1, "x0.1"}, {-3, "x0.001"}, {12, "x1000000000000"},
    };
    for (const auto& [exponent, text] : cases) EXPECT_EQ(MultiplierText(exponent), text) << exponent;
}

} // namespace
