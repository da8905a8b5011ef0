#include "displays/AnalogMeter.h"

#include "displays/DigitalMeter.h"
#include "displays/NeedleLine.h"
#include "displays/PanelText.h"
#include "displays/Pictures.h"
#include "link/FunctionCode.h"
#include "link/Globalthreadvaribales.h"
#include "link/LiveReading.h"
#include "platform/ui/Numbers.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/SystemMetrics.h"
#include "records/FixedText.h"
#include "shell/Main.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>

TAnalogMeterForm* AnalogMeterForm = nullptr;

namespace {

constexpr int kCaptionId = 101;
constexpr int kIconId = 1;
constexpr int kFrameId = 11;
constexpr int kScale6 = 60, kScale10 = 100, kScale20 = 200;
constexpr int kMinusLamp = 17, kPlusLamp = 18;

constexpr int kScaleLeft = 9, kScaleTop = 28; // in the frame
constexpr int kPivotY = 132;
constexpr int kNeedleLength = 100;
constexpr double kStopAngle = 25;
constexpr int kOverloadFullScale = 5000, kOverloadCount = 5500;
constexpr int kRestFullScale = 2000, kRestExponent = 2;

constexpr int kPanel1Top = 78, kPanel1Width = 72, kPanel1Height = 20;
constexpr int kUnitWidth = 19, kFuncWidth = 20;

// Codes whose full scale is a whole power of ten, and codes drawn on the 0-10 scale.
constexpr std::initializer_list<FunctionCode> kDecadeCodes = {fc::kAcVolt,  fc::kDcVolt,    fc::kAcDcVolt,
                                                              fc::kHertz,   fc::kPercent,   fc::kSiemens,
                                                              fc::kDecibel, fc::kOhmDecibel};
constexpr std::initializer_list<FunctionCode> kScale10Codes = {fc::kAcVolt,     fc::kDcVolt, fc::kAcDcVolt,
                                                               fc::kVoltAmpere, fc::kHertz,  fc::kPercent,
                                                               fc::kSiemens,    fc::kDecibel};

// A temperature input without its degree letter.
bool IsBareInput(FunctionCode code) {
    const fc::CodeClass c = fc::Classify(code);
    return c.input != fc::TemperatureInput::None && c.degree == fc::Degree::None;
}

// A count from a power of ten, truncated as the dial needs it and kept inside int.
int Scaled(double factor, int exponent) {
    const double value = std::trunc(factor * std::pow(10.0, exponent));
    return value >= INT_MAX ? INT_MAX : static_cast<int>(value);
}

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= ' ';
}

QString TrimRight(QString s) {
    while (!s.isEmpty() && IsBlankOrControl(s.back())) s.chop(1);
    return s;
}

QString Trim(QString s) {
    s = TrimRight(s);
    while (!s.isEmpty() && IsBlankOrControl(s.front())) s.remove(0, 1);
    return s;
}

std::optional<int> DecimalInteger(const QString& text) {
    return ParseInt(text);
}

QLabel* MakeRowPanel(QWidget* parent, const char* name) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    panel->setFont(font);
    return panel;
}

} // namespace

// ---- the display thread ----

TAnalogMeterThread::TAnalogMeterThread(TAnalogMeterForm* form) : form_(form) {}

TAnalogMeterThread::~TAnalogMeterThread() {
    Stop();
}

void TAnalogMeterThread::Wake() {
    AnalogUpdateEvent.Set();
}

void TAnalogMeterThread::Execute() {
    while (!Terminated()) {
        AnalogUpdateEvent.Wait();
        if (Terminated()) break;
        {
            std::lock_guard lock(ReadingLock);
            MainMinus = LiveReading.MainMinus;
            MainText = std::string(FixedText(LiveReading.MainText));
            MainUnit = std::string(FixedText(LiveReading.MainUnit));
            MainFunc = std::string(FixedText(LiveReading.MainFunc));
            MainCode = LiveReading.MainCode;
        }
        // The window's state is read in the GUI thread, where it changes.
        Synchronize([this] {
            if (form_->isVisible() && !form_->IsMinimized()) UpdateDisplay();
        });
    }
}

void TAnalogMeterThread::UpdateDisplay() {
    form_->Minus = MainMinus;
    form_->ReadingText = Latin1Text(MainText);
    form_->UnitPanelText = Latin1Text(MainUnit);
    form_->FuncPanelText = Latin1Text(MainFunc);
    form_->Code = MainCode;
    form_->UpdateAnalogMeter();
}

// ---- the window ----

