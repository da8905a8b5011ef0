/*
 * Turns the chart's fields into drawing calls on a canvas. ViewOf settles the points and the Y
 * range, LayoutChart measures the texts around them and leaves the plot rectangle, and DrawChart
 * paints back to front: desk, titles, plot background, grid and axis texts, subsets, frame,
 * legend, cursor and zoom band. LayoutChart and DrawChart both build their gaps from the font
 * size, so a spacing changed in one has to change in the other. TSubsetPainter draws a subset
 * point by point, or as pixel columns when ShouldReduce asks for it.
 */
#include "platform/chart/ChartRenderer.h"

#include "platform/chart/QPainterCanvas.h"
#include "platform/chart/SeriesReduction.h"

#include <algorithm>
#include <cmath>

namespace {

// Subset line types: the table of widths and dashes the chart draws for each number.
constexpr TLineType kLineTypes[] = {
    {1.0, TPenStyle::Solid},      // 0 thin solid
    {1.0, TPenStyle::Dash},       // 1 dash
    {1.0, TPenStyle::Dot},        // 2 dot
    {1.0, TPenStyle::DashDot},    // 3 dash-dot
    {1.0, TPenStyle::DashDotDot}, // 4 dash-dot-dot
    {2.0, TPenStyle::Solid},      // 5 medium solid
    {2.0, TPenStyle::Dash},       // 6 medium dash
    {2.0, TPenStyle::Dot},        // 7 medium dot
    {2.0, TPenStyle::DashDot},    // 8 medium dash-dot
    {1.5, TPenStyle::Solid},      // 9 medium thin solid
    {3.0, TPenStyle::Solid},      // 10 thick solid
};

// In black and white the subsets are told apart by their dashes.
constexpr TPenStyle kMonochromeStyles[] = {TPenStyle::Solid, TPenStyle::Dash, TPenStyle::Dot,
                                           TPenStyle::DashDot, TPenStyle::DashDotDot};

struct TGridLook {
    double width;
    TPenStyle style;
};
TGridLook GridLookOf(int gridStyle) {
    switch (gridStyle) {
    case gThick:
        return {2.0, TPenStyle::Solid};
    case gDot:
        return {1.0, TPenStyle::Dot};
    case gDash:
        return {1.0, TPenStyle::Dash};
    default:
        return {1.0, TPenStyle::Solid};
    }
}

constexpr double kMarkerSizes[] = {1.5, 2.5, 4.0}; // by PointSize
constexpr double kMinFont = 7.0;
constexpr double kMaxFont = 14.0;
constexpr double kTitleScale = 1.35;
constexpr double kLabelGapFactor = 1.4; // X labels keep this multiple of their width apart
constexpr int kLegendSwatch = 24;
constexpr int kMonochromeGrid = 140; // grey, so that the grid stays behind the lines on paper

bool Blank(const QString& s) {
    return s.trimmed().isEmpty();
}

// Splits at half the grey scale. Blue counts little in qGray: (0, 0, 255) gives 39, so a pure blue
// desk is dark and gets white text.
bool IsDark(const QColor& c) {
    return qGray(c.rgb()) < 128;
}

struct TLook {
    QColor desk, back, fore, text, cursor;
    bool monochrome = false;
};

// Monochrome ignores the chart's own colours altogether. Otherwise the text contrasts with the
// desk and the cursor with the plot background, as those are the surfaces they lie on.
TLook LookOf(const TChartProperties& chart) {
    TLook look;
    look.monochrome = chart.ViewingStyle == gMonochrome;
    if (look.monochrome) {
        look.desk = look.back = Qt::white;
        look.text = look.cursor = Qt::black;
        look.fore = QColor(kMonochromeGrid, kMonochromeGrid, kMonochromeGrid);
    } else {
        look.desk = chart.DeskColor;
        look.back = chart.GraphBackColor;
        look.fore = chart.GraphForeColor;
        look.text = IsDark(chart.DeskColor) ? Qt::white : Qt::black;
        look.cursor = IsDark(chart.GraphBackColor) ? Qt::white : Qt::black;
    }
    return look;
}

constexpr double kLargestFixedValue = 1e12; // beyond it a value label takes the exponent form

// With precision 3, 2.5 becomes 2.500, while 1e12 becomes 1e+12 whatever the precision, which
// keeps huge values from widening the left margin.
QString FormatValue(double v, int precision) {
    if (std::fabs(v) < 1e-12) v = 0.0; // no "-0.000"
    if (std::fabs(v) >= kLargestFixedValue) return QString::number(v, 'g', 6);
    return QString::number(v, 'f', std::clamp(precision, 0, 6));
}

// The tighter side decides: 600 x 400 gives min(10, 12.5) = 10, and 300 x 200 gives 5, raised to
// 7.
double FontFor(QSizeF size) {
    return std::clamp(std::min(size.width() / 60.0, size.height() / 32.0), kMinFont, kMaxFont);
}

double TextWidth(double font, const QString& text) {
    return MeasureChartText(ChartFont(font, false), text).width();
}
double TextHeight(double font, bool bold = false) {
    return MeasureChartText(ChartFont(font, bold), "0").height();
}

// The widest point label the X axis must make room for.
double PointLabelWidth(const TChartProperties& chart, const TChartView& view, double font) {
    // A manual text settles the width alone, even when actual labels are wider.
    if (!chart.ManualMaxPointLabel.isEmpty()) return TextWidth(font, chart.ManualMaxPointLabel);
    double w = TextWidth(font, "00000");
    if (view.Count() <= 0) return w;
    // Eight evenly spread labels stand for all, so the cost does not grow with the points: 80
    // points in view are sampled at offsets 0, 10, up to 70. DrawChart's overlap test handles a
    // wider label in between.
    for (int i = 0; i < 8; ++i)
        w = std::max(w, TextWidth(font, chart.PointLabels.At(view.first + view.Count() * i / 8)));
    return w;
}

// The Y ticks of a plot of the given height: as many as keep their labels well apart.
TTicks ValueTicks(const TChartView& view, double plotHeight, double fontHeight) {
    // A tick gets 2.2 text heights: a plot 230 high with text 10 high allows 230 / 22, so 10
    // ticks. The floor of 2 keeps NiceTicks working on a tiny plot.
    return NiceTicks(view.y.min, view.y.max, std::max(2, static_cast<int>(plotHeight / (fontHeight * 2.2))));
}

// The room the Y labels take: the widest label drawn, and at least the widest the chart asks for.
double ValueLabelWidth(const TChartProperties& chart, const TTicks& ticks, double font) {
    double w = chart.ManualMaxDataString.isEmpty() ? 0.0 : TextWidth(font, chart.ManualMaxDataString);
    for (int i = 0; i < ticks.count; ++i)
        w = std::max(w, TextWidth(font, FormatValue(ticks.At(i), chart.DataPrecision)));
    return w;
}

// Appends the segment a-b, clipped to the plot, to the polylines being built.
void AddSegment(std::vector<std::vector<QPointF>>& lines, QPointF a, QPointF b, const QRectF& clip) {
    // Continues the last polyline when a is where it ended, and starts another after a gap or
    // where clipping moved a. QPointF compares with a tolerance, so rounding in the clip does not
    // split a line.
    if (!ClipSegment(a, b, clip)) return;
    if (lines.empty() || lines.back().empty() || lines.back().back() != a) lines.push_back({a});
    lines.back().push_back(b);
}

// Draws the subsets one after another into the same plot with the same two maps; Draw sets the pen
// and marker for its subset first. It keeps references to the canvas, chart and view, which must
// outlive it.
class TSubsetPainter {
public:
    TSubsetPainter(TChartCanvas& canvas, const TChartProperties& chart, const TChartView& view,
                   const QRectF& plot)
        : canvas_(canvas), chart_(chart), view_(view), plot_(plot),
          points_(view.first, view.last, plot.left(), plot.right()),
          values_(view.y, plot.bottom(), plot.top()) {}

