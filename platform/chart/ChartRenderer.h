#pragma once
// Draws the chart: titles, axes with their texts, grid, the subsets' lines with gaps at null values,
// a legend for several subsets and, on the screen, the cursor line and a zoom band. Written once
// against TChartCanvas; the same code makes the screen image, bitmaps, metafiles and printouts.
#include "platform/chart/ChartCanvas.h"
#include "platform/chart/ChartProperties.h"
#include "platform/chart/ChartView.h"

#include <optional>

struct TChartLayout {
    QSizeF size;
    QRectF plot;      // the graph area, where points and values are mapped
    double font = 12; // the base text height in logical pixels
};

// The layout of a picture of the given size.
TChartLayout LayoutChart(const TChartProperties& chart, const TChartView& view, QSizeF size);

// The points and Y range in view for the chart's graphed points and the zoom.
TChartView ViewOf(const TChartProperties& chart, const TZoomState& zoom);

struct TRenderExtras {
    std::optional<int> cursorPoint; // the cursor line, drawn on the screen only
    std::optional<QRectF> zoomBand; // the rubber band while the user drags
};

void DrawChart(TChartCanvas& canvas, const TChartProperties& chart, const TChartView& view, QSizeF size,
               const TRenderExtras& extras = {});

// The line of a subset line type: width in logical pixels and dash style.
struct TLineType {
    double width;
    TPenStyle style;
};
TLineType LineTypeOf(int subsetLineType);