TAnalogMeterForm::TAnalogMeterForm(QWidget* parent)
    : TBufferedForm(QStringLiteral("AnalogMeterForm"), parent) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(0, kPanel1Top, kPanel1Width, kPanel1Height);
    MultPanel = MakeRowPanel(Panel1, "MultPanel");
    UnitPanel = MakeRowPanel(Panel1, "UnitPanel");
    FuncPanel = MakeRowPanel(Panel1, "FuncPanel");
    const QRect inner = Panel1->contentsRect();
    FuncPanel->setGeometry(inner.right() + 1 - kFuncWidth, inner.top(), kFuncWidth, inner.height());
    UnitPanel->setGeometry(FuncPanel->x() - kUnitWidth, inner.top(), kUnitWidth, inner.height());
    MultPanel->setGeometry(inner.left(), inner.top(), UnitPanel->x() - inner.left(), inner.height());

    FormCreate();

    FrameBitmap = QPixmap::fromImage(LoadBitmapResource(kFrameId));
    const int mainHeight = FormMain ? FormMain->OuterHeight() : 0;
    const int digitalHeight = DigitalMeterForm ? DigitalMeterForm->OuterHeight() : 0;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetSingleBorder();
    SetBounds(0, mainHeight + digitalHeight, ScreenWidth() / 4,
              FrameBitmap.height() + 4 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION));
    show();
}

TAnalogMeterForm::~TAnalogMeterForm() {
    FormDestroy();
}

void TAnalogMeterForm::FormCreate() {
    setWindowTitle(LoadStr(kCaptionId));
    setWindowIcon(LoadIconResource(kIconId));
    DisplayThread = std::make_unique<TAnalogMeterThread>(this);
    DisplayThread->Start();
}

