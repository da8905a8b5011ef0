/*
 * Joins the chart's properties to its zoom and cursor, and turns actions, mouse and keys into
 * changes of these or into pictures. Screen, bitmap, metafile and print are all drawn from
 * CurrentView, so a zoom shows in each of them. A left press inside the plot starts a gesture,
 * moving far enough makes it a band, and the release either zooms to the band or sets the cursor.
 * Cursor changes after construction are clamped to the points, in SetCursor or in gReinitAndReset.
 * Output actions read PEnarg1, PEnarg2 and PEstrarg1 when they run, so these have to be set first.
 */
#include "platform/chart/PEGraph.h"

#include "platform/chart/ChartExportDialog.h"
#include "platform/chart/ChartOutput.h"
#include "platform/chart/ChartPrinting.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/QPainterCanvas.h"
#include "platform/ui/MessageBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

// Qt keys and the virtual-key codes window handlers test for.
struct TKeyCode {
    int qt;
    int vk;
};
constexpr TKeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},  {Qt::Key_Left, 37},   {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},  {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};
constexpr int kVkF1 = 112;
constexpr int kVkLeft = 37;
constexpr int kVkRight = 39;
constexpr int kVkHome = 36;
constexpr int kVkEnd = 35;

constexpr double kBandThreshold = 4.0; // pixels a drag must cover before it is a zoom band
const QSize kDefaultPictureSize(1000, 641);

} // namespace

// Keys in the table come first, then three runs that are consecutive in both codes: F5 gives 112 +
// 4 = 116. Letters give their capital whether or not Shift is held.
int VirtualKeyOf(int qtKey) {
    for (const TKeyCode& k : kKeyCodes)
        if (k.qt == qtKey) return k.vk;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kVkF1 + (qtKey - Qt::Key_F1);
    return 0;
}

TPEGraph::TActionProperty& TPEGraph::TActionProperty::operator=(int action) {
    // Stored before the action runs, so that code called during the action already reads the new
    // number.
    last_ = action;
    owner_->PerformAction(action);
    return *this;
}

TPEGraph::TCursorPointProperty& TPEGraph::TCursorPointProperty::operator=(long long point) {
    owner_->SetCursor(point, false);
    return *this;
}

TPEGraph::TPEGraph(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background for such a widget, so paintEvent has to cover its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 80);
}

TChartView TPEGraph::CurrentView() const {
    return ViewOf(*this, zoom_);
}

QRectF TPEGraph::PlotRect() const {
    return LayoutChart(*this, CurrentView(), QSizeF(size())).plot;
}

// A widget without width or height still gives a usable size, so output works before the chart has
// been laid out.
QSize TPEGraph::ScreenSize() const {
    return size().isEmpty() ? kDefaultPictureSize : size();
}

// Both arguments must be positive to count: 800 x 0 falls back to the screen's proportions.
QSizeF TPEGraph::PrintAspect() const {
    if (PEnarg1 > 0 && PEnarg2 > 0) return QSizeF(PEnarg1, PEnarg2);
    return QSizeF(ScreenSize());
}

// When OutputSize gives no size the result is a null image; Metafile returns empty bytes in the
// same case.
QImage TPEGraph::Bitmap(int width, int height) const {
    const auto pixels = OutputSize(width, height, ScreenSize(), kMaxBitmapSide);
    return pixels ? ChartBitmap(*this, CurrentView(), *pixels) : QImage();
}

QByteArray TPEGraph::Metafile(int widthHmm, int heightHmm) const {
    const auto hmm = OutputSize(widthHmm, heightHmm, HmmOfPixels(ScreenSize()), kMaxMetafileSideHmm);
    return hmm ? ChartMetafile(*this, CurrentView(), *hmm) : QByteArray();
}

