/*
 * Places the main reading between the two limits and sounds the alarm. The display thread sleeps
 * on ComparatorUpdateEvent, copies the reading under ReadingLock and passes it through Synchronize
 * to the GUI thread. There UpdateComparator turns the texts into Value, in the units
 * ShowLimitUnits puts beside the limits, and MoveNeedle converts Value to an angle and redraws the
 * gauge.
 */
#include "displays/Comparator.h"

#include "displays/DigitalMeter.h"
#include "displays/Gauge.h"
#include "displays/PanelText.h"
#include "link/FunctionCode.h"
#include "link/Getunitfuncstr.h"
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <mutex>

TComparatorForm* ComparatorForm = nullptr;

namespace {

constexpr double kRestAngle = 90;

constexpr int kRowWidth = 120, kRowHeight = 21;

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= ' ';
}

// Strips spaces and control characters from both ends and keeps those inside; a text of nothing
// else comes back empty.
QString Trim(QString s) {
    while (!s.isEmpty() && IsBlankOrControl(s.back())) s.chop(1);
    while (!s.isEmpty() && IsBlankOrControl(s.front())) s.remove(0, 1);
    return s;
}

} // namespace

// ---- the display thread ----

TComparatorThread::TComparatorThread(TComparatorForm* form) : form_(form) {}

TComparatorThread::~TComparatorThread() {
    // Stopped here, while the Wake override and the copied strings still exist; by the time the
    // base destructor runs they are gone.
    Stop();
}

void TComparatorThread::Wake() {
    ComparatorUpdateEvent.Set();
}

void TComparatorThread::Execute() {
    while (!Terminated()) {
        ComparatorUpdateEvent.Wait();
        // Wake sets the same event to end the wait, so waking up does not prove that a reading has
        // come.
        if (Terminated()) break;
        {
            // The lock covers the copy alone; parsing and drawing run after it is released.
            std::lock_guard lock(ReadingLock);
            MainMinus = LiveReading.MainMinus;
            MainData = LiveReading.MainData;
            MainExponent = LiveReading.MainExponent;
            MainCode = LiveReading.MainCode;
        }
        // The window's state and the link are read in the GUI thread, where they change: a reading
        // copied just before the link went down must not undo the rest that unlinking showed.
        Synchronize([this] {
            if (IsLinked() && form_->isVisible() && !form_->IsMinimized()) UpdateDisplay();
        });
    }
}

void TComparatorThread::UpdateDisplay() {
    form_->Minus = MainMinus;
    form_->DataText = Latin1Text(MainData);
    form_->ExponentText = Latin1Text(MainExponent);
    form_->Code = MainCode;
    form_->UpdateComparator();
}

// ---- the window ----

TComparatorForm::TComparatorForm(QWidget* parent, const TOpenInputTexts& openInput)
    : TComparatorFace(QSize(kRowWidth, kRowHeight), parent), OpenInput(openInput) {
    // The thread starts before the controls are placed, but it skips its updates while the window
    // is hidden, as it is here.
    FormCreate();

    const int f = FrameBitmap.width();
    const int h = FrameBitmap.height();
    const int v = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int mainHeight = FormMain ? FormMain->OuterHeight() : 0;
    const int left = (OuterWidth() - f) / 2;
    // With a screen 1080 high, a main window of 200 and v = 28, the top is 880 / 4 + 200 + 28 =
    // 448.
    const int top = (ScreenHeight() - mainHeight) / 4 + mainHeight + v;
    // Bounds are set twice: the controls below are centred by the final width, and the final
    // height is known only from their heights.
    SetBounds(left, top, f + 2 * caption, OuterHeight());
    bbtnAlart->setGeometry((OuterWidth() - f) / 2, h + 1, f, bbtnAlart->height());
    bbtnHiLowLimit->move(bbtnAlart->x(), bbtnAlart->y() + bbtnAlart->height() + 1);
    Panel1->move(bbtnHiLowLimit->x() + bbtnHiLowLimit->width() + 5, bbtnHiLowLimit->y());
    Panel2->move(Panel1->x(), Panel1->y() + Panel1->height() + 3);
    SetBounds(left, top, f + 2 * caption, h + bbtnAlart->height() + bbtnHiLowLimit->height() + 2 * caption);

    NeedleAngle = OldNeedleAngle = kRestAngle;
    Code = 0;
    Value = 0;
    ShowLimits();
    ShowLimitUnits();
    // Hidden until the main window shows it.
}

TComparatorForm::~TComparatorForm() {
    FormDestroy();
}

void TComparatorForm::FormCreate() {
    DisplayThread = std::make_unique<TComparatorThread>(this);
    DisplayThread->Start();
}