    void Draw(int subset, const QColor& color, TLineType line) {
        const TPointValues& data = chart_.YData.At(subset);
        canvas_.SetPen(color, line.width, line.style);
        marker_ = color;
        markerSize_ = kMarkerSizes[std::clamp(chart_.PointSize, 0, 2)] * std::max(1.0, line.width);
        if (ShouldReduce(view_.first, view_.last, plot_.width()))
            DrawColumns(data);
        else
            DrawPoints(data);
    }

private:
    QPointF At(int p, float v) const { return {points_.X(p), values_.Y(v)}; }

    // The centre decides: a marker centred on the plot's edge is drawn whole and reaches half its
    // size outside.
    void Marker(QPointF c) {
        if (!plot_.contains(c)) return;
        canvas_.FillRect(QRectF(c.x() - markerSize_ / 2, c.y() - markerSize_ / 2, markerSize_, markerSize_),
                         marker_);
    }

    void DrawPoints(const TPointValues& data) {
        // One point beyond each end of a zoomed view, so that lines run on to the edge.
        const int first = std::max(view_.first - 1, 0);
        // A view of points 10 to 20 out of 100 is drawn from 9 to 21; AddSegment cuts the outer
        // segments at the plot's edge.
        const int last = std::min(view_.last + 1, chart_.PointCount() - 1);
        const bool lines = chart_.PlottingMethod != gPoint;
        const bool markers = chart_.PlottingMethod != gLine;
        std::vector<std::vector<QPointF>> polylines;
        for (const TRun& run : SplitAtNulls(data.Data(), data.Count(), first, last, chart_.NullDataValue)) {
            // A lone value between nulls has no segment to show it, so it gets a marker even when
            // the method is lines alone.
            if (run.start == run.end || markers) {
                for (int p = run.start; p <= run.end; ++p) Marker(At(p, data.Data()[p]));
            }
            if (!lines) continue;
            // Segments stay inside one run, which is what leaves the gap at null values.
            for (int p = run.start; p < run.end; ++p)
                AddSegment(polylines, At(p, data.Data()[p]), At(p + 1, data.Data()[p + 1]), plot_);
        }
        for (const auto& line : polylines) canvas_.Polyline(line);
    }

