// The chart's pure parts: scaling, null gaps, column reduction, cursor clamping, zoom and undo.
#include "platform/chart/ChartProperties.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/ChartScale.h"
#include "platform/chart/ChartView.h"
#include "platform/chart/SeriesReduction.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks the chart's calculations without drawing anything, against results worked out by hand.
// The scaling tests go from values and points to ticks, ranges and pixels, the reduction tests
// from a series with gaps to runs and pixel columns, and the zoom tests from a dragged band to the
// visible part. The property tests cover the growing arrays that hold the points and labels. The
// tests share no state but this constant, which marks a point without a value.
constexpr float N = kDefaultNullDataValue;

TEST(ChartScale, NiceTicksUseStepsOfOneTwoFive) {
    struct Case {
        double min, max;
        int maxTicks;
        double first, step;
        int count;
    };
    // The raw step is the range divided by maxTicks, raised to the next 1, 2 or 5 times a power of
    // ten. For 0.13..0.97 with 4 ticks that is 0.84 / 4 = 0.21, raised to 0.5, and 0.5 is the one
    // multiple inside. For -1.33..1.33 with 6 it is 0.44, raised to 0.5, which gives -1.0 to 1.0
    // in 5 ticks.
    const Case cases[] = {
        {0, 100, 5, 0, 20, 6},          {-100, 100, 10, 100 - 200, 20, 11}, {0.13, 0.97, 4, 0.5, 0.5, 1},
        {-1.33, 1.33, 6, -1.0, 0.5, 5}, {3, 3.001, 5, 3.0, 0.0002, 6},
    };
    for (const Case& c : cases) {
        const TTicks t = NiceTicks(c.min, c.max, c.maxTicks);
        EXPECT_NEAR(t.step, c.step, c.step * 1e-9) << c.min << ".." << c.max;
        // The tolerance is tied to the step, not to the value: with a step of 0.0002 near 3 it is
        // 2e-10.
        EXPECT_NEAR(t.first, c.first, c.step * 1e-6) << c.min << ".." << c.max;
        EXPECT_EQ(t.count, c.count) << c.min << ".." << c.max;
        // maxTicks bounds the intervals, so a range that starts and ends on a tick has one tick
        // more: 0..100 in steps of 20 has 6.
        EXPECT_LE(t.count, c.maxTicks + 1);
    }
    // A range without height gives no ticks rather than a step of zero.
    EXPECT_EQ(NiceTicks(5, 5, 4).count, 0);
}

TEST(ChartScale, PointLabelStepsAreNiceAndNeverBelowOne) {
    // The step is rounded up, since a smaller one would give each label less room than asked: 22
    // goes to 50, not to 20. Below one point there is nothing to step over, so 0.2 gives 1.
    const std::pair<double, int> cases[] = {{0.2, 1},  {1.0, 1},   {1.2, 2},  {3.0, 5},
                                            {7.0, 10}, {22.0, 50}, {101, 200}};
    for (auto [minStep, step] : cases) EXPECT_EQ(NicePointStep(minStep), step) << minStep;
}

TEST(ChartScale, ManualRangeWinsAndAutoRangeSkipsNulls) {
    TChartProperties chart;
    chart.Points = 6;
    const float values[] = {N, 2.0f, -3.0f, N, 7.5f, N};
    for (int i = 0; i < 6; ++i) chart.YData[0][i] = values[i];

    chart.ManualScaleControlY = gManualMinAndMax;
    chart.ManualMaxY = 100;
    chart.ManualMinY = -100;
    // The values in the data play no part when both ends are manual.
    EXPECT_EQ(DataYRange(chart, 0, 5), (TValueRange{-100, 100}));

    chart.ManualScaleControlY = gNoManualScale;
    EXPECT_EQ(DataYRange(chart, 0, 5), (TValueRange{-3.0, 7.5}));
    // Points 3 to 5 hold 7.5 and two nulls. A range of 7.5..7.5 could not be mapped to pixels, so
    // it is widened by 1 on either side.
    EXPECT_EQ(DataYRange(chart, 3, 5), (TValueRange{6.5, 8.5})) << "one value is widened to be drawable";

    chart.ManualScaleControlY = gManualMax;
    // The upper end is the 100 still set from above; the lower end comes from the data.
    EXPECT_EQ(DataYRange(chart, 0, 5), (TValueRange{-3.0, 100}));

    chart.ManualScaleControlY = gManualMinAndMax;
    chart.ManualMaxY = -5;
    chart.ManualMinY = 5;
    EXPECT_EQ(DataYRange(chart, 0, 5), (TValueRange{-5, 5})) << "ends given the wrong way round";

    TChartProperties blank;
    blank.Points = 200;
    for (int i = 0; i < 200; ++i) blank.YData[0][i] = N;
    // Without any value there is no smallest or largest one, yet the caller still needs a range
    // with some height to divide by.
    const TValueRange r = DataYRange(blank, 0, 199);
    EXPECT_LT(r.min, r.max);
}

