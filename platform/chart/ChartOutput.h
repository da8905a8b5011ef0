#pragma once
// The chart's pictures outside the screen: bitmaps of an exact pixel size, metafiles of a size in
// hundredths of a millimetre, the clipboard (a metafile goes with a bitmap of it beside, for programs
// that take only images) and printouts. All draw through DrawChart, without the cursor line.
#include "platform/chart/ChartProperties.h"
#include "platform/chart/ChartView.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

class QPainter;

// The MIME type under which the clipboard carries a metafile.
inline constexpr char kEmfMimeType[] = "image/x-emf";

// Largest sides accepted: beyond them an export is refused rather than allocating without bound.
constexpr int kMaxBitmapSide = 16384;
constexpr int kMaxMetafileSideHmm = 1000000; // ten metres
constexpr double kMetafileDpi = 96.0;        // logical pixels of a metafile per inch
constexpr double kHmmPerInch = 2540.0;

// The size to draw for a requested width and height: fallback when either is 0 or below, nothing when
// a side exceeds limit.
std::optional<QSize> OutputSize(int width, int height, QSize fallback, int limit);
// A metafile's drawing size in logical pixels for its frame in hundredths of a millimetre.
QSizeF MetafileLogicalSize(QSize hmm);
// The frame in hundredths of a millimetre of a picture the size of the screen image.
QSize HmmOfPixels(QSize pixels);

QImage ChartBitmap(const TChartProperties& chart, const TChartView& view, QSize pixels);
QByteArray ChartMetafile(const TChartProperties& chart, const TChartView& view, QSize hmm);

// Write the picture as the whole file path; false, with the reason in *error, when it cannot.
bool SaveBitmapFile(const QImage& image, const QString& path, QString* error = nullptr);
bool SaveBytesFile(const QByteArray& bytes, const QString& path, QString* error = nullptr);
void PutBitmapOnClipboard(const QImage& image);
void PutMetafileOnClipboard(const QByteArray& emf, const QImage& image);

// Draws the chart on a printed sheet, as wide as the sheet allows at the aspect ratio of aspect.
void PrintChart(const TChartProperties& chart, const TChartView& view, QPainter& sheet, QSizeF aspect);
