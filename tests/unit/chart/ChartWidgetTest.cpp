// The chart on the screen: cursor, mouse zoom and undo, keys, appending, null gaps.
#include "ChartTestSupport.h"
#include "platform/chart/ChartRenderer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// sendEvent returns only after the event is handled, so a test can check the chart on the next
// line. buttons is what is still held after the event, hence NoButton for a release.
void SendMouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Goes through the midpoint first, so the chart sees movement with the button held before the end
// point is reached.
void Drag(QWidget& w, QPointF from, QPointF to) {
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Each test gets a freshly filled chart with both counters at zero. The handlers are attached
// after the fill, so moved and zoomed count what happens from then on.
class ChartWidget : public ::testing::Test {
protected:
    ChartWidget() : chart("PEGraph") {
        chart.resize(900, 500);
        FillRecorderPage(chart);
        chart.OnCursorMoved = [this](QObject* sender) {
            ++moved;
            EXPECT_EQ(sender, &chart);
        };
        chart.OnZoomIn = [this](QObject*) { ++zoomed; };
        chart.show();
    }
    // Turns a point index into a widget x through the view of the moment, so the same index lands
    // elsewhere once the chart is zoomed.
    double XOf(int point) const {
        const QRectF plot = chart.PlotRect();
        const TChartView v = chart.CurrentView();
        return TPointMap(v.first, v.last, plot.left(), plot.right()).X(point);
    }
    TPEGraph chart;
    int moved = 0;
    int zoomed = 0;
};

TEST_F(ChartWidget, CursorPointIsClampedToThePointsWithoutTheEvent) {
    EXPECT_EQ(chart.objectName(), "PEGraph");
    chart.CursorPoint = 199;
    EXPECT_EQ(int(chart.CursorPoint), 199);
    chart.CursorPoint = 500;
    EXPECT_EQ(int(chart.CursorPoint), 199);
    chart.CursorPoint = -3;
    EXPECT_EQ(int(chart.CursorPoint), 0);
    EXPECT_EQ(moved, 0) << "setting from code raises no event";

    // The cursor sits on the last of 200 points; with 100 points left the last index is 99.
    chart.CursorPoint = 199;
    chart.Points = chart.MaxPointsToGraph = chart.PointsToGraph = 100;
    chart.PEactions = gReinitAndReset;
    EXPECT_EQ(int(chart.CursorPoint), 99) << "fewer points pull the cursor in";
}

TEST_F(ChartWidget, AClickMovesTheCursorAndRaisesTheEvent) {
    const QRectF plot = chart.PlotRect();
    SendMouse(chart, QEvent::MouseButtonPress, {XOf(120), plot.center().y()}, Qt::LeftButton);
    SendMouse(chart, QEvent::MouseButtonRelease, {XOf(120), plot.center().y()}, Qt::NoButton);
    EXPECT_EQ(int(chart.CursorPoint), 120);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(zoomed, 0);

    chart.MouseCursorControl = false;
    SendMouse(chart, QEvent::MouseButtonPress, {XOf(30), plot.center().y()}, Qt::LeftButton);
    SendMouse(chart, QEvent::MouseButtonRelease, {XOf(30), plot.center().y()}, Qt::NoButton);
    EXPECT_EQ(int(chart.CursorPoint), 120);
}

TEST_F(ChartWidget, DragZoomsRaisesTheEventAndUndoReturns) {
    const QRectF plot = chart.PlotRect();
    // The drag stays 10 pixels inside the plot at the top and bottom, so the zoom has to narrow
    // the y range at both ends as well as cut the points to 50 through 100.
    Drag(chart, {XOf(50), plot.top() + 10}, {XOf(100), plot.bottom() - 10});
    EXPECT_EQ(zoomed, 1);
    ASSERT_TRUE(chart.Zoomed());
    TChartView v = chart.CurrentView();
    EXPECT_EQ(v.first, 50);
    EXPECT_EQ(v.last, 100);
    EXPECT_LT(v.y.max, 100);
    EXPECT_GT(v.y.min, -100);
    EXPECT_EQ(moved, 0) << "a drag is no click";

    chart.PEactions = gUndoZoom;
    EXPECT_FALSE(chart.Zoomed());
    v = chart.CurrentView();
    EXPECT_EQ(v.first, 0);
    EXPECT_EQ(v.last, 199);
    EXPECT_EQ(v.y, (TValueRange{-100, 100}));

    // The count stays at the 1 of the first drag.
    chart.AllowZooming = gNoZooming;
    Drag(chart, {XOf(50), plot.top() + 10}, {XOf(100), plot.bottom() - 10});
    EXPECT_FALSE(chart.Zoomed());
    EXPECT_EQ(zoomed, 1);
}

TEST_F(ChartWidget, KeysReachTheHandlerAsVirtualKeyCodes) {
    std::vector<int> keys;
    // The key is passed by reference, which lets a handler change what the chart acts on
    // afterwards.
    chart.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
    chart.CursorPoint = 100;
    QTest::keyClick(&chart, Qt::Key_PageUp);
    QTest::keyClick(&chart, Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(&chart, Qt::Key_Right);
    // Right alone takes the cursor from 100 to 101. The two page keys reach the handler but do not
    // move the cursor, so moved ends at 1.
    EXPECT_EQ(keys, (std::vector<int>{33, 34, 39}));
    EXPECT_EQ(int(chart.CursorPoint), 101) << "arrows left to the chart move its cursor";
    EXPECT_EQ(moved, 1);

    chart.OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
    QTest::keyClick(&chart, Qt::Key_Left);
    EXPECT_EQ(int(chart.CursorPoint), 101) << "a handler can keep a key from the chart";
}

TEST_F(ChartWidget, AppendingMovesTheOldestPointOutAtTheLeft) {
    // Read before the append, because the value at index 1 has to turn up at index 0 afterwards,
    // while 42 takes index 199 and the count stays at 200.
    const float before1 = chart.YData.At(0).At(1);
    chart.AppendPointLabel("00:01:00.000");
    chart.AppendYData(42.0f);
    EXPECT_EQ(chart.YData.At(0).Count(), 200);
    EXPECT_FLOAT_EQ(chart.YData.At(0).At(199), 42.0f);
    EXPECT_FLOAT_EQ(chart.YData.At(0).At(0), before1);
    EXPECT_EQ(chart.PointLabels.At(199), "00:01:00.000");
    EXPECT_EQ(chart.PointLabels.Count(), 200);

    chart.Subsets = 2;
    chart.AppendYData(std::vector<float>{1.0f});
    EXPECT_FLOAT_EQ(chart.YData.At(0).At(199), 1.0f);
    EXPECT_FLOAT_EQ(chart.YData.At(1).At(199), chart.NullDataValue) << "a subset without a value is blank";
}

TEST_F(ChartWidget, NullValuesAreDrawnAsAGap) {
    // Without grid and cursor, red in a pixel column can be put down to the flat line at 50.
    chart.GridLineControl = gNoGrid;
    chart.CursorMode = gNoCursor;
    chart.GraphBackColor = Qt::white;
    chart.SubsetColors[0] = Qt::red;
    chart.SubsetLineTypes[0] = 5;
    for (int i = 0; i < 200; ++i) chart.YData[0][i] = (i >= 80 && i < 120) ? -99999.0f : 50.0f;
    chart.PEactions = gReinitAndReset;
    const QImage image = chart.Bitmap(900, 500);
    const QRectF plot = LayoutChart(chart, chart.CurrentView(), QSizeF(900, 500)).plot;
    const TPointMap points(0, 199, plot.left(), plot.right());
    // Looks down one pixel column for red. The green limit rejects the white background, where
    // green is 255, and the margin of 2 pixels keeps off the edges of the plot.
    auto redIn = [&](double x) {
        for (int y = int(plot.top()) + 2; y < int(plot.bottom()) - 2; ++y) {
            const QRgb p = image.pixel(int(x), y);
            if (qRed(p) > 200 && qGreen(p) < 80) return true;
        }
        return false;
    };
    EXPECT_TRUE(redIn(points.X(40)));
    EXPECT_TRUE(redIn(points.X(160)));
    EXPECT_FALSE(redIn(points.X(100)));
    // Point 81 lies just inside the gap of 80 to 119, so a line bridging 79 and 120 or a gap that
    // starts late would show here.
    EXPECT_FALSE(redIn(points.X(81)));
}

TEST_F(ChartWidget, TheCursorLineIsOnTheScreenButNotInPictures) {
    chart.GridLineControl = gNoGrid;
    chart.GraphBackColor = Qt::white;
    // With every value blank there is no curve, so a dark pixel at the middle height of the plot
    // points to the cursor line.
    for (int i = 0; i < 200; ++i) chart.YData[0][i] = -99999.0f;
    chart.PEactions = gReinitAndReset;
    chart.CursorPoint = 100;
    const QRectF plot = chart.PlotRect();
    const int x = int(std::lround(XOf(100)));
    auto darkAt = [&](const QImage& image) {
        const QRgb p = image.pixel(x, int(plot.center().y()));
        return qGray(p) < 128;
    };
    EXPECT_TRUE(darkAt(chart.grab().toImage()));
    EXPECT_FALSE(darkAt(chart.Bitmap(chart.width(), chart.height())));
}

TEST(ChartKeys, QtKeysMapToVirtualKeyCodes) {
    // VolumeUp has no code here and maps to 0, the same value a handler sets to keep a key from
    // the chart.
    const std::pair<int, int> cases[] = {{Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_Left, 37},
                                         {Qt::Key_Right, 39},  {Qt::Key_A, 65},        {Qt::Key_F1, 112},
                                         {Qt::Key_Return, 13}, {Qt::Key_VolumeUp, 0}};
    for (auto [qt, vk] : cases) EXPECT_EQ(VirtualKeyOf(qt), vk) << qt;
}

} // namespace
