// Fills a chart the way the recorder does (one page of 200 points, appended at the right end) or the
// way the graph viewer does (a long buffer on one chart), for a person to look at.
//   chartdemo [recorder|viewer|import] [--shot file.png] [--mono] [--emf file.emf] [--bmp file.bmp]
//            [--pdf file.pdf] (prints in black and white on a PDF printer, as the recorder prints)
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/PEGraph.h"

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kPointsPerPage = 200;

// Hours wrap after a day: second 90000 gives 90000 / 3600 = 25 and 25 % 24 = 1, so the text is
// 01:00:00.000. The milliseconds are fixed.
QString TimeText(int second) {
    return QString::asprintf("%02d:%02d:%02d.000", (second / 3600) % 24, (second / 60) % 60, second % 60);
}

void SetUpRecorder(TPEGraph& g) {
    g.MainTitle = "Data Logger";
    g.SubTitle = "";
    g.YAxisLabel = "Reading(V)";
    g.XAxisLabel = "Time";
    g.NullDataValue = -99999.0f;
    g.Subsets = 1;
    // The page size is set before points 0 to 199 are written below.
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = kPointsPerPage;
    g.SubsetLineTypes[0] = 0;
    g.ManualMaxDataString = "00000000.000";
    g.ManualMaxPointLabel = "00:00:00.000";
    g.DataPrecision = gThreeDecimals;
    g.DeskColor = QColor(240, 240, 240);
    g.GraphBackColor = Qt::black;
    g.GraphForeColor = QColor(128, 0, 128);
    g.SubsetColors[0] = QColor(192, 192, 192);
    g.ManualScaleControlY = gManualMinAndMax;
    g.ManualMaxY = 8.0;
    g.ManualMinY = -8.0;
    g.PointLabels[kPointsPerPage - 1] = " ";
    // Every point starts at the NullDataValue set above, so places that no sample has reached
    // count as blank.
    for (int i = 0; i < kPointsPerPage; ++i) g.YData[0][i] = -99999.0f;
    g.GridLineControl = gYPlusXAxis;
    g.CursorMode = gVertLine;
    g.MouseCursorControl = true;
    g.GridStyle = gDot;
    g.AllowZooming = gHorzPlusVertZooming;
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    // Assigning PEactions works as a command, so the properties it is to take up are set before
    // it. It is given once for the empty page and again after the samples.
    g.PEactions = gReinitAndReset;
    // 150 samples so far: the page is still partly blank at its left, with a dropout in the middle.
    for (int s = 0; s < 150; ++s) {
        g.AppendPointLabel(TimeText(s));
        // Seconds 90 to 95 carry the null value, a gap of six points. The others stay within 5.0 +
        // 0.3 = 5.3 of zero, inside the scale of -8 to 8.
        g.AppendYData(s >= 90 && s < 96 ? -99999.0f
                                        : float(5.0 * std::sin(s / 12.0) + 0.3 * std::sin(s * 1.7)));
    }
    g.PEactions = gReinitAndReset;
    // The last index, where the newest sample stands.
    g.CursorPoint = kPointsPerPage - 1;
}

void SetUpViewer(TPEGraph& g) {
    const int n = 1000000;
    g.MainTitle = "Data Logger";
    g.YAxisLabel = "Reading";
    g.XAxisLabel = "Time";
    g.DeskColor = QColor(240, 240, 240);
    g.GraphForeColor = QColor(240, 240, 240);
    g.GraphBackColor = Qt::white;
    g.SubsetColors[0] = Qt::blue;
    g.SubsetLineTypes[0] = 9;
    g.ManualMaxDataString = "00000000.000";
    g.ManualMaxPointLabel = "00:00:00.000";
    g.ManualScaleControlY = gManualMinAndMax;
    g.ManualMaxY = 14.0;
    g.ManualMinY = -14.0;
    g.GridStyle = gDot;
    g.CursorMode = gVertLine;
    g.MouseCursorControl = true;
    g.AllowZooming = gHorzPlusVertZooming;
    g.Subsets = 1;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = n;
    for (int i = 0; i < n; ++i) {
        // A slow sine of height 8, a ripple between -1 and just under 1, and a spike of 4 at
        // points 50000, 150000 and so on, ten in all. The sum stays below 13, inside the scale of
        // 14. For i = 1 the ripple is 919 / 500 - 1 = 0.838. The LL suffix matters: 999999 * 7919
        // is about 7.9 billion, too large for a 32-bit int.
        g.YData[0][i] = float(8.0 * std::sin(i / 40000.0) + ((i * 7919LL) % 1000) / 500.0 - 1.0 +
                              (i % 100000 == 50000 ? 4.0 : 0.0));
        // One point a second, so the labels start again at 00:00:00.000 after 86400 points.
        g.PointLabels[i] = TimeText(i);
    }
    g.PEactions = gReinitAndReset;
    g.CursorPoint = 0;
}