TEST(ChartScale, PointsSpanThePlotAndValuesRunUpwards) {
    // 199 steps over 995 pixels make 5 pixels a point. Pixel 102 is 0.4 of a step from point 0 and
    // rounds back to it; pixels outside the plot go to the end points.
    const TPointMap points(0, 199, 100, 1095);
    EXPECT_DOUBLE_EQ(points.X(0), 100);
    EXPECT_DOUBLE_EQ(points.X(199), 1095);
    EXPECT_EQ(points.NearestPoint(102), 0);
    EXPECT_EQ(points.NearestPoint(-50), 0);
    EXPECT_EQ(points.NearestPoint(5000), 199);
    EXPECT_EQ(points.NearestPoint(points.X(57) + 2), 57);

    // 11 points over 100 pixels lie 10 apart, counted from the first visible point: pixel 50 is 50
    // + 5.
    const TPointMap zoomed(50, 60, 0, 100);
    EXPECT_EQ(zoomed.NearestPoint(50), 55);

    // One point leaves no distance to divide the width by, so it stands in the middle and is the
    // nearest to any pixel.
    const TPointMap single(7, 7, 0, 100);
    EXPECT_DOUBLE_EQ(single.X(7), 50);
    EXPECT_EQ(single.NearestPoint(0), 7);

    // Pixels grow downwards, so the bottom, 500, comes first and belongs to the smallest value.
    // Pixel 300 lies halfway, at 0.
    const TValueMap values({-100, 100}, 500, 100);
    EXPECT_DOUBLE_EQ(values.Y(-100), 500);
    EXPECT_DOUBLE_EQ(values.Y(100), 100);
    EXPECT_DOUBLE_EQ(values.Value(300), 0);
}

TEST(ChartScale, SegmentsAreCutToThePlot) {
    const QRectF r(0, 0, 100, 100);
    QPointF a(-50, 50), b(150, 50);
    // ClipSegment moves both ends in place, which is why a and b are set anew before each case.
    ASSERT_TRUE(ClipSegment(a, b, r));
    EXPECT_EQ(a, QPointF(0, 50));
    EXPECT_EQ(b, QPointF(100, 50));

    a = QPointF(10, 10), b = QPointF(20, 30);
    ASSERT_TRUE(ClipSegment(a, b, r));
    EXPECT_EQ(a, QPointF(10, 10));
    EXPECT_EQ(b, QPointF(20, 30));

    a = QPointF(50, -500), b = QPointF(50, 500); // a value far outside a zoomed Y range
    ASSERT_TRUE(ClipSegment(a, b, r));
    EXPECT_EQ(a, QPointF(50, 0));
    EXPECT_EQ(b, QPointF(50, 100));

    // Both ends lie left of the plot, so no part of the segment can be inside, although its height
    // spans the whole plot.
    a = QPointF(-10, -10), b = QPointF(-5, 200);
    EXPECT_FALSE(ClipSegment(a, b, r));
}

