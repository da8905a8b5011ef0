/*
 * Builds the panel rows and draws the dial parts shared by the meter and comparator windows.
 * Widgets are created as children of the form or row passed in, so Qt deletes them with their
 * parent, and callers keep plain pointers. The drawing functions paint into the caller's canvas or
 * only compute positions, and they keep no state of their own.
 */
#include "displays/GaugeFace.h"

#include "displays/PanelText.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kPanel1Top = 78, kPanel1Width = 72, kPanel1Height = 20;
constexpr int kUnitWidth = 19, kFuncWidth = 20;
constexpr const char* kRowFont = "MS Sans Serif";
constexpr int kRowPixels = 11;
constexpr int kScaleLeft = 9, kScaleTop = 28; // in the frame
constexpr int kArcTop = 22;

QLabel* MakeLimitPanel(QWidget* parent, const char* name, bool unitFont) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    if (unitFont) {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(12);
        panel->setFont(font);
    }
    return panel;
}

// Right to left: the unit, the prefix, and the rest for the first panel.
void LayOutRow(QFrame* row, QLabel* first, QLabel* unit, QLabel* func, int unitWidth, int funcWidth) {
    // The panels are placed inside the frame's border, and right() is the last pixel inside, hence
    // the + 1. Panel1 is 72 wide with a 1-pixel border, so the inner area runs from 1 to 70: func
    // starts at 51, unit at 32, and the first panel gets the remaining 31. Nothing here repeats
    // the layout if the row is resized later.
    const QRect inner = row->contentsRect();
    func->setGeometry(inner.right() + 1 - funcWidth, inner.top(), funcWidth, inner.height());
    unit->setGeometry(func->x() - unitWidth, inner.top(), unitWidth, inner.height());
    first->setGeometry(inner.left(), inner.top(), unit->x() - inner.left(), inner.height());
}

QFrame* MakeLoweredFrame(QWidget* parent, const char* name, QSize size) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->resize(size);
    return frame;
}

} // namespace

AnalogPanelRow MakeAnalogPanelRow(QWidget* form) {
    AnalogPanelRow row{};
    row.Panel1 = MakeLoweredFrame(form, "Panel1", QSize(kPanel1Width, kPanel1Height));
    row.Panel1->move(0, kPanel1Top);
    row.MultPanel = MakeLcdPanel(row.Panel1, "MultPanel", kRowFont, kRowPixels);
    row.UnitPanel = MakeLcdPanel(row.Panel1, "UnitPanel", kRowFont, kRowPixels);
    row.FuncPanel = MakeLcdPanel(row.Panel1, "FuncPanel", kRowFont, kRowPixels);
    LayOutRow(row.Panel1, row.MultPanel, row.UnitPanel, row.FuncPanel, kUnitWidth, kFuncWidth);
    return row;
}

void DrawAnalogDial(QImage& canvas, int windowWidth, const QPixmap& frame, const QImage& scale) {
    const int x = (windowWidth - frame.width()) / 2;
    QPainter painter(&canvas);
    // The frame goes first, since the scale lies within it and would otherwise be painted over.
    painter.drawPixmap(x, 0, frame);
    painter.drawImage(x + kScaleLeft, kScaleTop, scale);
}

QRect SignLampRect(const QFrame* panel1, QSize lampSize) {
    const int w = lampSize.width();
    const int h = lampSize.height();
    // A lamp 16 wide starts 24 to the left of Panel1, which leaves a gap of 8 between them.
    return QRect(panel1->x() - (w + w / 2), panel1->y() + panel1->height() - h, w, h);
}

void DrawSignLampOverNeedle(QImage& canvas, int windowWidth, const QRect& at, const QImage& lamp,
                            double needleAngle) {
    {
        // The block ends this painter before InvertNeedle works on the same image, as Qt allows
        // only one active painter on a paint device.
        QPainter painter(&canvas);
        painter.drawImage(at.topLeft(), lamp);
    }
    InvertNeedle(canvas, windowWidth, kAnalogMeterNeedle, needleAngle, at);
}

QPoint ComparatorFramePosition(int windowWidth, QSize frameSize) {
    return QPoint((windowWidth - frameSize.width()) / 2, 0);
}

QPoint ComparatorArcPosition(int windowWidth, QSize frameSize, QSize arcSize) {
    const int f = frameSize.width();
    // The second term is the same rounded offset that ComparatorFramePosition uses, so the arc
    // keeps its place in the frame at odd window widths too.
    return QPoint((f - arcSize.width()) / 2 + (windowWidth - f) / 2, kArcTop);
}

QFrame* MakeLimitRow(QWidget* form, const LimitRowNames& names, QSize size, LimitRowWidths widths,
                     QLabel*& limitPanel, QLabel*& unitPanel, QLabel*& funcPanel) {
    QFrame* row = MakeLoweredFrame(form, names.row, size);
    // The three references are set here for the caller; the panels belong to the row, and the row
    // to the form.
    limitPanel = MakeLimitPanel(row, names.limit, false);
    unitPanel = MakeLimitPanel(row, names.unit, true);
    funcPanel = MakeLimitPanel(row, names.func, false);
    LayOutRow(row, limitPanel, unitPanel, funcPanel, widths.unit, widths.func);
    return row;
}
