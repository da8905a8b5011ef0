#pragma once
// The chart canvas over libEMF: draws into an Enhanced Metafile.
#include "platform/chart/ChartCanvas.h"

#include <QByteArray>
#include <QSize>
#include <functional>

// Draws a picture of logicalSize (logical pixels) into a metafile whose frame is frameHmm hundredths of a
// millimetre, and returns the metafile's bytes; empty when the metafile could not be made.
QByteArray RenderMetafile(QSize frameHmm, QSizeF logicalSize, const std::function<void(TChartCanvas&)>& draw);