void TPEGraph::PerformAction(int action) {
    switch (action) {
    case gReinitAndReset:
        // The data may have shrunk: a cursor at 50 with 20 points left moves to 19. The value is
        // set directly, so no cursor event is raised.
        CursorPoint.value_ = ClampCursorPoint(CursorPoint.value_, PointCount());
        update();
        break;
    case gResetImage:
        update();
        break;
    case gExportDialog:
        ExportDialog();
        break;
    case gPrintDialog:
        Print(true);
        break;
    case gPrintGraph:
        Print(false);
        break;
    case gMetaToClip: {
        const QByteArray emf = Metafile(PEnarg1, PEnarg2);
        const auto hmm = OutputSize(PEnarg1, PEnarg2, HmmOfPixels(ScreenSize()), kMaxMetafileSideHmm);
        // The clipboard gets a bitmap of the same view beside the metafile. Without a valid size
        // it is not touched.
        if (hmm)
            PutMetafileOnClipboard(emf,
                                   ChartBitmap(*this, CurrentView(), MetafileLogicalSize(*hmm).toSize()));
        break;
    }
    case gMetaToFile: {
        QString reason;
        if (!SaveBytesFile(Metafile(PEnarg1, PEnarg2), PEstrarg1, &reason))
            ShowFileWriteError(window(), PEstrarg1, reason);
        break;
    }
    case gBmpToClip:
        PutBitmapOnClipboard(Bitmap(PEnarg1, PEnarg2));
        break;
    case gBmpToFile: {
        QString reason;
        if (!SaveBitmapFile(Bitmap(PEnarg1, PEnarg2), PEstrarg1, &reason))
            ShowFileWriteError(window(), PEstrarg1, reason);
        break;
    }
    case gUndoZoom:
        zoom_.Undo();
        update();
        break;
    default:
        break; // actions the chart does not offer do nothing
    }
}

void TPEGraph::Print(bool withDialog) {
    if (withDialog) {
        // The dialog works on a printer of its own, so cancelling leaves the shared printer's
        // settings as they were.
        QPrinter choice(QPrinter::HighResolution);
        CopyPrinterChoice(SharedPrinter(), choice);
        if (!RunPrintDialog(this, choice)) return;
        // What the user chose in the dialog stays chosen, as a choice in the set-up dialog does.
        CopyPrinterChoice(choice, SharedPrinter());
    }
    if (TPrintout* job = TPrintJob::OpenPrintout()) {
        // A sheet of the job's printout; the job reports a failure once, at its end.
        if (QPainter* sheet = job->NextSheet()) PrintChart(*this, CurrentView(), *sheet, PrintAspect());
        return;
    }
    // With no job open this sheet is a printout by itself. Finish is called even when no sheet was
    // given, so that failure is reported too.
    TPrintout printout;
    if (QPainter* sheet = printout.NextSheet()) PrintChart(*this, CurrentView(), *sheet, PrintAspect());
    if (!printout.Finish()) ReportPrintFailure(this, printout);
}

void TPEGraph::ExportDialog() {
    TChartExportChoice choice;
    choice.width = kDefaultPictureSize.width();
    choice.height = kDefaultPictureSize.height();
    if (!RunChartExportDialog(this, choice)) return;
    // The output actions take their arguments from the public fields, so the dialog's choice is
    // put there for the call and the window's own values are put back afterwards. For the printer
    // the chosen width and height serve as the proportions of the picture.
    const int savedW = PEnarg1, savedH = PEnarg2;
    const QString savedName = PEstrarg1;
    PEnarg1 = choice.width;
    PEnarg2 = choice.height;
    PEstrarg1 = choice.fileName;
    switch (choice.destination) {
    case TChartExportChoice::Clipboard:
        // Called directly and not through PEactions, which therefore keeps the number last written
        // to it.
        PerformAction(choice.metafile ? gMetaToClip : gBmpToClip);
        break;
    case TChartExportChoice::File:
        PerformAction(choice.metafile ? gMetaToFile : gBmpToFile);
        break;
    case TChartExportChoice::Printer:
        Print(false);
        break;
    }
    PEnarg1 = savedW;
    PEnarg2 = savedH;
    PEstrarg1 = savedName;
}

void TPEGraph::AppendPointLabel(const QString& label) {
    const int n = PointCount();
    if (n <= 0) return;
    // Grows the list to the point count but never shortens it, so that index n - 1 exists. With
    // three points A, B, C, appending D gives B, C, D when AppendToEnd is set and A, B, D when it
    // is not.
    PointLabels.Resize(std::max(PointLabels.Count(), n));
    if (AppendToEnd) PointLabels.ShiftLeft(1);
    PointLabels[n - 1] = label;
}

