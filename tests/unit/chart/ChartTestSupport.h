/*
 * Fills a chart with one fixed page of test data and reads 32-bit integers out of byte arrays at a
 * given offset.
 */
#pragma once
// A chart filled as the recorder fills one page: 200 points, some of them blank.
#include "platform/chart/PEGraph.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

inline void FillRecorderPage(TPEGraph& g, int samples = 150) {
    g.MainTitle = "Data Logger";
    g.YAxisLabel = "Reading";
    g.XAxisLabel = "Time";
    g.Subsets = 1;
    g.Points = g.MaxPointsToGraph = g.PointsToGraph = 200;
    g.ManualMaxDataString = "00000000.000";
    g.ManualMaxPointLabel = "00:00:00.000";
    g.ManualScaleControlY = gManualMinAndMax;
    g.ManualMaxY = 100;
    g.ManualMinY = -100;
    g.CursorMode = gVertLine;
    g.MouseCursorControl = true;
    g.AllowZooming = gHorzPlusVertZooming;
    for (int i = 0; i < 200; ++i) {
        // With the default of 150 samples the first 50 points are blank and data starts at index
        // 50; the values run from -75 to 72, inside the manual range.
        const bool blank = i < 200 - samples;
        g.YData[0][i] = blank ? -99999.0f : float((i % 50) * 3 - 75);
        g.PointLabels[i] = blank ? QStringLiteral(" ") : QString::asprintf("00:00:%02d.000", i % 60);
    }
    g.PEnarg1 = 0;
    g.PEnarg2 = 0;
    g.PEactions = gReinitAndReset;
}

inline uint32_t U32(const QByteArray& b, int offset) {
    uint32_t v = 0;
    // The lowest byte comes first, so 01 02 00 00 gives 513. The cast to uint8_t keeps a byte of
    // 0x80 or more from sign-extending over the others.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[offset + i]);
    return v;
}
inline int32_t I32(const QByteArray& b, int offset) {
    return static_cast<int32_t>(U32(b, offset));
}
