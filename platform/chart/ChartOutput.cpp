/*
 * Makes the chart's pictures for export: a bitmap or a metafile is first rendered in memory, then
 * saved or put on the clipboard, while a printout is drawn straight onto the caller's painter. All
 * three drawing routines end in DrawChart and differ in the canvas and the logical size they give
 * it. A picture that could not be made travels on as a null image or empty bytes, which the save
 * routines report as an error and the clipboard routines ignore.
 */
#include "platform/chart/ChartOutput.h"

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/EmfCanvas.h"
#include "platform/chart/QPainterCanvas.h"
#include "platform/files/CheckedFile.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <cmath>

namespace {

// Why a picture file was not written when nothing else tells.
constexpr char kNoPicture[] = "The picture could not be made.";

// A printout is laid out this many logical pixels wide and scaled onto the page.
constexpr double kPrintLogicalWidth = 1000.0;

} // namespace

// The test for zero or below comes first, so width 0 with a height beyond limit still gives the
// fallback. The fallback itself is not held against limit.
std::optional<QSize> OutputSize(int width, int height, QSize fallback, int limit) {
    if (width <= 0 || height <= 0) return fallback.isEmpty() ? std::nullopt : std::optional<QSize>(fallback);
    if (width > limit || height > limit) return std::nullopt;
    return QSize(width, height);
}

// 2540 hundredths of a millimetre are one inch and give 96 logical pixels.
QSizeF MetafileLogicalSize(QSize hmm) {
    return {hmm.width() * kMetafileDpi / kHmmPerInch, hmm.height() * kMetafileDpi / kHmmPerInch};
}

// The inverse of MetafileLogicalSize, but rounded to whole units: 96 pixels give 2540, one pixel
// gives 26 instead of 26.46.
QSize HmmOfPixels(QSize pixels) {
    return {static_cast<int>(std::lround(pixels.width() * kHmmPerInch / kMetafileDpi)),
            static_cast<int>(std::lround(pixels.height() * kHmmPerInch / kMetafileDpi))};
}

QImage ChartBitmap(const TChartProperties& chart, const TChartView& view, QSize pixels) {
    if (pixels.isEmpty()) return {};
    QImage image(pixels, QImage::Format_RGB32);
    // QImage is null when its memory could not be had; painting on it would fail.
    if (image.isNull()) return {};
    // A new QImage holds uninitialised pixels, so the background must be filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    DrawChart(canvas, chart, view, QSizeF(pixels));
    return image;
}

QByteArray ChartMetafile(const TChartProperties& chart, const TChartView& view, QSize hmm) {
    const QSizeF logical = MetafileLogicalSize(hmm);
    return RenderMetafile(hmm, logical,
                          [&](TChartCanvas& canvas) { DrawChart(canvas, chart, view, logical); });
}

bool SaveBitmapFile(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) {
        if (error) *error = QString::fromLatin1(kNoPicture);
        return false;
    }
    TCheckedFile file(path);
    // The order matters: Commit runs only after the whole image was written, so a failed save does
    // not replace an existing file.
    if (file.Open() && image.save(&file.Device(), "BMP") && file.Commit()) return true;
    // The encoder can fail without a file error, and then the general text is given.
    if (error) *error = file.ErrorString().isEmpty() ? QString::fromLatin1(kNoPicture) : file.ErrorString();
    return false;
}

bool SaveBytesFile(const QByteArray& bytes, const QString& path, QString* error) {
    if (bytes.isEmpty()) {
        if (error) *error = QString::fromLatin1(kNoPicture);
        return false;
    }
    return WriteWholeFile(path, bytes, error);
}

void PutBitmapOnClipboard(const QImage& image) {
    if (!image.isNull()) QApplication::clipboard()->setImage(image);
}

// Without metafile bytes the clipboard stays as it is, even when image holds a picture.
void PutMetafileOnClipboard(const QByteArray& emf, const QImage& image) {
    if (emf.isEmpty()) return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kEmfMimeType), emf);
    if (!image.isNull()) data->setImageData(image);
    // The clipboard takes ownership of data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void PrintChart(const TChartProperties& chart, const TChartView& view, QPainter& sheet, QSizeF aspect) {
    if (aspect.isEmpty()) return;
    const QRectF page(QPointF(0, 0), QSizeF(sheet.device()->width(), sheet.device()->height()));
    const QSizeF logical(kPrintLogicalWidth, kPrintLogicalWidth * aspect.height() / aspect.width());
    // The smaller ratio keeps the whole chart on the sheet. On a 3000 x 2000 device an aspect of
    // 2:1 gives a logical size of 1000 x 500 and ratios 3 and 4, so the scale is 3 and the drawing
    // covers 3000 x 1500.
    const double scale = std::min(page.width() / logical.width(), page.height() / logical.height());
    // The caller's painter may go on to further sheets; without save and restore the scale would
    // multiply from one to the next.
    sheet.save();
    sheet.scale(scale, scale);
    QPainterCanvas canvas(sheet);
    DrawChart(canvas, chart, view, logical);
    sheet.restore();
}
