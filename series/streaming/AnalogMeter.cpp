#include "series/streaming/AnalogMeter.h"

#include "displays/Gauge.h"
#include "displays/GaugeFace.h"
#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "series/streaming/DigitalMeter.h"
#include "shell/MainStrip.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace series::streaming {

TAnalogMeterForm* AnalogMeterForm = nullptr;

namespace {

constexpr int kCaptionId = 101;
constexpr int kIconId = 1;
constexpr int kFrameId = 11;
constexpr int kMinusLamp = 17, kPlusLamp = 18;
constexpr double kRestAngle = 150;
constexpr uint32_t kRestCode = 5; // AC volts
constexpr int32_t kRestExponent = 2;

enum ReadingText { kValue, kPrefix, kUnit };

} // namespace

TAnalogMeterForm::TAnalogMeterForm(const DialTable& dial, QWidget* parent)
    : TBufferedForm(QStringLiteral("AnalogMeterForm"), parent), dial_(dial) {
    const AnalogPanelRow row = MakeAnalogPanelRow(this);
    Panel1 = row.Panel1;
    MultPanel = row.MultPanel;
    UnitPanel = row.UnitPanel;
    FuncPanel = row.FuncPanel;

    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    const int digitalHeight = DigitalMeterForm ? DigitalMeterForm->OuterHeight() : 0;
    SetBounds(0, MainWindowHeight() + digitalHeight, ScreenWidth() / 4,
              FrameBitmap.height() + 4 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
    RemoveMaximizeButton();
    FormCreate();
    show();
}

void TAnalogMeterForm::FormCreate() {
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    NeedleAngle = PreviousAngle = kRestAngle;
    FullScale = dial_.RestFullScale;
    Count = 0;
    MultiplierExponent = kRestExponent;
    ShownCode = ReadingCode = kRestCode;
    Negative = 0;
}

void TAnalogMeterForm::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

void TAnalogMeterForm::FormPaint() {
    DrawDial();
    Panel1->move((OuterWidth() - Panel1->width()) / 2, Panel1->y());
    Panel1->show();
    DrawSign();
    UpdatePanels();
    DrawNeedle(NeedleAngle);
}

void TAnalogMeterForm::UMNewReading() {
    PrepareCanvas();
    if (ShownCode != ReadingCode || fc::Is(ReadingCode, fc::kFarad)) {
        RedrawMeter();
    } else if (SignResource != (Negative ? kMinusLamp : kPlusLamp)) {
        // The needle stands over the dial; where the new lamp covers it, it is inverted again.
        LoadSign();
        const QRect lamp = SignLampRect(Panel1, SignBitmap.size());
        DrawSignLampOverNeedle(Canvas(), OuterWidth(), lamp, SignBitmap, NeedleAngle);
        update(lamp);
    }
    UpdatePanels();
    MoveNeedle();
}

void TAnalogMeterForm::RedrawMeter() {
    ShownCode = ReadingCode;
    DrawDial();
    DrawSign();
    UpdatePanels();
    XorNeedle(NeedleAngle); // the dial has just covered the old needle
}

void TAnalogMeterForm::DrawDial() {
    ScaleResource = ScaleOf(dial_, ReadingCode, MultiplierExponent);
    ScaleBitmap = LoadBitmapResource(ScaleResource);
    DrawAnalogDial(Canvas(), OuterWidth(), FrameBitmap, ScaleBitmap);
    update();
}

void TAnalogMeterForm::LoadSign() {
    SignResource = Negative ? kMinusLamp : kPlusLamp;
    SignBitmap = LoadBitmapResource(SignResource);
}

void TAnalogMeterForm::DrawSign() {
    LoadSign();
    const QRect lamp = SignLampRect(Panel1, SignBitmap.size());
    QPainter(&Canvas()).drawImage(lamp.topLeft(), SignBitmap);
    update(lamp);
}

void TAnalogMeterForm::UpdatePanels() {
    const QString multiplier = MultiplierText(MultiplierExponent);
    if (MultPanel->text() != multiplier) MultPanel->setText(multiplier);
    ShowPrefixAndUnit(UnitPanel, FuncPanel, ReadingCode, FieldText(ReadingTexts[kPrefix]),
                      FieldText(ReadingTexts[kUnit]));
}

void TAnalogMeterForm::MoveNeedle() {
    PreviousAngle = NeedleAngle;
    NeedleAngle = AnalogNeedleAngle(static_cast<double>(Count), static_cast<double>(FullScale));
    if (NeedleAngle == PreviousAngle) return;
    SweepNeedle(PreviousAngle, NeedleAngle, [this](double angle) { XorNeedle(angle); });
}

void TAnalogMeterForm::DrawNeedle(double angle) {
    update(PaintNeedle(Canvas(), OuterWidth(), kAnalogMeterNeedle, angle));
}

void TAnalogMeterForm::XorNeedle(double angle) {
    update(InvertNeedle(Canvas(), OuterWidth(), kAnalogMeterNeedle, angle));
}

} // namespace series::streaming
