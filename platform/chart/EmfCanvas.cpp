/*
 * Records a chart drawing as an Enhanced Metafile and hands it back as bytes. RenderMetafile opens
 * a metafile on a temporary file, maps a finer logical grid onto the frame, lets the caller draw
 * through an EmfCanvas, closes the metafile and reads the file back. The canvas takes logical
 * pixels and turns them into grid units at the last moment, in U. It borrows the device context,
 * so it has to be gone before the metafile is closed.
 */
#include "platform/chart/EmfCanvas.h"

#include "platform/chart/QPainterCanvas.h"

#include <cmath>
#include <cstdio>
#include <libEMF/emf.h>
#include <memory>
#include <stdexcept>

// The metafile headers define min and max as macros.
#undef min
#undef max

namespace {

static_assert(sizeof(WCHAR) == sizeof(char16_t), "metafile texts are UTF-16");

// Logical coordinates are written this many times finer than a logical pixel, so that the metafile's
// integer coordinates keep sub-pixel positions.
constexpr double kUnitsPerPixel = 16.0;
constexpr int kHmmPerMm = 100;
constexpr int kEscapementUp = 900; // tenths of a degree: text running bottom to top

COLORREF Ref(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

int PenStyleOf(TPenStyle style) {
    switch (style) {
    case TPenStyle::Solid:
        return PS_SOLID;
    case TPenStyle::Dash:
        return PS_DASH;
    case TPenStyle::Dot:
        return PS_DOT;
    case TPenStyle::DashDot:
        return PS_DASHDOT;
    case TPenStyle::DashDotDot:
        return PS_DASHDOTDOT;
    }
    return PS_SOLID;
}

class EmfCanvas : public TChartCanvas {
public:
    // The context is set up once here: text leaves its background alone and is placed by its top
    // left corner, which the offsets in Text count on. A pen is selected at once, so lines can be
    // drawn before the first SetPen.
    explicit EmfCanvas(HDC dc) : dc_(dc) {
        SetBkMode(dc_, TRANSPARENT);
        SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        SetPen(Qt::black, 1.0, TPenStyle::Solid);
    }
    ~EmfCanvas() override {
        // A pen must not be deleted while it is selected, so stock objects take its place first.
        SelectObject(dc_, GetStockObject(BLACK_PEN));
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        if (pen_) DeleteObject(pen_);
    }

    // With the null pen a GDI rectangle comes out one unit short at the right and bottom; the + 1
    // makes up for it. The brush is deselected before it is deleted.
    void FillRect(const QRectF& rect, const QColor& color) override {
        HBRUSH brush = CreateSolidBrush(Ref(color));
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
        ::Rectangle(dc_, U(rect.left()), U(rect.top()), U(rect.right()) + 1, U(rect.bottom()) + 1);
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
        DeleteObject(brush);
    }
    void SetPen(const QColor& color, double width, TPenStyle style) override {
        // A width of 1.0 becomes 16 units; a width of 0 is raised to 1 unit.
        const int w = std::max(1, U(width));
        // Styled pens of the metafile are one device unit wide; wider lines are drawn solid.
        HPEN pen = CreatePen(width <= 1.0 ? PenStyleOf(style) : PS_SOLID, w, Ref(color));
        // The new pen is selected before the old one is deleted, since the old one is in use until
        // then.
        SelectObject(dc_, pen);
        if (pen_) DeleteObject(pen_);
        pen_ = pen;
    }
    void Line(QPointF a, QPointF b) override {
        MoveToEx(dc_, U(a.x()), U(a.y()), nullptr);
        LineTo(dc_, U(b.x()), U(b.y()));
    }
    void Polyline(const std::vector<QPointF>& points) override {
        if (points.size() < 2) return;
        std::vector<POINT> pts(points.size());
        for (size_t i = 0; i < points.size(); ++i) pts[i] = POINT{U(points[i].x()), U(points[i].y())};
        ::Polyline(dc_, pts.data(), static_cast<int>(pts.size()));
    }
    void Rectangle(const QRectF& rect) override {
        HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
        ::Rectangle(dc_, U(rect.left()), U(rect.top()), U(rect.right()), U(rect.bottom()));
        SelectObject(dc_, oldBrush);
    }
    void SetFont(double pixelHeight, bool bold) override {
        height_ = pixelHeight;
        bold_ = bold;
    }
    void Text(QPointF anchor, const QString& text, THAlign h, TVAlign v, const QColor& color,
              bool vertical) override {
        if (text.isEmpty()) return;
        const QSizeF size = TextSize(text);
        // Offsets from the anchor to the text's top left corner, in the text's own directions. For
        // a text of 40 x 10 centred both ways, ox is -20 and oy is -5. Upright text then starts at
        // (x - 20, y - 5). Turned text starts at (x - 5, y + 20), which is below the anchor, and
        // runs up past it.
        double ox = h == THAlign::Center ? -size.width() / 2 : h == THAlign::Right ? -size.width() : 0.0;
        double oy = v == TVAlign::Center ? -size.height() / 2 : v == TVAlign::Bottom ? -size.height() : 0.0;
        // Turned text: its own x runs up the page and its own y to the right.
        const QPointF at = vertical ? QPointF(anchor.x() + oy, anchor.y() - ox) : anchor + QPointF(ox, oy);
        const int escapement = vertical ? kEscapementUp : 0;
        std::u16string face = ChartFontFamily().toStdU16String();
        // A negative height asks for the character height rather than the cell height: 12 pixels
        // are passed as -192. The font lives for this one call and is deselected before it is
        // deleted.
        HFONT font =
            CreateFontW(-U(height_), 0, escapement, escapement, bold_ ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                        FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_SWISS, reinterpret_cast<LPCWSTR>(face.c_str()));
        HGDIOBJ old = SelectObject(dc_, font);
        SetTextColor(dc_, Ref(color));
        const std::u16string s = text.toStdU16String();
        TextOutW(dc_, U(at.x()), U(at.y()), reinterpret_cast<LPCWSTR>(s.c_str()), static_cast<int>(s.size()));
        SelectObject(dc_, old);
        DeleteObject(font);
    }
    // Measured with the chart's Qt font and not by the metafile's context, so the size is in
    // logical pixels and needs no division by kUnitsPerPixel.
    QSizeF TextSize(const QString& text) override {
        return MeasureChartText(ChartFont(height_, bold_), text);
    }

private:
    // Rounds to the nearest unit: 2.5 pixels become 40 units, 2.53 pixels (40.48) also 40.
    static int U(double v) { return static_cast<int>(std::lround(v * kUnitsPerPixel)); }

    HDC dc_;
    HPEN pen_ = 0;
    double height_ = 12.0;
    bool bold_ = false;
};

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

} // namespace

QByteArray RenderMetafile(QSize frameHmm, QSizeF logicalSize,
                          const std::function<void(TChartCanvas&)>& draw) {
    if (frameHmm.width() <= 0 || frameHmm.height() <= 0 || logicalSize.width() <= 0 ||
        logicalSize.height() <= 0)
        return {};
    // The temporary file goes away when it is closed, which the unique_ptr does on each return
    // below.
    std::unique_ptr<FILE, FileCloser> file(std::tmpfile());
    if (!file) return {};
    RECT frame{0, 0, frameHmm.width(), frameHmm.height()};
    HDC dc = CreateEnhMetaFileWithFILEA(0, file.get(), &frame, "Chart\0Chart\0");
    if (!dc) return {};
    // Logical units over the frame: the reference device's units per millimetre give the viewport.
    const double unitsPerMmX = double(GetDeviceCaps(dc, HORZRES)) / GetDeviceCaps(dc, HORZSIZE);
    const double unitsPerMmY = double(GetDeviceCaps(dc, VERTRES)) / GetDeviceCaps(dc, VERTSIZE);
    // The mode comes before the extents, because the fixed mapping modes ignore extents that are
    // set.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, static_cast<int>(std::lround(logicalSize.width() * kUnitsPerPixel)),
                   static_cast<int>(std::lround(logicalSize.height() * kUnitsPerPixel)), nullptr);
    // The frame is in hundredths of a millimetre, hence the division: a width of 10000 at 4 device
    // units per millimetre gives 10000 * 4 / 100 = 400. At least 1 keeps a tiny frame from giving
    // an extent of zero.
    SetViewportExtEx(
        dc, std::max(1, static_cast<int>(std::lround(frameHmm.width() * unitsPerMmX / kHmmPerMm))),
        std::max(1, static_cast<int>(std::lround(frameHmm.height() * unitsPerMmY / kHmmPerMm))), nullptr);
    {
        // The inner block ends the canvas here, while dc is still open, as its destructor selects
        // objects into dc.
        EmfCanvas canvas(dc);
        draw(canvas);
    }
    HENHMETAFILE metafile = 0;
    try {
        metafile = CloseEnhMetaFileWithFILE(dc);
    } catch (const std::exception&) {
        return {}; // the metafile library throws when its stream cannot be written (a full disk)
    }
    if (!metafile) return {};
    // This gives up only the handle; the picture is read from the file below.
    DeleteEnhMetaFile(metafile);
    // A metafile cut short by a full disk is no metafile.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) return {};
    // The position at the end of the file is its size; the file is then rewound to be read in one
    // go.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return {};
    const long size = std::ftell(file.get());
    if (size <= 0) return {};
    std::rewind(file.get());
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (std::fread(bytes.data(), 1, static_cast<size_t>(size), file.get()) != static_cast<size_t>(size))
        return {};
    return bytes;
}