    // Draws a column as a vertical stroke from its lowest to its highest value, so a one-point
    // spike survives the reduction, and links neighbouring columns from the last value of one to
    // the first of the next.
    void DrawColumns(const TPointValues& data) {
        // One column more than whole pixels, so that the first lies on the left edge and the last
        // on the right: a width of 300.4 gives 301 columns 300.4 / 300 apart. At least 2 keeps the
        // division below from being by zero.
        const int columns = std::max(2, static_cast<int>(std::floor(plot_.width())) + 1);
        const std::vector<TColumn> cols = ReduceToColumns(data.Data(), data.Count(), view_.first, view_.last,
                                                          columns, chart_.NullDataValue);
        const double dx = plot_.width() / (columns - 1);
        std::vector<std::vector<QPointF>> polylines;
        std::optional<QPointF> previous;
        for (int c = 0; c < columns; ++c) {
            const TColumn& col = cols[static_cast<size_t>(c)];
            if (!col.valid) {
                // Forgetting the previous column breaks the line here, so a column without values
                // shows as a gap.
                previous.reset();
                continue;
            }
            const double x = plot_.left() + c * dx;
            const QPointF first(x, values_.Y(col.first));
            if (previous && col.joinsPrevious) AddSegment(polylines, *previous, first, plot_);
            const QPointF low(x, values_.Y(col.min));
            const QPointF high(x, values_.Y(col.max));
            // A flat column would be a stroke of no length, so it becomes a level dash one pixel
            // wide.
            if (col.min == col.max)
                AddSegment(polylines, QPointF(x - 0.5, low.y()), QPointF(x + 0.5, low.y()), plot_);
            else
                AddSegment(polylines, low, high, plot_);
            previous = QPointF(x, values_.Y(col.last));
        }
        for (const auto& line : polylines) canvas_.Polyline(line);
    }

    TChartCanvas& canvas_;
    const TChartProperties& chart_;
    const TChartView& view_;
    QRectF plot_;
    TPointMap points_;
    TValueMap values_;
    QColor marker_;
    double markerSize_ = 2.5;
};

} // namespace

// A number outside the table draws as type 0, thin solid.
TLineType LineTypeOf(int subsetLineType) {
    constexpr int count = static_cast<int>(std::size(kLineTypes));
    return kLineTypes[subsetLineType >= 0 && subsetLineType < count ? subsetLineType : 0];
}

TChartView ViewOf(const TChartProperties& chart, const TZoomState& zoom) {
    const int first = chart.FirstGraphedPoint();
    const int last = first + chart.GraphedPoints() - 1;
    // The first call is made just to learn which points are in view; its Y range is a placeholder.
    // The second gets the range of those points, so automatic scaling follows a zoom along X.
    const TChartView inView = zoom.View(first, last, TValueRange{});
    return zoom.View(first, last, DataYRange(chart, inView.first, inView.last));
}