void TPEGraph::AppendYData(const std::vector<float>& values) {
    const int n = PointCount();
    if (n <= 0) return;
    for (int s = 0; s < std::clamp(Subsets, 0, kMaxSubsets); ++s) {
        TPointValues& row = YData[s];
        row.Resize(std::max(row.Count(), n));
        if (AppendToEnd) row.ShiftLeft(1);
        // A subset without a value still gets an entry, so the rows stay in step with each other
        // and with the labels.
        row[n - 1] = s < static_cast<int>(values.size()) ? values[static_cast<size_t>(s)] : NullDataValue;
    }
}

// The new value is stored before the event, so the handler reads the point moved to. A user's
// click on the current point raises no event.
void TPEGraph::SetCursor(long long point, bool fromUser) {
    const int clamped = ClampCursorPoint(point, PointCount());
    const bool moved = clamped != CursorPoint.value_;
    CursorPoint.value_ = clamped;
    update();
    if (fromUser && moved && OnCursorMoved) OnCursorMoved(this);
}

void TPEGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QPainterCanvas canvas(painter);
    TRenderExtras extras;
    if (CursorMode == gVertLine) extras.cursorPoint = CursorPoint.value_;
    extras.zoomBand = band_;
    DrawChart(canvas, *this, CurrentView(), QSizeF(size()), extras);
}

void TPEGraph::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    // A press outside the plot is not remembered, so the move and release after it do nothing.
    if (PlotRect().contains(event->position())) pressAt_ = event->position();
}

void TPEGraph::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_ || AllowZooming == gNoZooming) return;
    const QPointF d = event->position() - *pressAt_;
    // The threshold counts only until a band exists: a move of 3 x 2 pixels is ignored, one of 4 x
    // 0 starts the band, and after that it may shrink again.
    if (!band_ && std::max(std::abs(d.x()), std::abs(d.y())) < kBandThreshold) return;
    band_ = QRectF(*pressAt_, event->position()).normalized();
    update();
}

void TPEGraph::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressAt_) return;
    const QPointF start = *pressAt_;
    pressAt_.reset();
    const TChartView view = CurrentView();
    const QRectF plot = PlotRect();
    // An empty view has last below first; the map then gets the single point first.
    const TPointMap points(view.first, std::max(view.first, view.last), plot.left(), plot.right());
    if (band_) {
        // The drag may have ended outside the plot, so the band is cut to it before it is turned
        // into points and values.
        const QRectF band = band_->intersected(plot);
        band_.reset();
        update();
        const TValueMap values(view.y, plot.bottom(), plot.top());
        const TZoomBand z = BandToZoom(points, values, band.left(), band.top(), band.right(), band.bottom());
        if (zoom_.ZoomTo(AllowZooming, z.a, z.b, z.y)) {
            update();
            if (OnZoomIn) OnZoomIn(this);
        }
        // A drag never moves the cursor, even when ZoomTo refused the band.
        return;
    }
    if (CursorMode == gVertLine && MouseCursorControl && view.Count() > 0)
        SetCursor(points.NearestPoint(start.x()), true);
}

void TPEGraph::keyPressEvent(QKeyEvent* event) {
    int key = VirtualKeyOf(event->key());
    // Decided before the call, because the handler may set key to 0. Such a key skips the cursor
    // moves below and is still accepted as handled.
    const bool handled = key != 0 && OnKeyDown;
    if (handled) OnKeyDown(this, key, event->modifiers());
    // Taken after the handler, which may have changed the data or the zoom.
    const TChartView view = CurrentView();
    const bool cursor = CursorMode == gVertLine && view.Count() > 0;
    switch (cursor ? key : 0) {
    case kVkLeft:
        // Cursor keys stop at the edges of the view, not of the data: in a view of 10..20, Left at
        // 10 stays at 10 and raises no event.
        SetCursor(std::max<long long>(CursorPoint.value_ - 1, view.first), true);
        break;
    case kVkRight:
        SetCursor(std::min<long long>(CursorPoint.value_ + 1, view.last), true);
        break;
    case kVkHome:
        SetCursor(view.first, true);
        break;
    case kVkEnd:
        SetCursor(view.last, true);
        break;
    default:
        // A key the window's handler saw is its own; others go on to the window.
        if (handled)
            event->accept();
        else
            QWidget::keyPressEvent(event);
        break;
    }
}
