/*
 * Paints an analog meter into the back buffer and moves its needle by inverting pixels.
 * ShowReading redraws the whole dial for a new function code or only swaps the lamp, then leaves
 * the panels and the needle's new angle to the derived window's overrides. NeedleAngle is the
 * state they share: it has to name the angle at which the needle now stands in the buffer, because
 * the next sweep starts by taking it away there.
 */
#include "displays/AnalogMeterFace.h"

#include "displays/Gauge.h"
#include "displays/NeedleLine.h"
#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "shell/MainStrip.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kCaptionId = 101;
constexpr int kIconId = 1;
constexpr int kFrameId = 11;
constexpr int kMinusLamp = 17, kPlusLamp = 18;

constexpr int kScaleLeft = 9, kScaleTop = 28; // in the frame
constexpr QRect kPanel1{0, 78, 72, 20};
constexpr int kUnitWidth = 19, kFuncWidth = 20;
constexpr const char* kRowFont = "MS Sans Serif";
constexpr int kRowPixels = 11;

} // namespace

TAnalogMeterFace::TAnalogMeterFace(const TForm* above, QWidget* parent)
    : TBufferedForm(QStringLiteral("AnalogMeterForm"), parent) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(kPanel1);
    MultPanel = MakeLcdPanel(Panel1, "MultPanel", kRowFont, kRowPixels);
    UnitPanel = MakeLcdPanel(Panel1, "UnitPanel", kRowFont, kRowPixels);
    FuncPanel = MakeLcdPanel(Panel1, "FuncPanel", kRowFont, kRowPixels);
    const QRect inner = Panel1->contentsRect();
    // Laid out from the right: inside its 1-pixel frame the 72-pixel row has columns 1 to 70, so
    // the function starts at 71 - 20 = 51, the unit at 51 - 19 = 32, and the multiplier gets the
    // 31 pixels left over.
    FuncPanel->setGeometry(inner.right() + 1 - kFuncWidth, inner.top(), kFuncWidth, inner.height());
    UnitPanel->setGeometry(FuncPanel->x() - kUnitWidth, inner.top(), kUnitWidth, inner.height());
    MultPanel->setGeometry(inner.left(), inner.top(), UnitPanel->x() - inner.left(), inner.height());

    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    RemoveMaximizeButton();
    // A null window above adds no height, so the meter then stands directly under the main window.
    SetBounds(0, MainWindowHeight() + (above ? above->OuterHeight() : 0), ScreenWidth() / 4,
              FrameBitmap.height() + 4 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
    show();
}

void TAnalogMeterFace::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

void TAnalogMeterFace::FormPaint() {
    DrawDial();
    // The row is moved before DrawSign because SignRect measures the lamp's place from Panel1; the
    // needle comes last, since the dial would cover it.
    Panel1->move((OuterWidth() - Panel1->width()) / 2, Panel1->y());
    Panel1->show();
    DrawSign();
    UpdatePanels();
    DrawNeedle(NeedleAngle);
}

void TAnalogMeterFace::ShowReading(FunctionCode code, bool minus) {
    PrepareCanvas();
    if (ShownCode != code || fc::Is(code, fc::kFarad))
        RedrawMeterFor(code);
    else
        ChangeLamp(minus);
    UpdatePanels();
    MoveNeedle();
}

void TAnalogMeterFace::RedrawMeterFor(FunctionCode code) {
    ShownCode = code;
    DrawDial();
    DrawSign();
    UpdatePanels();
    XorNeedle(NeedleAngle); // the dial has just covered the old needle
}

void TAnalogMeterFace::DrawScale(int scale) {
    ScaleResource = scale;
    ScaleBitmap = LoadBitmapResource(scale);
    // A 260-pixel frame in a 300-pixel window starts at 20 and its scale at 29. This covers lamp
    // and needle, so callers have to draw both again.
    const int x = (OuterWidth() - FrameBitmap.width()) / 2;
    QPainter painter(&Canvas());
    painter.drawPixmap(x, 0, FrameBitmap);
    painter.drawImage(x + kScaleLeft, kScaleTop, ScaleBitmap);
    update();
}

void TAnalogMeterFace::LoadLamp(bool minus) {
    SignResource = minus ? kMinusLamp : kPlusLamp;
    SignBitmap = LoadBitmapResource(SignResource);
}

QRect TAnalogMeterFace::SignRect() const {
    // Needs a loaded lamp picture. A 16 x 16 lamp beside a 20-pixel row at (100, 78) goes to x =
    // 100 - 24 = 76 and y = 98 - 16 = 82.
    const int w = SignBitmap.width();
    const int h = SignBitmap.height();
    return QRect(Panel1->x() - (w + w / 2), Panel1->y() + Panel1->height() - h, w, h);
}

void TAnalogMeterFace::DrawLamp(bool minus) {
    LoadLamp(minus);
    const QRect lamp = SignRect();
    QPainter(&Canvas()).drawImage(lamp.topLeft(), SignBitmap);
    update(lamp);
}

void TAnalogMeterFace::ChangeLamp(bool minus) {
    // The lamp on the window is the one wanted: drawing it again would change nothing.
    if (SignResource == (minus ? kMinusLamp : kPlusLamp)) return;
    DrawLamp(minus);
    InvertNeedle(Canvas(), OuterWidth(), kAnalogMeterNeedle, NeedleAngle, SignRect());
}

void TAnalogMeterFace::SwingNeedleTo(double angle) {
    // The old angle is kept because the sweep has to begin where the needle was last drawn.
    const double from = NeedleAngle;
    NeedleAngle = angle;
    if (angle == from) return;
    SweepNeedle(from, angle, [this](double at) { XorNeedle(at); });
}

void TAnalogMeterFace::DrawNeedle(double angle) {
    update(PaintNeedle(Canvas(), OuterWidth(), kAnalogMeterNeedle, angle));
}

// A second call at the same angle restores the pixels under the needle.
void TAnalogMeterFace::XorNeedle(double angle) {
    update(InvertNeedle(Canvas(), OuterWidth(), kAnalogMeterNeedle, angle));
}