// Works out the vertical extent first, because the plot's height decides the Y ticks, and the
// width of their labels decides the left edge.
TChartLayout LayoutChart(const TChartProperties& chart, const TChartView& view, QSizeF size) {
    TChartLayout layout;
    layout.size = size;
    const double f = FontFor(size);
    layout.font = f;
    const double m = f * 0.6;
    const double fh = TextHeight(f);
    double top = m;
    if (!Blank(chart.MainTitle)) top += TextHeight(f * kTitleScale, true) + m * 0.3;
    if (!Blank(chart.SubTitle)) top += fh + m * 0.3;
    top += fh * 0.6; // room for the top Y label's half height
    double bottom = size.height() - m;
    if (!Blank(chart.XAxisLabel)) bottom -= fh + m * 0.3;
    if (chart.Subsets > 1) bottom -= fh + m * 0.3;
    bottom -= fh * 1.5 + m * 0.3; // the point labels, clear of the lowest Y text
    double left = m;
    if (!Blank(chart.YAxisLabel)) left += fh + m * 0.6;
    left += ValueLabelWidth(chart, ValueTicks(view, bottom - top, fh), f) + m * 0.6;
    // The last point label is centred on the right edge, so half of it hangs over and needs room
    // there.
    const double right = size.width() - m - std::max(PointLabelWidth(chart, view, f) / 2, m);
    // Keeps the plot at least 1 wide and high when the margins use up a small picture, so that the
    // value map gets a height above zero.
    layout.plot = QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
    return layout;
}