TEST(SeriesReduction, NullValuesSplitTheLineIntoRuns) {
    const float v[] = {N, 1, 2, N, N, 3, N, 4, 5, 6};
    // A run is a pair of first and last index, both included. A lone value between nulls, like
    // point 5, is a run of its own with equal ends.
    EXPECT_EQ(SplitAtNulls(v, 10, 0, 9, N), (std::vector<TRun>{{1, 2}, {5, 5}, {7, 9}}));
    // Runs are cut at the ends of the asked range: 1..2 becomes 2..2 and 7..9 becomes 7..8.
    EXPECT_EQ(SplitAtNulls(v, 10, 2, 8, N), (std::vector<TRun>{{2, 2}, {5, 5}, {7, 8}}));
    EXPECT_EQ(SplitAtNulls(v, 10, -5, 100, N), (std::vector<TRun>{{1, 2}, {5, 5}, {7, 9}}))
        << "range cut to data";
    const float blank[] = {N, N, N};
    EXPECT_TRUE(SplitAtNulls(blank, 3, 0, 2, N).empty());
    // NaN compares unequal to everything, the null value included, so a comparison with the null
    // alone would let it into a run.
    const float nan[] = {1, NAN, 2};
    EXPECT_EQ(SplitAtNulls(nan, 3, 0, 2, N), (std::vector<TRun>{{0, 0}, {2, 2}}))
        << "a value that is no number";
}

TEST(SeriesReduction, ColumnsKeepExtremesFirstAndLast) {
    // 12 points over 4 columns: point p goes to column round(p * 3 / 11).
    const float v[] = {5, 1, 9, 2, 3, 4, N, N, N, 8, 0, 7};
    const std::vector<TColumn> c = ReduceToColumns(v, 12, 0, 11, 4, N);
    ASSERT_EQ(c.size(), 4u);
    // Column 0: points 0, 1; column 1: 2..5; column 2: 6..9; column 3: 10, 11.
    EXPECT_TRUE(c[0].valid);
    EXPECT_FLOAT_EQ(c[0].min, 1);
    EXPECT_FLOAT_EQ(c[0].max, 5);
    EXPECT_FLOAT_EQ(c[0].first, 5);
    EXPECT_FLOAT_EQ(c[0].last, 1);
    // There is no column before the first one to join.
    EXPECT_FALSE(c[0].joinsPrevious);
    EXPECT_TRUE(c[1].joinsPrevious);
    EXPECT_FLOAT_EQ(c[1].min, 2);
    // The largest value is the column's first point, 9, and the last is 4: a line through first
    // and last alone would lose the 2 in between.
    EXPECT_FLOAT_EQ(c[1].max, 9);
    EXPECT_TRUE(c[2].valid);
    EXPECT_FALSE(c[2].joinsPrevious) << "the gap before point 9 breaks the line";
    EXPECT_FLOAT_EQ(c[2].first, 8);
    // Points 9 and 10 are neighbours and both have values, so the line goes on across the column
    // border.
    EXPECT_TRUE(c[3].joinsPrevious);
    EXPECT_FLOAT_EQ(c[3].min, 0);
    EXPECT_FLOAT_EQ(c[3].max, 7);
}

TEST(SeriesReduction, AMillionPointsKeepTheirPeaksInWidthColumns) {
    const int n = 1000000;
    std::vector<float> v(n);
    // The sine stays within -1..1, so the two single points set next are the extremes of the
    // series. Both lie outside the block of nulls.
    for (int i = 0; i < n; ++i) v[i] = float(std::sin(i / 50000.0));
    v[123457] = 50.0f;
    v[777777] = -60.0f;
    for (int i = 400000; i < 410000; ++i) v[i] = N;
    const int columns = 901;
    // The width is one less than the number of columns, because 900 pixels between the first and
    // last column hold 901 of them.
    ASSERT_TRUE(ShouldReduce(0, n - 1, columns - 1));
    const std::vector<TColumn> c = ReduceToColumns(v.data(), n, 0, n - 1, columns, N);
    ASSERT_EQ(c.size(), size_t(columns));
    // Start values beyond all the data, so that the first valid column replaces both.
    float hi = -1e9f, lo = 1e9f;
    int blank = 0;
    for (const TColumn& col : c) {
        if (!col.valid) {
            ++blank;
            continue;
        }
        hi = std::max(hi, col.max);
        lo = std::min(lo, col.min);
    }
    EXPECT_FLOAT_EQ(hi, 50.0f);
    EXPECT_FLOAT_EQ(lo, -60.0f);
    // A column takes about 1111 points. Those at the edges of the gap also hold values and so are
    // not blank, which is why fewer than 9 are asked for.
    EXPECT_GE(blank, 7) << "10000 null points over about 9 columns";
    // 200 points on 900 pixels have more than a pixel each, so nothing is gained by reducing.
    EXPECT_FALSE(ShouldReduce(0, 199, 900));
}