void SetUpImport(TPEGraph& g) {
    g.MainTitle = " ";
    g.YAxisLabel = "Reading(V)";
    g.XAxisLabel = "Time";
    g.Subsets = 2;
    g.SubsetLabels[0] = "Hi";
    g.SubsetLabels[1] = "Lo";
    g.GraphForeColor = Qt::gray;
    g.SubsetColors[0] = Qt::red;
    g.SubsetColors[1] = Qt::blue;
    g.ManualScaleControlY = gManualMinAndMax;
    g.ManualMaxY = 100;
    g.ManualMinY = 0;
    g.GridStyle = gDot;
    g.CursorMode = gVertLine;
    g.MouseCursorControl = true;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = 60;
    for (int i = 0; i < 60; ++i) {
        // The first curve runs between 40 and 80 and the second between 15 and 45, so both fit the
        // scale of 0 to 100.
        g.YData[0][i] = float(60 + 20 * std::sin(i / 8.0));
        g.YData[1][i] = float(30 + 15 * std::cos(i / 9.0));
        // One point a minute: the last, i = 59, is labelled 00:59:00.000.
        g.PointLabels[i] = TimeText(i * 60);
    }
    g.PEactions = gReinitAndReset;
    g.CursorPoint = 20;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    TPEGraph chart(QStringLiteral("PEGraph"));
    chart.resize(900, 520);
    // The mode is read only from the first argument and only if it is not an option; a word that
    // is neither viewer nor import gives the recorder chart.
    const QString mode = args.size() > 1 && !args[1].startsWith("--") ? args[1] : QStringLiteral("recorder");
    if (mode == "viewer")
        SetUpViewer(chart);
    else if (mode == "import")
        SetUpImport(chart);
    else
        SetUpRecorder(chart);
    if (args.contains("--mono")) {
        chart.ViewingStyle = gMonochrome;
        chart.PEactions = gResetImage;
    }
    const int emf = args.indexOf("--emf");
    // An option that ends the command line, with no file name after it, is passed over.
    if (emf >= 0 && emf + 1 < args.size()) {
        // Size and path are the parameters of the action, so they are set before it; this size is
        // 100 by 68.1 mm.
        chart.PEnarg1 = 10000; // hundredths of a millimetre
        chart.PEnarg2 = 6810;
        chart.PEstrarg1 = args[emf + 1];
        chart.PEactions = gMetaToFile;
    }
    const int bmp = args.indexOf("--bmp");
    if (bmp >= 0 && bmp + 1 < args.size()) {
        chart.PEnarg1 = 1000; // pixels
        chart.PEnarg2 = 641;
        chart.PEstrarg1 = args[bmp + 1];
        chart.PEactions = gBmpToFile;
    }
    const int pdf = args.indexOf("--pdf");
    if (pdf >= 0 && pdf + 1 < args.size()) {
        SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        SharedPrinter().setOutputFileName(args[pdf + 1]);
        chart.ViewingStyle = gMonochrome;
        // The image is rebuilt in black and white before it is printed, and then again in colour
        // for the window.
        chart.PEactions = gResetImage;
        chart.PEactions = gPrintGraph;
        chart.ViewingStyle = gColor;
        chart.PEactions = gReinitAndReset;
    }
    chart.show();
    const int shot = args.indexOf("--shot");
    if (shot >= 0 && shot + 1 < args.size()) {
        const QString file = args[shot + 1];
        // The delay gives the window time to be laid out and painted before it is grabbed. The
        // file name is captured by value, since the local is gone when the timer fires; the chart
        // outlives the message loop.
        QTimer::singleShot(200, &chart, [&chart, file] {
            chart.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
