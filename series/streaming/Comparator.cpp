#include "series/streaming/Comparator.h"

#include "displays/Gauge.h"
#include "displays/Pictures.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "shell/MainStrip.h"

#include <QFrame>
#include <QPushButton>

namespace series::streaming {

TComparatorForm* ComparatorForm = nullptr;

namespace {

constexpr int kFrameId = 12;
constexpr double kRestAngle = 130;

enum ReadingText { kPrefix, kUnit };

// The two limit rows share the limit button's height beside it, to the frame's right edge.
QSize RowSize() {
    const QSize button = TComparatorFace::kLimitButtonSize;
    return QSize(LoadBitmapResource(kFrameId).width() - button.width() - 2, button.height() / 2);
}

} // namespace

TComparatorForm::TComparatorForm(QWidget* parent) : TComparatorFace(RowSize(), parent) {
    // The layout, in the outer measures of the window as its controls are placed.
    const int frameWidth = FrameBitmap.width();
    const int frameHeight = FrameBitmap.height();
    const int f = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int mainHeight = MainWindowHeight();
    SetBounds(f, (ScreenHeight() - mainHeight) / 4 + mainHeight + f, f + frameWidth,
              frameHeight + bbtnAlart->height() + bbtnHiLowLimit->height() + f + 2);
    bbtnAlart->setGeometry((OuterWidth() - frameWidth) / 2, frameHeight + 1, frameWidth, bbtnAlart->height());
    bbtnHiLowLimit->move(bbtnAlart->x(), bbtnAlart->y() + bbtnAlart->height() + 1);
    Panel1->move(bbtnHiLowLimit->x() + bbtnHiLowLimit->width() + 2, bbtnHiLowLimit->y());
    Panel2->move(Panel1->x(), Panel1->y() + Panel1->height());

    NeedleAngle = PreviousAngle = kRestAngle;
    ReadingCode = 0;
    ReadingValue = 0;
}

void TComparatorForm::FormPaint() {
    DrawFace();
    DrawNeedle(NeedleAngle);
    ShowLimits();
    ShowLimitUnits();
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
    ShowUnits(ReadingCode, FieldText(ReadingTexts[kPrefix]), FieldText(ReadingTexts[kUnit]));
}

void TComparatorForm::bbtnHiLowLimitClick() {
    AskLimits(ReadingCode, FieldText(ReadingTexts[kPrefix]), FieldText(ReadingTexts[kUnit]));
}

} // namespace series::streaming