TEST(ChartCursor, RequestsOutsideThePointsAreClamped) {
    const std::pair<long long, int> inRange[] = {{0, 200}, {57, 200}, {199, 200}};
    for (auto [p, n] : inRange) EXPECT_EQ(ClampCursorPoint(p, n), p);
    EXPECT_EQ(ClampCursorPoint(-1, 200), 0);
    EXPECT_EQ(ClampCursorPoint(200, 200), 199);
    // The request is wider than int and must be clamped before it is narrowed, or the extremes
    // would turn into unrelated points.
    EXPECT_EQ(ClampCursorPoint(LLONG_MAX, 10), 9);
    EXPECT_EQ(ClampCursorPoint(LLONG_MIN, 10), 0);
    // Zero is returned although no point 0 exists, so a caller must check for an empty chart
    // itself.
    EXPECT_EQ(ClampCursorPoint(5, 0), 0) << "no points";
}

TEST(ChartZoom, ZoomNarrowsTheViewAndUndoRestoresIt) {
    TZoomState zoom;
    const TValueRange data{-100, 100};
    EXPECT_FALSE(zoom.Zoomed());
    TChartView v = zoom.View(0, 199, data);
    EXPECT_EQ(v.first, 0);
    EXPECT_EQ(v.last, 199);

    // Both pairs are given the wrong way round, as by a drag from right to left, and come back in
    // order from View.
    ASSERT_TRUE(zoom.ZoomTo(gHorzPlusVertZooming, 120, 40, {50, -20}));
    v = zoom.View(0, 199, data);
    EXPECT_EQ(v.first, 40);
    EXPECT_EQ(v.last, 120);
    EXPECT_EQ(v.y, (TValueRange{-20, 50}));

    // The points shrink under a zoom: the part still inside is shown, or all when none is.
    EXPECT_EQ(zoom.View(0, 99, data).last, 99);
    EXPECT_EQ(zoom.View(0, 30, data).last, 30);
    EXPECT_EQ(zoom.View(0, 30, data).first, 0);

    zoom.Undo();
    EXPECT_FALSE(zoom.Zoomed());
    EXPECT_EQ(zoom.View(0, 199, data).y, data);
}

TEST(ChartZoom, TheAllowedDirectionsAloneAreZoomed) {
    const TValueRange data{-100, 100};
    TZoomState none;
    // A refused zoom returns false and leaves the state unzoomed.
    EXPECT_FALSE(none.ZoomTo(gNoZooming, 10, 50, {0, 10}));
    EXPECT_FALSE(none.Zoomed());

    TZoomState horizontal;
    ASSERT_TRUE(horizontal.ZoomTo(gHorzZooming, 10, 50, {0, 10}));
    // The value range of the band is ignored here and the data's range stays; the vertical case
    // below ignores the points instead.
    EXPECT_EQ(horizontal.View(0, 199, data).y, data);
    EXPECT_EQ(horizontal.View(0, 199, data).first, 10);

    TZoomState vertical;
    ASSERT_TRUE(vertical.ZoomTo(gVertZooming, 10, 50, {0, 10}));
    EXPECT_EQ(vertical.View(0, 199, data).first, 0);
    EXPECT_EQ(vertical.View(0, 199, data).y, (TValueRange{0, 10}));

    TZoomState onePoint;
    // Equal ends would make a view one point wide.
    EXPECT_FALSE(onePoint.ZoomTo(gHorzZooming, 10, 10, {0, 10})) << "a band over one point";
}

TEST(ChartZoom, ABandBecomesItsPointsAndValues) {
    // 10 pixels a point and 50 pixels a unit. The band runs from (400, 100) to (200, 300): its x
    // ends give points 40 and 20, its y ends (500 - 100) / 50 = 8 and (500 - 300) / 50 = 4, each
    // pair then put in order.
    const TPointMap points(0, 100, 0, 1000);
    const TValueMap values({0, 10}, 500, 0);
    const TZoomBand band = BandToZoom(points, values, 400, 100, 200, 300);
    EXPECT_EQ(band.a, 20);
    EXPECT_EQ(band.b, 40);
    EXPECT_DOUBLE_EQ(band.y.min, 4.0);
    EXPECT_DOUBLE_EQ(band.y.max, 8.0);
}