void TComparatorForm::FormDestroy() {
    // The thread object stays until the form's members are destroyed, and its own destructor calls
    // Stop once more.
    if (DisplayThread) DisplayThread->Stop();
}

void TComparatorForm::FormPaint() {
    DrawFace();
    ShowLimits();
    ShowLimitUnits();
    DrawNeedle(NeedleAngle);
}

void TComparatorForm::UpdateComparator() {
    // With the minus flag set, the first character is taken as the sign's place and replaced: "
    // 12.34" becomes "-12.34".
    QString s = Minus ? QStringLiteral("-") + Trim(DataText.mid(1)) : Trim(DataText);
    const double hi = HiLimit, low = LowLimit;
    // With limits 10 and 2 this is 4, so an overload or open input stands at 14 or -2, and
    // unreadable text at the middle, 6.
    const double half = (hi - low) * 0.5;
    const QString exponent = QStringLiteral("E") + ExponentText;
    if (const auto value = ParseFloat(s + exponent)) {
        // In the limits' units: microfarad, nanosiemens, dBm, or the base unit.
        double scale = 1;
        // A capacitance of "4.700" with exponent "-6" is 4.7e-6 farad and becomes 4.7, comparable
        // with limits in microfarad. These factors and the prefixes in ShowLimitUnits have to
        // change together.
        if (fc::Is(Code, fc::kFarad))
            scale = 1e6;
        else if (fc::Is(Code, fc::kSiemens))
            scale = 1e9;
        else if (fc::Is(Code, fc::kDecibel))
            scale = 1e3;
        Value = ToSingle(*value * scale);
    } else if (s.contains('L')) {
        Value = ToSingle(Minus ? low - half : hi + half); // overload beyond the limit on its side
    } else {
        // The degree letter goes before the second parse and before the comparison with the open
        // input texts, so both see the text without it.
        if (s.contains('C') || s.contains('F')) s.chop(1);
        if (const auto plain = ParseFloat(s + exponent)) {
            Value = ToSingle(*plain);
        } else if (fc::IsInputDegree(Code) && s == Latin1Text(OpenInput.Above)) {
            Value = ToSingle(hi + half); // open input, above
        } else if (fc::IsInputDegree(Code) && s == Latin1Text(OpenInput.Below)) {
            Value = ToSingle(low - half); // open input, below
        } else {
            Value = ToSingle((hi + low) * 0.5);
        }
    }
    ShowLimitUnits();
    MoveNeedle();
    // Reached on every reading, even when MoveNeedle returned early because the needle stayed put.
    if (AlarmOn) SoundLimitAlarm(Value, HiLimit, LowLimit);
}

void TComparatorForm::UMNewReading() {
    // Only the needle goes to the middle; the units stay and no alarm is sounded.
    Value = ToSingle((HiLimit + LowLimit) * 0.5);
    MoveNeedle();
}

void TComparatorForm::MoveNeedle() {
    OldNeedleAngle = NeedleAngle;
    NeedleAngle = ComparatorNeedleAngle(Value, HiLimit, LowLimit);
    // The XOR pairs of an unmoved needle cancel and the arc and needle would be drawn as they are.
    if (NeedleAngle == OldNeedleAngle) return;
    SweepNeedle(OldNeedleAngle, NeedleAngle, [this](double angle) { XorNeedle(angle); });
    {
        // The arc goes over what the sweep left and the needle over the arc. The block closes this
        // painter before DrawNeedle works on the same image, as Qt allows one active painter per
        // image.
        QPainter painter(&Canvas());
        painter.drawImage(ArcPosition(), ArcBitmap);
    }
    update(QRect(ArcPosition(), ArcBitmap.size()));
    DrawNeedle(NeedleAngle);
}

void TComparatorForm::ShowLimitUnits() {
    UnitString = QString::fromStdString(FuncUnitString(Code));
    if (fc::Is(Code, fc::kFarad)) {
        LimitPrefix = QStringLiteral("u");
        LimitUnit = QStringLiteral("F");
    } else if (fc::Is(Code, fc::kSiemens)) {
        LimitPrefix = QStringLiteral("n");
        LimitUnit = QStringLiteral("S");
    } else if (fc::Is(Code, fc::kDecibel)) {
        LimitPrefix = QStringLiteral("dB");
        LimitUnit = QStringLiteral("m");
    } else {
        LimitPrefix.clear();
        LimitUnit = UnitString;
    }
    ShowUnits(Code, LimitPrefix, LimitUnit);
}

void TComparatorForm::bbtnHiLowLimitClick() {
    AskLimits(Code, LimitPrefix, LimitUnit);
}
