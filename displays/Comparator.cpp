#include "displays/Comparator.h"

#include "displays/DigitalMeter.h"
#include "displays/DlgHiLow.h"
#include "displays/NeedleLine.h"
#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "link/FunctionCode.h"
#include "link/Getunitfuncstr.h"
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/tone/Tone.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "shell/Globalvar.h"
#include "shell/Main.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>

TComparatorForm* ComparatorForm = nullptr;

namespace {

constexpr int kCaptionId = 102;
constexpr int kIconId = 5;
constexpr int kFrameId = 12;
constexpr int kArcId = 16;

constexpr int kArcTop = 22;
constexpr int kPivotY = 99;
constexpr int kNeedleLength = 70;
constexpr double kRestAngle = 90;

constexpr int kHighTone = 1047, kLowTone = 523, kToneMs = 100;

constexpr int kAlartHeight = 25;
constexpr int kLimitButtonWidth = 72, kLimitButtonHeight = 50;
constexpr int kRowWidth = 120, kRowHeight = 21;
constexpr int kRowUnitWidth = 21, kRowFuncWidth = 20;

// A double as the 32-bit float the gauge works in, saturating instead of overflowing.
float ToSingle(double value) {
    if (std::isnan(value)) return static_cast<float>(value);
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= ' ';
}

QString Trim(QString s) {
    while (!s.isEmpty() && IsBlankOrControl(s.back())) s.chop(1);
    while (!s.isEmpty() && IsBlankOrControl(s.front())) s.remove(0, 1);
    return s;
}

QLabel* MakeRowPanel(QWidget* parent, const char* name, bool unitFont) {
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

QFrame* MakeRow(QWidget* parent, const char* name, const char* limit, const char* unit, const char* func,
                QLabel*& limitPanel, QLabel*& unitPanel, QLabel*& funcPanel) {
    auto* row = new QFrame(parent);
    row->setObjectName(QString::fromLatin1(name));
    row->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    row->setLineWidth(1);
    row->resize(kRowWidth, kRowHeight);
    limitPanel = MakeRowPanel(row, limit, false);
    unitPanel = MakeRowPanel(row, unit, true);
    funcPanel = MakeRowPanel(row, func, false);
    const QRect inner = row->contentsRect();
    funcPanel->setGeometry(inner.right() + 1 - kRowFuncWidth, inner.top(), kRowFuncWidth, inner.height());
    unitPanel->setGeometry(funcPanel->x() - kRowUnitWidth, inner.top(), kRowUnitWidth, inner.height());
    limitPanel->setGeometry(inner.left(), inner.top(), unitPanel->x() - inner.left(), inner.height());
    return row;
}

} // namespace

void SpeakerTone(int frequency, int duration) {
    tone::tone(frequency, duration);
}

// ---- the display thread ----

TComparatorThread::TComparatorThread(TComparatorForm* form) : form_(form) {}

TComparatorThread::~TComparatorThread() {
    Stop();
}

void TComparatorThread::Wake() {
    ComparatorUpdateEvent.Set();
}

void TComparatorThread::Execute() {
    while (!Terminated()) {
        ComparatorUpdateEvent.Wait();
        if (Terminated()) break;
        {
            std::lock_guard lock(ReadingLock);
            MainMinus = LiveReading.MainMinus;
            MainData = LiveReading.MainData;
            MainExponent = LiveReading.MainExponent;
            MainCode = LiveReading.MainCode;
        }
        // The window's state is read in the GUI thread, where it changes.
        Synchronize([this] {
            if (form_->isVisible() && !form_->IsMinimized()) UpdateDisplay();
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

TComparatorForm::TComparatorForm(QWidget* parent) : TBufferedForm(QStringLiteral("ComparatorForm"), parent) {
    bbtnAlart = new QPushButton(QStringLiteral("OFF"), this);
    bbtnAlart->setObjectName(QStringLiteral("bbtnAlart"));
    bbtnAlart->setIcon(QIcon(QPixmap::fromImage(LoadBitmapResource(QStringLiteral("alart")))));
    bbtnAlart->setIconSize(QSize(24, 20));
    bbtnAlart->resize(bbtnAlart->width(), kAlartHeight);
    bbtnHiLowLimit = new QPushButton(this);
    bbtnHiLowLimit->setObjectName(QStringLiteral("bbtnHiLowLimit"));
    bbtnHiLowLimit->setIcon(QIcon(QPixmap::fromImage(LoadBitmapResource(QStringLiteral("hilowlimit")))));
    bbtnHiLowLimit->setIconSize(QSize(64, 42));
    bbtnHiLowLimit->resize(kLimitButtonWidth, kLimitButtonHeight);
    Panel1 = MakeRow(this, "Panel1", "HiLimitPanel", "HiUnitPanel", "HiFuncPanel", HiLimitPanel, HiUnitPanel,
                     HiFuncPanel);
    Panel2 = MakeRow(this, "Panel2", "LowLimitPanel", "LowUnitPanel", "LowFuncPanel", LowLimitPanel,
                     LowUnitPanel, LowFuncPanel);
    connect(bbtnAlart, &QPushButton::clicked, this, [this] { bbtnAlartClick(); });
    connect(bbtnHiLowLimit, &QPushButton::clicked, this, [this] { bbtnHiLowLimitClick(); });

    FormCreate();

    // Single border, no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetSingleBorder();
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    ArcBitmap = LoadBitmapResource(kArcId);
    const int f = FrameBitmap.width();
    const int h = FrameBitmap.height();
    const int v = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int mainHeight = FormMain ? FormMain->OuterHeight() : 0;
    const int left = (OuterWidth() - f) / 2;
    const int top = (ScreenHeight() - mainHeight) / 4 + mainHeight + v;
    SetBounds(left, top, f + 2 * caption, OuterHeight());
    bbtnAlart->setGeometry((OuterWidth() - f) / 2, h + 1, f, bbtnAlart->height());
    bbtnHiLowLimit->move(bbtnAlart->x(), bbtnAlart->y() + bbtnAlart->height() + 1);
    Panel1->move(bbtnHiLowLimit->x() + bbtnHiLowLimit->width() + 5, bbtnHiLowLimit->y());
    Panel2->move(Panel1->x(), Panel1->y() + Panel1->height() + 3);
    SetBounds(left, top, f + 2 * caption, h + bbtnAlart->height() + bbtnHiLowLimit->height() + 2 * caption);

    HiLimit = fHiLimit;
    LowLimit = fLowLimit;
    AlarmOn = 0;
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
    if (DisplayThread) DisplayThread->Stop();
}

void TComparatorForm::Dispatch(TMessage& message) {
    if (message.Msg == UM_NEW_READING) {
        UMNewReading();
        return;
    }
    TForm::Dispatch(message);
}

QPoint TComparatorForm::ArcPosition() const {
    const int f = FrameBitmap.width();
    return QPoint((f - ArcBitmap.width()) / 2 + (OuterWidth() - f) / 2, kArcTop);
}

void TComparatorForm::FormPaint() {
    {
        QPainter painter(&Canvas());
        painter.drawPixmap((OuterWidth() - FrameBitmap.width()) / 2, 0, FrameBitmap);
        painter.drawImage(ArcPosition(), ArcBitmap);
    }
    ShowLimits();
    ShowLimitUnits();
    DrawNeedle(NeedleAngle);
}

void TComparatorForm::ShowLimits() {
    SetPanelText(HiLimitPanel, FloatToStr(HiLimit));
    SetPanelText(LowLimitPanel, FloatToStr(LowLimit));
}

void TComparatorForm::UpdateComparator() {
    QString s = Minus ? QStringLiteral("-") + Trim(DataText.mid(1)) : Trim(DataText);
    const double hi = HiLimit, low = LowLimit;
    const double half = (hi - low) * 0.5;
    const QString exponent = QStringLiteral("E") + ExponentText;
    if (const auto value = ParseFloat(s + exponent)) {
        // In the limits' units: microfarad, nanosiemens, dBm, or the base unit.
        double scale = 1;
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
        if (s.contains('C') || s.contains('F')) s.chop(1);
        if (const auto plain = ParseFloat(s + exponent)) {
            Value = ToSingle(*plain);
        } else if (fc::IsInputDegree(Code) && s == QLatin1String("---")) {
            Value = ToSingle(hi + half); // open input, above
        } else if (fc::IsInputDegree(Code) && s == QLatin1String("----")) {
            Value = ToSingle(low - half); // open input, below
        } else {
            Value = ToSingle((hi + low) * 0.5);
        }
    }
    ShowLimitUnits();
    MoveNeedle();
    if (AlarmOn) {
        if (static_cast<double>(Value) > HiLimit)
            SpeakerTone(kHighTone, kToneMs);
        else if (static_cast<double>(Value) < LowLimit)
            SpeakerTone(kLowTone, kToneMs);
    }
}

void TComparatorForm::UMNewReading() {
    Value = ToSingle((HiLimit + LowLimit) * 0.5);
    MoveNeedle();
}

void TComparatorForm::MoveNeedle() {
    const float h = ToSingle((HiLimit - LowLimit) * 0.5);
    double angle = kRestAngle;
    // Equal or inverted limits leave no span to divide: the needle stays upright.
    if (h > 0 && std::isfinite(h)) {
        const float k = 20 / h;
        const float bottom = ToSingle(LowLimit - h);
        const float top = ToSingle(HiLimit + h);
        float x = Value - bottom;
        if (x < 0)
            x = 0;
        else if (x > top - bottom)
            x = top - bottom;
        angle = 130 - static_cast<double>(x * k);
        if (!std::isfinite(angle)) angle = kRestAngle;
    }
    OldNeedleAngle = NeedleAngle;
    NeedleAngle = angle;
    // The XOR pairs of an unmoved needle cancel and the arc and needle would be drawn as they are.
    if (NeedleAngle == OldNeedleAngle) return;
    const double step = (NeedleAngle - OldNeedleAngle) * 0.1;
    for (int i = 1; i <= 10; ++i) XorNeedle(OldNeedleAngle + i * step);
    for (int i = 0; i <= 9; ++i) XorNeedle(OldNeedleAngle + i * step);
    {
        QPainter painter(&Canvas());
        painter.drawImage(ArcPosition(), ArcBitmap);
    }
    update(QRect(ArcPosition(), ArcBitmap.size()));
    DrawNeedle(NeedleAngle);
}

void TComparatorForm::DrawNeedle(double angle) {
    const QPoint origin(OuterWidth() / 2, kPivotY);
    const QPoint end = NeedleEnd(origin, angle, kNeedleLength);
    DrawSolidLine(Canvas(), origin, end, Qt::black);
    update(LineBounds(origin, end));
}

void TComparatorForm::XorNeedle(double angle) {
    const QPoint origin(OuterWidth() / 2, kPivotY);
    const QPoint end = NeedleEnd(origin, angle, kNeedleLength);
    DrawXorLine(Canvas(), origin, end);
    update(LineBounds(origin, end));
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
    const bool temperature = fc::IsPlainDegree(Code);
    for (QLabel* panel : {HiUnitPanel, LowUnitPanel}) {
        SetPanelFont(panel, QString::fromLatin1(temperature ? kSymbolFont : kPanelFont));
        panel->setAlignment(temperature ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
        SetPanelText(panel, LimitPrefix);
    }
    for (QLabel* panel : {HiFuncPanel, LowFuncPanel}) {
        SetPanelFont(panel, QString::fromLatin1(fc::IsOhm(Code) ? kSymbolFont : kPanelFont));
        panel->setAlignment(temperature ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
        SetPanelText(panel, LimitUnit);
    }
}

void TComparatorForm::bbtnAlartClick() {
    AlarmOn = AlarmOn ? 0 : 1;
    bbtnAlart->setText(AlarmOn ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

void TComparatorForm::bbtnHiLowLimitClick() {
    if (!DlgHiLowForm) return;
    DlgHiLowForm->Code = Code;
    DlgHiLowForm->HiLimit = HiLimit;
    DlgHiLowForm->LowLimit = LowLimit;
    DlgHiLowForm->LimitPrefix = LimitPrefix;
    DlgHiLowForm->LimitUnit = LimitUnit;
    if (DlgHiLowForm->ShowModal() != mrOk) return;
    HiLimit = DlgHiLowForm->HiLimit;
    LowLimit = DlgHiLowForm->LowLimit;
    fHiLimit = HiLimit;
    fLowLimit = LowLimit;
    ShowLimits();
}
