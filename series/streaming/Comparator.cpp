#include "series/streaming/Comparator.h"

#include "displays/DlgHiLow.h"
#include "displays/Gauge.h"
#include "displays/GaugeFace.h"
#include "displays/NeedleLine.h"
#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "shell/Globalvar.h"
#include "shell/MainStrip.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace series::streaming {

TComparatorForm* ComparatorForm = nullptr;

namespace {

constexpr int kCaptionId = 102;
constexpr int kIconId = 5;
constexpr int kFrameId = 12;
constexpr int kArcId = 16;
constexpr double kRestAngle = 130;
constexpr LimitRowWidths kRowWidths{21, 20};

enum ReadingText { kPrefix, kUnit };

} // namespace

TComparatorForm::TComparatorForm(QWidget* parent) : TBufferedForm(QStringLiteral("ComparatorForm"), parent) {
    bbtnAlart = MakeAlarmButton(this);
    bbtnHiLowLimit = MakeLimitButton(this);
    connect(bbtnAlart, &QPushButton::clicked, this, [this] { bbtnAlartClick(); });
    connect(bbtnHiLowLimit, &QPushButton::clicked, this, [this] { bbtnHiLowLimitClick(); });

    RemoveMaximizeButton();
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    ArcBitmap = LoadBitmapResource(kArcId);

    // The layout, in the outer measures of the window as its controls are placed.
    const int frameWidth = FrameBitmap.width();
    const int frameHeight = FrameBitmap.height();
    const int f = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int mainHeight = MainWindowHeight();
    SetBounds(f, (ScreenHeight() - mainHeight) / 4 + mainHeight + f, f + frameWidth,
              frameHeight + bbtnAlart->height() + bbtnHiLowLimit->height() + f + 2);
    bbtnAlart->setGeometry((OuterWidth() - frameWidth) / 2, frameHeight + 1, frameWidth, bbtnAlart->height());
    bbtnHiLowLimit->move(bbtnAlart->x(), bbtnAlart->y() + bbtnAlart->height() + 1);
    const QSize rowSize(frameWidth - bbtnHiLowLimit->width() - 2, bbtnHiLowLimit->height() / 2);
    Panel1 = MakeLimitRow(this, {"Panel1", "HiLimitPanel", "HiUnitPanel", "HiFuncPanel"}, rowSize, kRowWidths,
                          HiLimitPanel, HiUnitPanel, HiFuncPanel);
    Panel2 = MakeLimitRow(this, {"Panel2", "LowLimitPanel", "LowUnitPanel", "LowFuncPanel"}, rowSize, kRowWidths,
                          LowLimitPanel, LowUnitPanel, LowFuncPanel);
    Panel1->move(bbtnHiLowLimit->x() + bbtnHiLowLimit->width() + 2, bbtnHiLowLimit->y());
    Panel2->move(Panel1->x(), Panel1->y() + Panel1->height());

    HiLimit = fHiLimit;
    LowLimit = fLowLimit;
    AlarmOn = 0;
    NeedleAngle = PreviousAngle = kRestAngle;
    ReadingCode = 0;
    ReadingValue = 0;
    // Hidden until the main window shows it.
}

void TComparatorForm::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

void TComparatorForm::FormPaint() {
    {
        QPainter painter(&Canvas());
        painter.drawPixmap(ComparatorFramePosition(OuterWidth(), FrameBitmap.size()), FrameBitmap);
        painter.drawImage(ComparatorArcPosition(OuterWidth(), FrameBitmap.size(), ArcBitmap.size()), ArcBitmap);
    }
    update();
    DrawNeedle(NeedleAngle);
    ShowLimits();
    ShowLimitUnits();
}

void TComparatorForm::ShowLimits() {
    SetPanelText(HiLimitPanel, FloatToStr(HiLimit));
    SetPanelText(LowLimitPanel, FloatToStr(LowLimit));
}

void TComparatorForm::UMNewReading() {
    PrepareCanvas();
    UpdateNeedle();
    ShowLimitUnits();
    if (AlarmOn) SoundLimitAlarm(ReadingValue, HiLimit, LowLimit);
}

void TComparatorForm::UpdateNeedle() {
    PreviousAngle = NeedleAngle;
    NeedleAngle = ComparatorNeedleAngle(ReadingValue, HiLimit, LowLimit);
    // The needle jumps: the old line is inverted away and the new one in; an unmoved needle would
    // be inverted twice over itself.
    if (NeedleAngle == PreviousAngle) return;
    XorNeedle(PreviousAngle);
    XorNeedle(NeedleAngle);
}

void TComparatorForm::ShowLimitUnits() {
    const QString prefix = FieldText(ReadingTexts[kPrefix]);
    const QString unit = FieldText(ReadingTexts[kUnit]);
    ShowPrefixAndUnit(HiUnitPanel, HiFuncPanel, ReadingCode, prefix, unit);
    ShowPrefixAndUnit(LowUnitPanel, LowFuncPanel, ReadingCode, prefix, unit);
}

void TComparatorForm::DrawNeedle(double angle) {
    update(PaintNeedle(Canvas(), OuterWidth(), kComparatorNeedle, angle));
}

void TComparatorForm::XorNeedle(double angle) {
    update(InvertNeedle(Canvas(), OuterWidth(), kComparatorNeedle, angle));
}

void TComparatorForm::bbtnAlartClick() {
    ToggleAlarm(AlarmOn, bbtnAlart);
}

void TComparatorForm::bbtnHiLowLimitClick() {
    const auto limits = AskLimits({HiLimit, LowLimit}, ReadingCode, FieldText(ReadingTexts[kPrefix]),
                                  FieldText(ReadingTexts[kUnit]));
    if (!limits) return;
    HiLimit = fHiLimit = limits->hi;
    LowLimit = fLowLimit = limits->low;
    ShowLimits();
}

} // namespace series::streaming