void TAnalogMeterForm::FormDestroy() {
    if (DisplayThread) DisplayThread->Stop();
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

void TAnalogMeterForm::UpdateAnalogMeter() {
    QString s = ReadingText;
    if (s.contains('L'))
        s = TrimRight(s);
    else if (Minus)
        s = QStringLiteral("-") + Trim(s.mid(1));
    else
        s = Trim(s);
    if (Minus) s = s.mid(1); // the sign lamp alone shows the sign

    QString t = s;
    int e = static_cast<int>(s.size()) - 1;
    if (const auto point = s.indexOf('.'); point >= 0) {
        t.remove(point, 1);
        e = static_cast<int>(point) - 1;
    }
    t = Trim(t);
    const int n = static_cast<int>(t.size());

    if (const auto count = DecimalInteger(t)) {
        Count = *count;
        MultiplierExponent = e;
        if (fc::IsAnyOf(Code, kDecadeCodes))
            FullScale = Scaled(1, n);
        else if (fc::Is(Code, fc::kFarad))
            FullScale = MultiplierExponent == 3 ? Scaled(1, n) : Scaled(6, n - 1);
        else if (IsBareInput(Code)) {
            FullScale = Scaled(2, n - 1);
            MultiplierExponent = e - 1;
        } else
            FullScale = Scaled(6, n - 1);
    } else if (t.contains('L')) {
        FullScale = kOverloadFullScale;
        Count = kOverloadCount;
        MultiplierExponent = e;
    } else {
        if (t.contains('C') || t.contains('F')) t.chop(1);
        if (const auto digits = DecimalInteger(t)) {
            Count = *digits;
            MultiplierExponent = e - 1;
            FullScale = Scaled(2, static_cast<int>(t.size()));
        } else if (fc::IsInputDegree(Code)) {
            if (t == QLatin1String("---")) {
                FullScale = Scaled(2, static_cast<int>(t.size()));
                MultiplierExponent = e - 1;
                Count = FullScale / 10 + FullScale;
            } else {
                Count = 0;
                FullScale = kRestFullScale;
                MultiplierExponent = kRestExponent;
            }
        } else {
            Count = 0;
        }
    }

    RedrawOrSign();
    UpdatePanels();
    MoveNeedle();
}

void TAnalogMeterForm::RedrawOrSign() {
    if (ShownCode != Code || fc::Is(Code, fc::kFarad)) {
        RedrawMeter();
        return;
    }
    // The lamp on the window is the one wanted: drawing it again would change nothing.
    if (SignResource == (Minus ? kMinusLamp : kPlusLamp)) return;
    DrawSign();
    // The lamp was drawn over the inverted needle where it crosses it: invert those pixels again, so
    // that the next move erases the needle there too and leaves the lamp clean.
    const QPoint origin(OuterWidth() / 2, kPivotY);
    DrawXorLine(Canvas(), origin, NeedleEnd(origin, NeedleAngle, kNeedleLength), SignRect());
}

QRect TAnalogMeterForm::SignRect() const {
    const int w = SignBitmap.width();
    const int h = SignBitmap.height();
    return QRect(Panel1->x() - (w + w / 2), Panel1->y() + Panel1->height() - h, w, h);
}

void TAnalogMeterForm::UMNewReading() {
    FullScale = Scaled(2, 3);
    MultiplierExponent = kRestExponent;
    Count = 0;
    UnitPanelText.clear();
    FuncPanelText.clear();
    RedrawOrSign();
    UpdatePanels();
    MoveNeedle();
}

void TAnalogMeterForm::DrawDial() {
    if (fc::IsAnyOf(Code, kScale10Codes) || (fc::Is(Code, fc::kFarad) && MultiplierExponent == 3))
        ScaleResource = kScale10;
    else if (fc::IsTemperature(Code))
        ScaleResource = kScale20;
    else
        ScaleResource = kScale6;
    ScaleBitmap = LoadBitmapResource(ScaleResource);
    const int x = (OuterWidth() - FrameBitmap.width()) / 2;
    QPainter painter(&Canvas());
    painter.drawPixmap(x, 0, FrameBitmap);
    painter.drawImage(x + kScaleLeft, kScaleTop, ScaleBitmap);
    update();
}

void TAnalogMeterForm::RedrawMeter() {
    ShownCode = Code;
    DrawDial();
    DrawSign();
    UpdatePanels();
    XorNeedle(NeedleAngle); // the dial has just covered the old needle
}

void TAnalogMeterForm::DrawNeedle(double angle) {
    const QPoint origin(OuterWidth() / 2, kPivotY);
    const QPoint end = NeedleEnd(origin, angle, kNeedleLength);
    DrawSolidLine(Canvas(), origin, end, Qt::black);
    update(LineBounds(origin, end));
}

void TAnalogMeterForm::XorNeedle(double angle) {
    const QPoint origin(OuterWidth() / 2, kPivotY);
    const QPoint end = NeedleEnd(origin, angle, kNeedleLength);
    DrawXorLine(Canvas(), origin, end);
    update(LineBounds(origin, end));
}

void TAnalogMeterForm::MoveNeedle() {
    OldNeedleAngle = NeedleAngle;
    const double magnitude = std::fabs(static_cast<double>(Count));
    // A full scale that is not positive leaves the needle at count 0.
    const double span = FullScale > 0 ? magnitude * (120.0 / FullScale) : 0.0;
    NeedleAngle = std::max(kStopAngle, 180 - (span + 30));
    if (NeedleAngle == OldNeedleAngle) return;
    const double step = (NeedleAngle - OldNeedleAngle) * 0.1;
    for (int i = 1; i <= 10; ++i) XorNeedle(OldNeedleAngle + i * step);
    for (int i = 0; i <= 9; ++i) XorNeedle(OldNeedleAngle + i * step);
}

void TAnalogMeterForm::DrawSign() {
    SignResource = Minus ? kMinusLamp : kPlusLamp;
    SignBitmap = LoadBitmapResource(SignResource);
    QPainter painter(&Canvas());
    painter.drawImage(SignRect().topLeft(), SignBitmap);
    update(SignRect());
}

void TAnalogMeterForm::UpdatePanels() {
    // A negative exponent shows its fraction ("x0.1"), where whole numbers would show "x0".
    const double multiplier = std::pow(10.0, MultiplierExponent);
    const QString mult =
        QStringLiteral("x") +
        (MultiplierExponent >= 0 ? QString::number(Scaled(1, MultiplierExponent)) : FloatToStr(multiplier));
    if (MultPanel->text() != mult) MultPanel->setText(mult);
    SetPanelFont(UnitPanel, QString::fromLatin1(kPanelFont));
    UnitPanel->setAlignment(Qt::AlignCenter);
    SetPanelText(UnitPanel, UnitPanelText);
    SetPanelFont(FuncPanel, QString::fromLatin1(kPanelFont));
    FuncPanel->setAlignment(Qt::AlignCenter);
    if (fc::IsInputDegree(Code))
        FuncPanelText =
            fc::Classify(Code).degree == fc::Degree::Celsius ? QStringLiteral("C") : QStringLiteral("F");
    if (fc::IsOhm(Code)) SetPanelFont(FuncPanel, QString::fromLatin1(kSymbolFont));
    SetPanelText(FuncPanel, FuncPanelText);
}
