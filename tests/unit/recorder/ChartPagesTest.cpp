/*
 * Checks the arithmetic that spreads recorded samples over chart pages of 200 points, scales the y
 * axis and tracks the extremes, along with the labels and fonts of the readout. The functions keep
 * no state between calls: a range or a pair of indices goes in and the updated one comes back, so
 * it has to be carried from sample to sample in order. Values that are not finite must never reach
 * the axis or the extremes.
 */
#include "recorder/ChartPages.h"
#include "recorder/Readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The argument is the index of the newest sample, not the number of samples: 199 / 200 + 1 = 1 and
// 200 / 200 + 1 = 2.
TEST(ChartPages, PageCountGrowsWithTheTwoHundredAndFirstSample) {
    EXPECT_EQ(PageCountFor(0), 1);
    EXPECT_EQ(PageCountFor(199), 1); // the 200th sample
    EXPECT_EQ(PageCountFor(200), 2); // the 201st
    EXPECT_EQ(PageCountFor(399), 2);
    EXPECT_EQ(PageCountFor(400), 3);
}

// The arguments are samples, pages, page and point. The index is samples - (pages - page + 1) x
// 200 + point, and a negative result becomes -1, a blank.
TEST(ChartPages, PagesAreCountedBackFromTheNewestSample) {
    // 200 samples on one page: all of them in order.
    EXPECT_EQ(SampleAtPoint(200, 1, 1, 0), 0);
    EXPECT_EQ(SampleAtPoint(200, 1, 1, 199), 199);
    // 201 samples: page 2 the newest 200, page 1 blanks and then sample 0 on its last point.
    EXPECT_EQ(SampleAtPoint(201, 2, 2, 0), 1);
    EXPECT_EQ(SampleAtPoint(201, 2, 2, 199), 200);
    for (int j = 0; j < 199; ++j) EXPECT_EQ(SampleAtPoint(201, 2, 1, j), -1) << j;
    // 201 - 2 x 200 + 199 = 0, the first point of page 1 that has a sample.
    EXPECT_EQ(SampleAtPoint(201, 2, 1, 199), 0);
    // 400 samples in three pages: page 1 is all blank.
    for (int j = 0; j < 200; ++j) EXPECT_EQ(SampleAtPoint(400, 3, 1, j), -1) << j;
    // Three pages reach back 600 samples, 200 more than there are, so the oldest sample starts
    // page 2: 400 - 2 x 200 + 0 = 0.
    EXPECT_EQ(SampleAtPoint(400, 3, 2, 0), 0);
    EXPECT_EQ(SampleAtPoint(400, 3, 3, 199), 399);
    // An empty buffer and points off the page show blanks.
    EXPECT_EQ(SampleAtPoint(0, 1, 1, 199), -1);
    EXPECT_EQ(SampleAtPoint(200, 1, 1, 200), -1);
    EXPECT_EQ(SampleAtPoint(200, 1, 1, -1), -1);
}

TEST(ChartPages, FirstSampleSetsTheRangeAThirdWider) {
    // 2.5 x 1.33 = 3.325. The range lies evenly about zero and ignores the sign of the sample.
    const TYRange r = AutoScaleY({}, 2.5f, true);
    EXPECT_FLOAT_EQ(r.YMax, 3.325f);
    EXPECT_FLOAT_EQ(r.YMin, -3.325f);
    // A zero would give a range of no height, so it gets 1 and -1 instead.
    const TYRange zero = AutoScaleY({}, 0.0f, true);
    EXPECT_EQ(zero.YMax, 1.0f);
    EXPECT_EQ(zero.YMin, -1.0f);
    const TYRange negative = AutoScaleY({}, -10.0f, true);
    EXPECT_FLOAT_EQ(negative.YMax, 13.3f);
    EXPECT_FLOAT_EQ(negative.YMin, -13.3f);
}

TEST(ChartPages, LaterSamplesOnlyWidenTheRange) {
    TYRange r = AutoScaleY({}, 2.5f, true);
    r = AutoScaleY(r, 1.0f, false); // inside: unchanged
    EXPECT_FLOAT_EQ(r.YMax, 3.325f);
    EXPECT_FLOAT_EQ(r.YMin, -3.325f);
    r = AutoScaleY(r, 2.5f, false); // at the rescale share of the top: widened to the same
    EXPECT_FLOAT_EQ(r.YMax, 3.325f);
    // Only the side that the sample nears or passes moves, to 1.33 times the sample; the bottom
    // keeps its value until a low enough sample comes.
    r = AutoScaleY(r, 10.0f, false);
    EXPECT_FLOAT_EQ(r.YMax, 13.3f);
    EXPECT_FLOAT_EQ(r.YMin, -3.325f);
    r = AutoScaleY(r, -20.0f, false);
    EXPECT_FLOAT_EQ(r.YMax, 13.3f);
    EXPECT_FLOAT_EQ(r.YMin, -26.6f);
}

TEST(ChartPages, ValuesThatAreNotFiniteLeaveTheRange) {
    const TYRange start{3.325f, -3.325f};
    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        const TYRange r = AutoScaleY(start, v, false);
        EXPECT_EQ(r.YMax, start.YMax);
        EXPECT_EQ(r.YMin, start.YMin);
        // A first sample that is not finite cannot set a scale, so a fixed range of 100 either way
        // stands in.
        const TYRange first = AutoScaleY(TYRange{}, v, true);
        EXPECT_EQ(first.YMax, 100.0f);
        EXPECT_EQ(first.YMin, -100.0f);
    }
}