void DrawChart(TChartCanvas& canvas, const TChartProperties& chart, const TChartView& view, QSizeF size,
               const TRenderExtras& extras) {
    const TLook look = LookOf(chart);
    const TChartLayout layout = LayoutChart(chart, view, size);
    const QRectF plot = layout.plot;
    const double f = layout.font;
    const double m = f * 0.6;
    const double fh = TextHeight(f);

    canvas.FillRect(QRectF(QPointF(0, 0), size), look.desk);

    // Titles.
    double y = m;
    if (!Blank(chart.MainTitle)) {
        canvas.SetFont(f * kTitleScale, true);
        canvas.Text({size.width() / 2, y}, chart.MainTitle, THAlign::Center, TVAlign::Top, look.text);
        y += TextHeight(f * kTitleScale, true) + m * 0.3;
    }
    canvas.SetFont(f, false);
    if (!Blank(chart.SubTitle))
        canvas.Text({size.width() / 2, y}, chart.SubTitle, THAlign::Center, TVAlign::Top, look.text);
    if (!Blank(chart.YAxisLabel))
        canvas.Text({m, plot.center().y()}, chart.YAxisLabel, THAlign::Center, TVAlign::Top, look.text, true);
    // This gap clears the lower half of the bottom Y label, which is centred on the plot's edge.
    // With one text line it makes up the fh * 1.5 + m * 0.3 that LayoutChart set aside.
    const double labelTop = plot.bottom() + fh * 0.5 + m * 0.3;
    // Moves down past each row of text placed under the plot; the legend starts from where it
    // ends.
    double below = labelTop + fh;
    if (!Blank(chart.XAxisLabel)) {
        canvas.Text({plot.center().x(), below + m * 0.3}, chart.XAxisLabel, THAlign::Center, TVAlign::Top,
                    look.text);
        below += fh + m * 0.3;
    }

    canvas.FillRect(plot, look.back);
    const TGridLook grid = GridLookOf(chart.GridStyle);
    const bool yGrid = chart.GridLineControl == gYPlusXAxis || chart.GridLineControl == gYAxis;
    const bool xGrid = chart.GridLineControl == gYPlusXAxis || chart.GridLineControl == gXAxis;

    // Y axis: ticks, their values and the horizontal grid.
    const TValueMap values(view.y, plot.bottom(), plot.top());
    const TTicks ticks = ValueTicks(view, plot.height(), fh);
    for (int i = 0; i < ticks.count; ++i) {
        const double ty = values.Y(ticks.At(i));
        canvas.Text({plot.left() - m * 0.6, ty}, FormatValue(ticks.At(i), chart.DataPrecision),
                    THAlign::Right, TVAlign::Center, look.text);
        if (yGrid) {
            canvas.SetPen(look.fore, grid.width, grid.style);
            canvas.Line({plot.left(), ty}, {plot.right(), ty});
        }
    }

    // X axis: the labels of every step-th point from the first labelled one, so that a page of a few
    // samples still shows a time, and the vertical grid under them. A label that would run into the
    // one before it is left out.
    if (view.Count() > 0) {
        const TPointMap points(view.first, view.last, plot.left(), plot.right());
        const double labelWidth = PointLabelWidth(chart, view, f);
        // A single point has no spacing, so the whole plot width stands in and the step comes out
        // as 1.
        const double ppp = view.Count() > 1 ? points.PixelsPerPoint() : plot.width();
        // Labels 40 wide with points 4 pixels apart need 40 * 1.4 / 4 = 14 points between them,
        // which rounds up to a step of 20.
        const int step = NicePointStep(labelWidth * kLabelGapFactor / std::max(ppp, 1e-9));
        // Wider than int because the step can reach 1000000000, and adding it to a point index
        // could pass the int range before the loop test.
        long long start = view.first;
        while (start < view.last && Blank(chart.PointLabels.At(static_cast<int>(start)))) ++start;
        // Far enough left that the first label passes the overlap test.
        double lastRight = -1e300;
        for (long long p = start; p <= view.last; p += step) {
            const double x = points.X(static_cast<double>(p));
            const QString& label = chart.PointLabels.At(static_cast<int>(p));
            const double half = TextWidth(f, label) / 2;
            if (!Blank(label) && x - half >= lastRight + m) {
                canvas.Text({x, labelTop}, label, THAlign::Center, TVAlign::Top, look.text);
                lastRight = x + half;
            }
            // The grid line is drawn even where the label was left out, so the grid stays even.
            if (xGrid) {
                canvas.SetPen(look.fore, grid.width, grid.style);
                canvas.Line({x, plot.top()}, {x, plot.bottom()});
            }
        }
    }

    // The subsets.
    TSubsetPainter painter(canvas, chart, view, plot);
    const int subsets = std::clamp(chart.Subsets, 0, kMaxSubsets);
    for (int s = 0; s < subsets; ++s) {
        TLineType line = LineTypeOf(chart.SubsetLineTypes.At(s));
        QColor color = chart.SubsetColors.At(s);
        if (look.monochrome) {
            color = Qt::black;
            // The width is kept and the dash replaced; with five styles, the sixth subset looks
            // solid again like the first.
            line.style = kMonochromeStyles[s % std::size(kMonochromeStyles)];
        }
        painter.Draw(s, color, line);
    }

    // Drawn after the subsets so that lines ending at the edge do not cover the frame. In
    // monochrome it takes the black text colour, since fore is the pale grid grey.
    canvas.SetPen(look.monochrome ? look.text : look.fore, 1.0, TPenStyle::Solid);
    canvas.Rectangle(plot);

    // A legend names the subsets when there are several.
    if (subsets > 1) {
        double x = plot.left();
        const double ly = below + m * 0.3;
        for (int s = 0; s < subsets; ++s) {
            TLineType line = LineTypeOf(chart.SubsetLineTypes.At(s));
            QColor color = chart.SubsetColors.At(s);
            if (look.monochrome) {
                color = Qt::black;
                line.style = kMonochromeStyles[s % std::size(kMonochromeStyles)];
            }
            // At least 2 wide, so that colour and dash can be told apart on so short a sample.
            canvas.SetPen(color, std::max(line.width, 2.0), line.style);
            canvas.Line({x, ly + fh / 2}, {x + kLegendSwatch, ly + fh / 2});
            const QString label = chart.SubsetLabels.At(s);
            canvas.Text({x + kLegendSwatch + m * 0.5, ly}, label, THAlign::Left, TVAlign::Top, look.text);
            // Leaves m * 1.5 between a label and the next swatch, as the text itself began m * 0.5
            // after its own.
            x += kLegendSwatch + m * 2 + TextWidth(f, label);
        }
    }

    // A cursor point outside the view is skipped, since the map would place it beyond the plot.
    if (extras.cursorPoint && chart.CursorMode == gVertLine && view.Count() > 0 &&
        *extras.cursorPoint >= view.first && *extras.cursorPoint <= view.last) {
        const TPointMap points(view.first, view.last, plot.left(), plot.right());
        const double x = points.X(*extras.cursorPoint);
        canvas.SetPen(look.cursor, 1.0, TPenStyle::Solid);
        canvas.Line({x, plot.top()}, {x, plot.bottom()});
    }
    if (extras.zoomBand) {
        canvas.SetPen(look.cursor, 1.0, TPenStyle::Dash);
        canvas.Rectangle(extras.zoomBand->intersected(plot));
    }
}
