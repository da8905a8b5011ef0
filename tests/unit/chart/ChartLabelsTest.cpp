// The chart's texts as drawn: no two of them overlap, whatever the values, and a page with at least
// one sample shows at least one time under it.
#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/PEGraph.h"
#include "platform/chart/QPainterCanvas.h"
#include "tests/unit/chart/ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs the chart's drawing code on a canvas that paints nothing and turns each text call into the
// box the text would fill. Draw returns the boxes of one picture, and the helpers compare them in
// pairs or count the times among them. Order matters in the recorder: a text is measured with the
// font set last before it. The tests fill a chart and draw it, some after changing properties and
// applying them through PEactions.
struct DrawnText {
    QString text;
    QRectF box; // on the picture, turned text included
};

// Draws nothing; notes where each text would stand, measured as the screen measures it.
class TextRecorder : public TChartCanvas {
public:
    void FillRect(const QRectF&, const QColor&) override {}
    void SetPen(const QColor&, double, TPenStyle) override {}
    void Line(QPointF, QPointF) override {}
    void Polyline(const std::vector<QPointF>&) override {}
    void Rectangle(const QRectF&) override {}
    void SetFont(double pixelHeight, bool bold) override { font_ = ChartFont(pixelHeight, bold); }
    QSizeF TextSize(const QString& text) override { return MeasureChartText(font_, text); }
    void Text(QPointF anchor, const QString& text, THAlign h, TVAlign v, const QColor&,
              bool vertical) override {
        const QSizeF size = TextSize(text);
        // The offset moves the start back from the anchor: a text 40 wide starts 20 before it when
        // centred and 40 before it when right-aligned.
        const double along = h == THAlign::Left     ? 0
                             : h == THAlign::Center ? -size.width() / 2
                                                    : -size.width();
        const double across = v == TVAlign::Top      ? 0
                              : v == TVAlign::Center ? -size.height() / 2
                                                     : -size.height();
        // Turned text runs upwards: along the text is up the picture, across it is to the right.
        const QRectF box =
            vertical
                ? QRectF(anchor.x() + across, anchor.y() - along - size.width(), size.height(), size.width())
                : QRectF(anchor.x() + along, anchor.y() + across, size.width(), size.height());
        // With anchor (100, 200) and a 40 by 10 text aligned left and top, the upright box covers
        // x 100..140, y 200..210 and the turned one x 100..110, y 160..200.
        drawn.push_back({text, box});
    }
    std::vector<DrawnText> drawn;

private:
    QFont font_ = ChartFont(10, false);
};

std::vector<DrawnText> Draw(TPEGraph& chart, QSize size = {800, 450}) {
    TextRecorder recorder;
    const TChartView view = chart.CurrentView();
    DrawChart(recorder, chart, view, QSizeF(size));
    return recorder.drawn;
}

void ExpectNoOverlap(const std::vector<DrawnText>& drawn) {
    // Each pair is compared once. QRectF does not count a shared edge as an intersection, so texts
    // that just touch pass.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].box.intersects(drawn[j].box))
                << '"' << drawn[i].text.toStdString() << "\" overprints \"" << drawn[j].text.toStdString()
                << '"';
}

int TimesShown(const std::vector<DrawnText>& drawn) {
    int times = 0;
    // Times are told from the other texts by their prefix alone, so labels written by a test must
    // start with it to be counted.
    for (const auto& d : drawn) times += d.text.startsWith("00:00:") ? 1 : 0;
    return times;
}

class ChartLabels : public ::testing::Test {
protected:
    TPEGraph chart{QStringLiteral("PEGraph"), nullptr};
};

} // namespace

TEST_F(ChartLabels, APageWithAtLeastOneSampleShowsATime) {
    for (int samples : {1, 2, 10, 49, 50, 51, 150, 200}) {
        FillRecorderPage(chart, samples);
        const auto drawn = Draw(chart);
        EXPECT_GE(TimesShown(drawn), 1) << samples << " samples";
        ExpectNoOverlap(drawn);
    }
    FillRecorderPage(chart, 0);
    EXPECT_EQ(TimesShown(Draw(chart)), 0) << "a blank page has no time";
}

TEST_F(ChartLabels, LargeReadingsKeepTheirLabelsApart) {
    for (double top : {1.0e3, 1.33e8, 1.33e9, 4.5e11, 3.4e38}) {
        FillRecorderPage(chart, 150);
        chart.YAxisLabel = "Reading(Ohm)";
        chart.ManualMaxY = top;
        chart.ManualMinY = top / 4;
        // Applied after the range and the axis text are set, so that the pictures below are drawn
        // with them.
        chart.PEactions = gReinitAndReset;
        for (QSize size : {QSize(1000, 600), QSize(400, 250)}) {
            const auto drawn = Draw(chart, size);
            ExpectNoOverlap(drawn);
            for (const auto& d : drawn)
                EXPECT_GE(d.box.left(), 0) << d.text.toStdString() << " runs off the picture";
        }
    }
}

TEST_F(ChartLabels, TimesWiderThanTheRoomAskedForDoNotRunIntoEachOther) {
    FillRecorderPage(chart, 200);
    // Five characters, while a real label such as "00:00:07.000 session 67" is over four times as
    // long.
    chart.ManualMaxPointLabel = "00:00";
    for (int i = 0; i < 200; ++i)
        chart.PointLabels[i] = QString::asprintf("00:00:%02d.000 session %d", i % 60, i);
    chart.PEactions = gReinitAndReset;
    const auto drawn = Draw(chart);
    // With fewer than two times the overlap check would have no pair of times to compare.
    EXPECT_GE(TimesShown(drawn), 2);
    ExpectNoOverlap(drawn);
}
