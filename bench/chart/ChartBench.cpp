// Drawing cost against point count: buffers far wider than the plot are reduced to one column per
// pixel, so a million points should draw in about the time of a thousand (plus one pass over the data).
//   build/bench/chart/chart_bench
#include "platform/chart/ChartOutput.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/QPainterCanvas.h"
#include "platform/chart/SeriesReduction.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Each benchmark gets a synthetic trace from MakeChart before its timed loop, so generating the
// data stays out of the figures. BM_DrawChart paints the chart into an image, BM_DrawMetafile
// produces a metafile from it, and BM_ReduceToColumns times the reduction of the raw values alone.
// The first two also compute the view ahead of the loop.
TChartProperties MakeChart(int points) {
    TChartProperties chart;
    chart.MainTitle = "Data Logger";
    chart.YAxisLabel = "Reading";
    chart.XAxisLabel = "Time";
    chart.ManualMaxDataString = "00000000.000";
    chart.ManualMaxPointLabel = "00:00:00.000";
    chart.ManualScaleControlY = gManualMinAndMax;
    chart.ManualMaxY = 12;
    chart.ManualMinY = -12;
    chart.GridStyle = gDot;
    chart.Points = chart.MaxPointsToGraph = chart.PointsToGraph = points;
    chart.YData[0].Resize(points);
    for (int i = 0; i < points; ++i) {
        // The slow wave spans 25 radians, about four cycles, at any point count, while the fast
        // one repeats about every 17 points. Their sum stays within -9 to 9, inside the manual
        // scale of -12 to 12.
        chart.YData[0][i] = float(8.0 * std::sin(i * 25.0 / points) + std::sin(i * 0.37));
        // 200 points get one label, at 0; 1000 points get two, at 0 and 997.
        if (i % 997 == 0) chart.PointLabels[i] = "12:34:56.789";
    }
    return chart;
}

void BM_DrawChart(benchmark::State& state) {
    const TChartProperties chart = MakeChart(static_cast<int>(state.range(0)));
    const TChartView view = ViewOf(chart, TZoomState());
    QImage image(1000, 641, QImage::Format_RGB32);
    for (auto _ : state) {
        // The painter is made and ended within each iteration, so that cost is timed too; the
        // image is reused.
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        DrawChart(canvas, chart, view, QSizeF(image.size()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawChart)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_DrawMetafile(benchmark::State& state) {
    const TChartProperties chart = MakeChart(static_cast<int>(state.range(0)));
    const TChartView view = ViewOf(chart, TZoomState());
    for (auto _ : state) benchmark::DoNotOptimize(ChartMetafile(chart, view, QSize(26458, 16960)));
}
BENCHMARK(BM_DrawMetafile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReduceToColumns(benchmark::State& state) {
    const TChartProperties chart = MakeChart(static_cast<int>(state.range(0)));
    const TPointValues& v = chart.YData.At(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReduceToColumns(v.Data(), v.Count(), 0, v.Count() - 1, 900, chart.NullDataValue));
}
BENCHMARK(BM_ReduceToColumns)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so this must come first;
    // a value already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