TEST(ChartPages, TheRangeStaysFiniteNearTheEndsOfTheFloat) {
    constexpr float kMax = std::numeric_limits<float>::max();
    // 3.4e38 x 1.33 is beyond the largest float and would become infinite, so the ends are held at
    // the largest finite value.
    for (float v : {3.4e38f, -3.4e38f, kMax}) {
        const TYRange first = AutoScaleY(TYRange{}, v, true);
        EXPECT_EQ(first.YMax, kMax) << v;
        EXPECT_EQ(first.YMin, -kMax) << v;
        const TYRange later = AutoScaleY(TYRange{3.325f, -3.325f}, v, false);
        EXPECT_TRUE(std::isfinite(later.YMax) && std::isfinite(later.YMin)) << v;
    }
}

TEST(ChartPages, MaxAndMinSkipValuesThatAreNotFinite) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // maxValue and minValue are the samples at the two indices in before; v is the new sample,
    // stored at index 5. An extreme that is itself not finite gives way to any finite sample,
    // since no finite value could exceed infinity and comparisons with NaN are false.
    const struct {
        TMaxMin before;
        float v, maxValue, minValue;
        TMaxMin after;
    } cases[] = {
        {{0, 0}, 2.0f, 1.0f, 1.0f, {5, 0}}, // a new maximum
        {{0, 0}, 1.0f, 1.0f, 1.0f, {5, 0}}, // ties go to the newest, and move one index only
        {{0, 1}, 0.5f, 2.0f, 1.0f, {0, 5}}, // a new minimum
        {{0, 1}, 1.5f, 2.0f, 1.0f, {0, 1}}, // inside
        {{0, 1}, kNaN, 2.0f, 1.0f, {0, 1}}, // not finite: no index moves
        {{0, 1}, kInf, 2.0f, 1.0f, {0, 1}}, {{0, 1}, -kInf, 2.0f, 1.0f, {0, 1}},
        {{0, 0}, 7.0f, kNaN, kNaN, {5, 5}}, // both indices still on a value that is none
        {{0, 1}, 7.0f, kInf, 1.0f, {5, 1}}, {{0, 1}, 7.0f, 9.0f, -kInf, {0, 5}},
    };
    for (const auto& c : cases) {
        // The maximum is tried first: when v equals both extremes only its index moves, as the
        // second row shows.
        const TMaxMin got = MovedMaxMin(c.before, 5, c.v, c.maxValue, c.minValue);
        EXPECT_EQ(got.MaxIndex, c.after.MaxIndex) << c.v << " " << c.maxValue << " " << c.minValue;
        EXPECT_EQ(got.MinIndex, c.after.MinIndex) << c.v << " " << c.maxValue << " " << c.minValue;
    }
}

TEST(Readout, AxisLabelNamesThePlottedUnit) {
    // The label names the unit of the plotted values, which for farads and code 4096 carries a
    // fixed prefix. The "W" of the ohm codes is spelt out as Ohm.
    EXPECT_EQ(AxisLabelFor(8, "F"), "Reading(uF)");
    EXPECT_EQ(AxisLabelFor(128, "W"), "Reading(Ohm)");
    EXPECT_EQ(AxisLabelFor(384, "W"), "Reading(Ohm)");
    EXPECT_EQ(AxisLabelFor(8320, "W"), "Reading(Ohm)");
    EXPECT_EQ(AxisLabelFor(4096, "S"), "Reading(nS)");
    EXPECT_EQ(AxisLabelFor(8192, "dBm"), "Reading(dBm)");
    EXPECT_EQ(AxisLabelFor(6, "V"), "Reading(V)");
    // The top bit of the code does not affect the label.
    EXPECT_EQ(AxisLabelFor(8 | 0x80000000u, "F"), "Reading(uF)");
}

TEST(Readout, PanelFontsFollowTheCode) {
    const TPanelStyle centred{"Airal", Qt::AlignCenter};
    EXPECT_EQ(PrefixPanelStyle(6), centred);
    EXPECT_EQ(UnitPanelStyle(6), centred);
    // The prefix is set to the right and the unit to the left for degree codes, so the two texts
    // meet in the middle.
    EXPECT_EQ(PrefixPanelStyle(32), (TPanelStyle{"Symbol", Qt::AlignRight | Qt::AlignVCenter}));
    EXPECT_EQ(UnitPanelStyle(64), (TPanelStyle{"Airal", Qt::AlignLeft | Qt::AlignVCenter}));
    // In the Symbol font a "W" is drawn as the capital omega, so the unit text of the ohm codes
    // can stay a plain letter.
    EXPECT_EQ(UnitPanelStyle(128), (TPanelStyle{"Symbol", Qt::AlignCenter}));
    EXPECT_EQ(UnitPanelStyle(8320), (TPanelStyle{"Symbol", Qt::AlignCenter}));
    EXPECT_EQ(PrefixPanelStyle(128), centred);
}

} // namespace