TEST(ChartProperties, IndexedPropertiesGrowAndNeverReachOutside) {
    TChartProperties chart;
    // Indexing for writing grows both levels: subset 1 makes two subsets and point 4 makes five
    // points.
    chart.YData[1][4] = 3.5f;
    EXPECT_EQ(chart.YData.Count(), 2);
    EXPECT_EQ(chart.YData.At(1).Count(), 5);
    EXPECT_FLOAT_EQ(chart.YData.At(1).At(0), N) << "new points are null";
    EXPECT_FLOAT_EQ(chart.YData.At(7).At(3), N) << "reading never grows";
    EXPECT_EQ(chart.YData.Count(), 2);

    // Writes to a negative index or past the last allowed subset are dropped: they must not grow
    // the array or touch an existing item.
    chart.PointLabels[-1] = "lost";
    chart.YData[0][-3] = 1.0f;
    chart.YData[kMaxSubsets][0] = 1.0f;
    EXPECT_EQ(chart.PointLabels.Count(), 0);
    EXPECT_EQ(chart.YData.Count(), 2);
    EXPECT_TRUE(chart.PointLabels.At(-1).isEmpty());

    TPointValues row(N, 100);
    for (int i = 0; i < 5; ++i) row[i] = float(i);
    // The count stays at 5: the two oldest points leave at the front and two nulls come in at the
    // back.
    row.ShiftLeft(2);
    const float expected[] = {2, 3, 4, N, N};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(row.At(i), expected[i]);
}

// Appending shifts the points round a ring: whatever the shifts, writes, growth and reads between
// them, every index reaches its own item and Data() gives them in order.
TEST(ChartProperties, ShiftedPointsKeepTheirOrderEverywhere) {
    TGrowingArray<QString> labels(QString(), 100);
    for (int i = 0; i < 4; ++i) labels[i] = QString::number(i);
    // Seven shifts on four items take the start of the ring past a full turn, so the items no
    // longer lie in memory in index order.
    for (int step = 4; step < 11; ++step) { // seven appends: shift one out, write the newest
        labels.ShiftLeft(1);
        labels[3] = QString::number(step);
    }
    const QStringList expected{"7", "8", "9", "10"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(labels.At(i), expected[i]);

    // Index 4 is skipped over by the growth and gets the fill value, an empty text.
    labels[5] = "grown"; // growing after shifts keeps the order
    const QStringList grown{"7", "8", "9", "10", "", "grown"};
    ASSERT_EQ(labels.Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(labels.Data()[i], grown[i]) << i;

    TPointValues row(N, 100);
    for (int i = 0; i < 5; ++i) row[i] = float(i);
    // Leaves 3, 4 and three nulls; the write then replaces the last null, and Resize adds one more
    // behind it.
    row.ShiftLeft(3);
    row[4] = 9.0f;
    row.Resize(6);
    const float values[] = {3, 4, N, N, 9, N};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(row.At(i), values[i]) << i;
        EXPECT_FLOAT_EQ(row.Data()[i], values[i]) << i;
    }
}

TEST(ChartProperties, GraphedPointsFollowPointsAndPointsToGraph) {
    TChartProperties chart;
    chart.Points = 200;
    EXPECT_EQ(chart.GraphedPoints(), 200);
    EXPECT_EQ(chart.FirstGraphedPoint(), 0);
    // 150 of 200 points are graphed: from point 50 to 199 when the last ones are asked for, from 0
    // to 149 when the first ones are.
    chart.PointsToGraph = 150;
    EXPECT_EQ(chart.GraphedPoints(), 150);
    chart.PointsToGraphInit = gLast;
    EXPECT_EQ(chart.FirstGraphedPoint(), 50);
    EXPECT_EQ(ViewOf(chart, TZoomState()).first, 50);
    EXPECT_EQ(ViewOf(chart, TZoomState()).last, 199);
    chart.PointsToGraphInit = gFirst;
    EXPECT_EQ(ViewOf(chart, TZoomState()).last, 149);
    // A negative number of points counts as none, so that loops and divisions further on do not
    // see it.
    chart.Points = -4;
    EXPECT_EQ(chart.GraphedPoints(), 0);
    EXPECT_EQ(chart.PointCount(), 0);
}

} // namespace
